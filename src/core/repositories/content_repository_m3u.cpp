// ContentRepository::parseM3U: the catalogue of a playlist given as an M3U URL.
#include "repositories/content_repository.h"

#include "repositories/m3u_parser.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {

struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};

// A body with a NUL byte is no playlist text (an image, an archive): neither
// parsed nor cached.
bool isText(const QByteArray &body)
{
    return !body.contains('\0');
}

// The body of a successful GET, or nothing. Time-outs and the user agent are the
// client's.
QCoro::Task<std::optional<QByteArray>> downloadText(QNetworkAccessManager &http, QString url)
{
    std::unique_ptr<QNetworkReply, DeleteLater> reply(http.get(QNetworkRequest(QUrl(url))));
    co_await reply.get();
    if (reply->error() != QNetworkReply::NoError)
        co_return std::nullopt;
    QByteArray body = reply->readAll();
    if (!isText(body))
        co_return std::nullopt;
    co_return body;
}

QSet<QString> idSet(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

M3uPersonalLists readPersonalLists(const StorageRepository &storage)
{
    M3uPersonalLists lists;
    lists.favoriteMovies = idSet(storage.getFavoriteContents(ContentsType::movie));
    lists.watchedMovies = idSet(storage.getWatchedContents(ContentsType::movie));
    lists.favoriteSeries = idSet(storage.getFavoriteContents(ContentsType::series));
    lists.watchedSeries = idSet(storage.getWatchedContents(ContentsType::series));
    lists.favoriteEpisods = idSet(storage.getFavoriteContents(ContentsType::episod));
    lists.watchedEpisods = idSet(storage.getWatchedContents(ContentsType::episod));
    lists.favoriteChannels = idSet(storage.getFavoriteContents(ContentsType::channel));
    lists.watchedChannels = idSet(storage.getWatchedContents(ContentsType::channel));
    return lists;
}

// 300,000 entries take a few hundred milliseconds: off the UI thread. A plain
// function: GCC 12 destroys the captures of a lambda made inside a co_await
// expression twice (a double free).
QFuture<M3uCatalogue> parseOffThread(QByteArray playlist, M3uPersonalLists lists)
{
    return QtConcurrent::run([](const QByteArray &bytes, const M3uPersonalLists &marks) {
        return M3uParser::parse(bytes, marks);
    }, std::move(playlist), std::move(lists));
}

} // namespace

QCoro::Task<M3uCatalogue> ContentRepository::parseM3U(QString url)
{
    try {
        QByteArray playlist = m_storage.getStringBytes(StorageKeys::savedM3uData);
        if (playlist.isEmpty()) {
            std::optional<QByteArray> body = co_await downloadText(*m_http, url);
            if (!body)
                co_return M3uCatalogue{};
            playlist = std::move(*body);
            // An empty answer is not kept, so the next load asks again.
            if (!playlist.isEmpty())
                m_storage.saveStringBytes(StorageKeys::savedM3uData, playlist);
        }
        QFuture<M3uCatalogue> parsing = parseOffThread(std::move(playlist), readPersonalLists(m_storage));
        M3uCatalogue catalogue = co_await parsing;
        co_return catalogue;
    } catch (...) {
        // No box open, out of memory: the state machine shows empty lists.
    }
    co_return M3uCatalogue{};
}
