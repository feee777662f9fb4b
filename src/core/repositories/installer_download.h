#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

// The app installer that the update offer fetches. The app never runs code it
// downloaded: the installer comes over HTTPS (plain HTTP only from this machine,
// where the stand-in service lives) from the configured download base, must
// match the SHA-256 digest published beside it as "<file>.sha256", and only then
// is handed to the desktop's opener, which asks the user as it does for any
// package. UI thread only.
class InstallerDownload {
public:
    struct Release {
        QUrl fileUrl;
        QUrl digestUrl;
        QString localName;
    };

    static constexpr qint64 kMaxInstallerBytes = qint64(1) << 30;
    static constexpr qint64 kMaxDigestBytes = 4096;
    static constexpr int kTimeoutMs = 60000;

    // The installer of `version` under the download base; nothing when the base is
    // not an allowed source or the version is not a plain version text.
    static std::optional<Release> releaseFor(const QString &downloadBase, const QString &version);
    // HTTPS with a host, or HTTP to this machine.
    static bool isAllowedSource(const QUrl &url);
    // The digest of a "<file>.sha256" text ("<hex>" or sha256sum's "<hex>  <name>"), lower case; "" when unreadable.
    static QString digestFromText(const QByteArray &text);

    // opener: the program that gets the checked file as its one argument.
    explicit InstallerDownload(QString opener = QStringLiteral("xdg-open")) : m_opener(std::move(opener)) {}

    // Downloads and checks the installer into a new private folder under targetRoot.
    // The checked file's path, or "" on any failure (nothing is left behind then).
    QCoro::Task<QString> fetch(Release release, QString targetRoot);
    // Hands the file to the opener and waits until it exits; true when it accepted the file.
    QCoro::Task<bool> open(QString path);

private:
    QString m_opener;
};
