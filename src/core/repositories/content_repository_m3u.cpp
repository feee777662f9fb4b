// ContentRepository::parseM3U: the catalogue of a playlist given as an M3U URL.
#include "repositories/content_repository.h"

#include "guide/m3u_guide.h"
#include "repositories/m3u_parser.h"
#include "runtime/core_log.h"
#include "storage/personal_lists.h"
#include "storage/playlist_guide_url.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// What a playlist text holds at least: its header or an entry. A web page, a picture
// or an empty answer is no playlist, and is neither parsed nor cached.
bool isPlaylist(const QByteArray &body)
{
    return !body.contains('\0') && (body.contains("#EXTM3U") || body.contains("#EXTINF"));
}

CatalogueLists nothingBecause(std::optional<LoadFailure> failure)
{
    CatalogueLists none;
    none.failure = std::move(failure);
    return none;
}

// 300,000 entries take a few hundred milliseconds: off the UI thread. A plain
// function: GCC 12 destroys the captures of a lambda made inside a co_await
// expression twice (a double free).
// The address is the playlist's own, downloaded or cached: relative entries resolve the
// same way after a restart.
QFuture<CatalogueLists> parseOffThread(QByteArray playlist, CatalogueMarks marks, QUrl address)
{
    return QtConcurrent::run([](const QByteArray &bytes, const CatalogueMarks &marked,
                                const QUrl &from) { return M3uParser::parse(bytes, marked, from); },
                             std::move(playlist), std::move(marks), std::move(address));
}

} // namespace

QCoro::Task<CatalogueLists> ContentRepository::parseM3U(QString url)
{
    std::optional<LoadFailure> failure;
    try {
        QByteArray playlist = m_storage.getStringBytes(StorageKeys::savedM3uData);
        if (playlist.isEmpty()) {
            // Time-outs and the user agent are the client's.
            const QNetworkRequest request{QUrl(url)};
            HttpBody answer = co_await download(request);
            QByteArray *body = std::get_if<QByteArray>(&answer);
            if (body && isPlaylist(*body)) {
                playlist = std::move(*body);
                m_storage.saveStringBytes(StorageKeys::savedM3uData, playlist);
            } else {
                failure = body ? LoadFailure(LoadFailure::Kind::NotAPlaylist, url) : std::get<LoadFailure>(answer);
                playlist = keptCopy(StorageKeys::savedM3uData);
                if (playlist.isEmpty())
                    co_return nothingBecause(failure);
            }
        }
        QFuture<CatalogueLists> parsing =
            parseOffThread(std::move(playlist), CatalogueMarks::read(m_storage), QUrl(url));
        CatalogueLists catalogue = co_await parsing;
        m_m3uGuide->setCatalogue(catalogue, m_account.userAgent, PlaylistGuideUrl::read(m_storage, url));
        catalogue.failure = failure;
        co_return catalogue;
    } catch (...) {
        qCDebug(lcCore) << "M3U load failed: an unknown error";
        // No box open, out of memory: the state machine shows empty lists.
    }
    co_return nothingBecause(failure);
}
