// ContentRepository::parseM3U: the catalogue of a playlist given as an M3U URL.
#include "repositories/content_repository.h"

#include "guide/m3u_guide.h"
#include "repositories/m3u_parser.h"
#include "storage/personal_lists.h"
#include "storage/playlist_guide_url.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// A body with a NUL byte is no playlist text (an image, an archive): neither
// parsed nor cached.
bool isText(const QByteArray &body)
{
    return !body.contains('\0');
}

// 300,000 entries take a few hundred milliseconds: off the UI thread. A plain
// function: GCC 12 destroys the captures of a lambda made inside a co_await
// expression twice (a double free).
QFuture<CatalogueLists> parseOffThread(QByteArray playlist, CatalogueMarks marks)
{
    return QtConcurrent::run(
        [](const QByteArray &bytes, const CatalogueMarks &marked) { return M3uParser::parse(bytes, marked); },
        std::move(playlist), std::move(marks));
}

} // namespace

QCoro::Task<CatalogueLists> ContentRepository::parseM3U(QString url)
{
    try {
        QByteArray playlist = m_storage.getStringBytes(StorageKeys::savedM3uData);
        if (playlist.isEmpty()) {
            // Time-outs and the user agent are the client's.
            const QNetworkRequest request{QUrl(url)};
            std::optional<QByteArray> body = co_await download(request);
            if (!body || !isText(*body))
                co_return CatalogueLists{};
            playlist = std::move(*body);
            // An empty answer is not kept, so the next load asks again.
            if (!playlist.isEmpty())
                m_storage.saveStringBytes(StorageKeys::savedM3uData, playlist);
        }
        QFuture<CatalogueLists> parsing = parseOffThread(std::move(playlist), CatalogueMarks::read(m_storage));
        CatalogueLists catalogue = co_await parsing;
        m_m3uGuide->setCatalogue(catalogue, m_account.userAgent, PlaylistGuideUrl::read(m_storage, url));
        co_return catalogue;
    } catch (...) {
        // No box open, out of memory: the state machine shows empty lists.
    }
    co_return CatalogueLists{};
}
