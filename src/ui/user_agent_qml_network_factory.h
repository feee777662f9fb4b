#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

// Pictures and other network loads made by QML views go through the app's HTTP
// client, so they carry its user agent too. Posters and logos rarely change and
// a catalogue shows thousands of them, so they are kept on disk and taken from
// there before the network; a stalled picture server gives up after a while
// instead of holding the loader.
class UserAgentQmlNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    static constexpr qint64 kMaxCacheBytes = qint64(256) << 20;
    static constexpr int kTimeoutMs = 30000;

    // cacheDirectory: where the pictures are kept ("" keeps none).
    explicit UserAgentQmlNetworkFactory(QString cacheDirectory) : m_cacheDirectory(std::move(cacheDirectory)) {}

    // May be called from QML's loader threads.
    QNetworkAccessManager *create(QObject *parent) override;

private:
    const QString m_cacheDirectory;
};
