/*
 * Fetches an installer and lets it out only after its SHA-256 digest has matched. releaseFor
 * builds the addresses, fetch downloads the digest first and then the file, and open hands the
 * finished file to the desktop's program. Both downloads run through receive, which enforces a
 * size limit while data arrives, and answeredOk, which judges the reply afterwards. fetch reports
 * a failure as an empty path, open as false.
 */
#include "repositories/installer_download.h"

#include "runtime/http_override.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroProcess>
#include <QCryptographicHash>
#include <QFile>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

using ReplyPtr = std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)>;

// The reply is released with deleteLater because the code holding it may be resumed from one of
// the reply's own signals, where a direct delete is not allowed.
ReplyPtr get(QNetworkAccessManager &http, const QUrl &url)
{
    QNetworkRequest request(url);
    // Redirects may only stay where they started.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return ReplyPtr(http.get(request), [](QNetworkReply *r) { r->deleteLater(); });
}

// Meaningful only once the reply has finished. The address is tested again because reply.url() is
// the one that answered, after any redirect.
bool answeredOk(QNetworkReply &reply)
{
    return reply.error() == QNetworkReply::NoError
           && reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200
           && InstallerDownload::isAllowedSource(reply.url());
}

// Streams the body into sink as it arrives; false as soon as it passes maxBytes
// or sink refuses a piece, and then the transfer is cut.
QCoro::Task<bool> receive(QNetworkReply &reply, qint64 maxBytes, std::function<bool(const QByteArray &)> sink)
{
    qint64 received = 0;
    bool refused = false;
    // The lambda refers to locals of this coroutine, so it is disconnected before they go out of
    // scope.
    const QMetaObject::Connection pieces = QObject::connect(&reply, &QIODevice::readyRead, &reply, [&] {
        const QByteArray piece = reply.readAll();
        received += piece.size();
        // refused is set before abort(), because abort() itself emits finished; it also keeps
        // later pieces away from the sink.
        if (!refused && (received > maxBytes || !sink(piece))) {
            refused = true;
            reply.abort();
        }
    });
    auto finished = qCoro(&reply); // named: GCC 12 mishandles temporaries inside co_await
    co_await finished.waitForFinished();
    QObject::disconnect(pieces);
    if (refused)
        co_return false;
    // Bytes that no readyRead announced are still in the reply, so the limit is applied once more
    // with them. An empty rest is harmless: writing 0 bytes returns 0, which equals its size.
    const QByteArray rest = reply.readAll();
    if (received + rest.size() > maxBytes)
        co_return false;
    co_return sink(rest);
}

} // namespace

bool InstallerDownload::isAllowedSource(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    if (scheme != u"http")
        return false;
    const QString host = url.host().toLower();
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

std::optional<InstallerDownload::Release> InstallerDownload::releaseFor(const QString &downloadBase,
                                                                        const QString &version)
{
    // The version goes into both the address and the file name, so separators must stand singly
    // between letters or digits: "1.4.2" and "2.0-beta1" pass, "1..2" and "../x" do not.
    static const QRegularExpression plainVersion(QStringLiteral("^[0-9A-Za-z]+([.-][0-9A-Za-z]+)*$"));
    if (!plainVersion.match(version).hasMatch())
        return std::nullopt;
    QString base = downloadBase.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    // Strict parsing makes a malformed base an invalid URL instead of repairing it, and
    // isAllowedSource then refuses it.
    const QUrl fileUrl(base + QStringLiteral("/asset/download/Linux/NorvelIPTVPro-v") + version
                           + QStringLiteral(".deb"),
                       QUrl::StrictMode);
    // A "?" or "#" in the base would swallow the file path, and the ".sha256" added below would
    // land in the query or fragment.
    if (!isAllowedSource(fileUrl) || fileUrl.hasQuery() || fileUrl.hasFragment())
        return std::nullopt;
    Release release;
    release.fileUrl = fileUrl;
    release.digestUrl = QUrl(fileUrl.toString() + QStringLiteral(".sha256"));
    release.localName = QStringLiteral("Norvel IPTV Pro v") + version + QStringLiteral(".deb");
    return release;
}

QString InstallerDownload::digestFromText(const QByteArray &text)
{
    // 64 hex digits are the 32 bytes of a SHA-256. The space or end required after them refuses a
    // longer run of digits.
    static const QRegularExpression digest(QStringLiteral("^\\s*([0-9A-Fa-f]{64})(\\s|$)"));
    const QRegularExpressionMatch match = digest.match(QString::fromLatin1(text));
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

QCoro::Task<QString> InstallerDownload::fetch(Release release, QString targetRoot)
{
    // Release is a plain struct that a caller can fill in by hand, so its addresses are tested
    // again. A name without "/" stays inside the new folder.
    if (!isAllowedSource(release.fileUrl) || !isAllowedSource(release.digestUrl) || release.localName.contains(u'/'))
        co_return QString();
    const std::unique_ptr<QNetworkAccessManager> http =
        MyHttpOverrides::createHttpClient(std::chrono::milliseconds(kTimeoutMs));

    // The digest comes first: without a readable one, neither the folder nor the large download is
    // started.
    QByteArray digestText;
    {
        const ReplyPtr reply = get(*http, release.digestUrl);
        const std::function<bool(const QByteArray &)> keep = [&](const QByteArray &piece) {
            digestText += piece;
            return true;
        };
        const bool complete = co_await receive(*reply, kMaxDigestBytes, keep);
        if (!complete || !answeredOk(*reply))
            co_return QString();
    }
    const QString expected = digestFromText(digestText);
    if (expected.isEmpty())
        co_return QString();

    // A new folder only this user can enter, so the checked file cannot be swapped afterwards.
    QTemporaryDir folder(targetRoot + QStringLiteral("/norvel-update-XXXXXX"));
    if (!folder.isValid())
        co_return QString();
    const QString path = folder.filePath(release.localName);
    // Declared after folder, so on an early return the file is closed before the folder is
    // removed.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        co_return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const ReplyPtr reply = get(*http, release.fileUrl);
    // Hashes the same pieces it writes, so the file need not be read back. A short write, as on a
    // full disk, refuses the piece and ends the transfer.
    const std::function<bool(const QByteArray &)> save = [&](const QByteArray &piece) {
        hash.addData(piece);
        return file.write(piece) == piece.size();
    };
    const bool complete = co_await receive(*reply, kMaxInstallerBytes, save);
    // write() may only have filled a buffer; a failure to store the last bytes shows up here.
    const bool written = file.flush();
    file.close();
    if (!complete || !written || !answeredOk(*reply) || hash.result().toHex() != expected.toLatin1())
        co_return QString(); // the folder goes with everything in it
    // Until this point each return deletes the folder. From here on the folder and the file belong
    // to the caller.
    folder.setAutoRemove(false);
    co_return path;
}

QCoro::Task<bool> InstallerDownload::open(QString path)
{
    // Looked up first: a program that cannot start would otherwise only show as a start time-out.
    const QString opener = QStandardPaths::findExecutable(m_opener);
    if (opener.isEmpty())
        co_return false;
    QProcess process;
    process.setProgram(opener);
    // The path is passed as one argument without a shell, so spaces in the file name need no
    // quoting.
    process.setArguments({path});
    process.setStandardInputFile(QProcess::nullDevice());
    auto running = qCoro(process);
    const bool started = co_await running.start();
    if (!started)
        co_return false;
    // -1 waits without a limit, since the opener may stay up while the user decides. process must
    // outlive the program: destroying a running QProcess kills it.
    co_await running.waitForFinished(std::chrono::milliseconds(-1));
    // The exit code means something only after a normal exit, so a crash counts as a refusal.
    const bool accepted = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    co_return accepted;
}
