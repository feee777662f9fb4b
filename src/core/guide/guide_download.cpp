/*
 * Imports several guides in turn on one thread. run() opens the store and walks the sources, and
 * importUrl() or importFile() pushes each one's bytes into the same GuideImport, whose finish()
 * gives the result. A failing source stops its own guide and the loop goes on to the next. The
 * atomics let percent() follow along from other threads; m_result is a plain member written by
 * run(), so it is to be read after the thread has finished.
 */
#include "guide/guide_download.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

constexpr qint64 kFileChunk = 1 << 20;
// Nothing arriving for this long ends the download.
constexpr int kStallMs = 60000;
// What a download may hold ahead of the import: the server waits for the rest.
constexpr qint64 kReadBufferBytes = 4 << 20;

// Qt's network errors quote the address, and a panel's guide address carries the
// account's user name and password in its query.
QString withoutCredentials(QString message, const QString &source)
{
    const QUrl url(source);
    const QString shown = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString();
    // The message may spell the address as it was given, in Qt's readable form or fully encoded,
    // so each spelling is replaced.
    for (const QString &form : {source, url.toString(), url.toString(QUrl::FullyEncoded)})
        message.replace(form, shown);
    return message;
}

} // namespace

GuideDownload::GuideDownload(QStringList sources, QString storePath, QString userAgent, QObject *parent)
    : QThread(parent), m_sources(std::move(sources)), m_storePath(std::move(storePath)),
      m_userAgent(std::move(userAgent))
{
}

int GuideDownload::percent() const
{
    // Zero counts as unknown too: a reply without a Content-Length header reads as 0.
    const qint64 total = m_total.load(std::memory_order_relaxed);
    if (total <= 0 || m_sources.isEmpty())
        return -1;
    const double done = std::min(1.0, double(m_received.load(std::memory_order_relaxed)) / double(total));
    // Each source has an equal share, whatever its size: with three sources and the second (index
    // 1) half received, 100 * (1 + 0.5) / 3 gives 50. The cap above keeps a source that sends more
    // than it announced inside its share.
    return int(100.0 * (m_source.load(std::memory_order_relaxed) + done) / double(m_sources.size()));
}

void GuideDownload::run()
{
    QString error;
    const auto store = GuideStore::open(m_storePath, &error);
    if (!store) {
        m_result.error = QStringLiteral("cannot open the guide store: ") + error;
        return;
    }
    GuideImport import(*store);
    for (qsizetype i = 0; i < m_sources.size() && !isInterruptionRequested(); ++i) {
        // The import's constructor has already begun the first guide.
        if (i > 0)
            import.nextSource();
        m_received = 0;
        m_total = -1;
        m_source = int(i);
        const QUrl url(m_sources[i]);
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            importUrl(m_sources[i], import);
        else
            importFile(m_sources[i], import);
    }
    // An interrupted loop ends here as well, so the import is closed and the result filled in
    // either way.
    m_result = import.finish();
}

void GuideDownload::importFile(const QString &source, GuideImport &import)
{
    const QUrl url(source);
    QFile file(url.isLocalFile() ? url.toLocalFile() : source);
    if (!file.open(QIODevice::ReadOnly)) {
        import.stop(QStringLiteral("cannot read the guide: ") + file.errorString());
        return;
    }
    m_total = file.size();
    QByteArray chunk;
    // Checking between chunks lets an interruption end a large file early; a false from feed()
    // means this guide has stopped and the rest need not be read.
    while (!isInterruptionRequested() && !(chunk = file.read(kFileChunk)).isEmpty() && import.feed(chunk))
        arrived(chunk.size());
}

void GuideDownload::importUrl(const QString &source, GuideImport &import)
{
    // Made here and not as members, so that the manager and the reply belong to this thread and
    // the local event loop below delivers their signals.
    QNetworkAccessManager http;
    QNetworkRequest request{QUrl(source)};
    request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    request.setTransferTimeout(kStallMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(http.get(request));
    // The import is slower than a nearby server: without a bound the whole guide, hundreds
    // of megabytes, would wait in the reply's buffer.
    reply->setReadBufferSize(kReadBufferBytes);
    QEventLoop loop;
    // Goes false when this code ends the transfer itself. The lines after the loop then neither
    // feed the remainder nor report the abort as a fetch error.
    bool going = true;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!going)
            return;
        // The body of such an answer is an error page, which must not reach the reader.
        if (status >= 300) {
            import.stop(QStringLiteral("the guide server answered %1").arg(status));
            going = false;
            reply->abort();
            return;
        }
        if (m_total < 0)
            m_total = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        const QByteArray bytes = reply->readAll();
        arrived(bytes.size());
        if (!import.feed(bytes)) {
            going = false;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The owner going away asks this thread to stop.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (isInterruptionRequested()) {
            going = false;
            reply->abort();
        }
    });
    // The request to stop raises no signal, so it is polled: a silent server delays the reaction
    // by about 200 ms, not until the stall timeout.
    watch.start(200);
    loop.exec();
    // Bytes can still be in the buffer when finished() arrives; they are the end of the guide.
    if (going && reply->error() == QNetworkReply::NoError)
        import.feed(reply->readAll());
    else if (going)
        import.stop(QStringLiteral("cannot fetch the guide: ") + withoutCredentials(reply->errorString(), source));
}
