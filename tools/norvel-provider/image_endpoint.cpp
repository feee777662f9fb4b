/*
 * Answers image requests by painting a PNG on first use and keeping it in a bounded cache. image
 * checks the path, takes the picture size from the folder, and asks titleFor for the catalogue
 * name to paint. The folder and key together name both the cache entry and the picture, so equal
 * ids in different folders stay apart.
 */
#include "image_endpoint.h"

#include "picture_painter.h"

#include <QRegularExpression>

// Entries are inserted at the default cost of 1, so the limit counts pictures, not bytes.
ImageEndpoint::ImageEndpoint(const Catalogue &catalogue) : m_catalogue(catalogue), m_pictures(2000) {}

// An unknown id, or a folder without a lookup such as season or backdrop, gives an empty title;
// the picture is still painted.
QString ImageEndpoint::titleFor(const QString &folder, qint64 id) const
{
    if (folder == QLatin1String("live")) {
        if (auto index = m_catalogue.channelIndex(id))
            return QString::fromStdString(m_catalogue.channel(*index).name);
    } else if (folder == QLatin1String("movie")) {
        if (auto index = m_catalogue.movieIndex(id))
            return QString::fromStdString(m_catalogue.movie(*index).name);
    } else if (folder == QLatin1String("series")) {
        if (auto index = m_catalogue.seriesIndex(id))
            return QString::fromStdString(m_catalogue.series(*index).name);
    } else if (folder == QLatin1String("episode")) {
        if (auto episode = m_catalogue.episodeById(id)) {
            return QString::fromStdString(Catalogue::episodePlaylistName(m_catalogue.series(episode->seriesIndex),
                                                                         episode->season, episode->number));
        }
    }
    return QString();
}

HttpResponse ImageEndpoint::image(const QStringList &segments)
{
    static const QRegularExpression keyPattern(QStringLiteral(R"(^([A-Za-z0-9-]{1,40})\.png$)"));
    const QString folder = segments.value(1);
    const auto match = keyPattern.match(segments.value(2));
    // A default QSize is invalid, so an unknown folder leaves it that way and ends in the 404
    // below.
    QSize size;
    if (folder == QLatin1String("live"))
        size = QSize(128, 128);
    else if (folder == QLatin1String("movie") || folder == QLatin1String("series") || folder == QLatin1String("season"))
        size = QSize(200, 300);
    else if (folder == QLatin1String("episode"))
        size = QSize(320, 180);
    else if (folder == QLatin1String("backdrop"))
        size = QSize(480, 270);
    if (segments.size() != 3 || !size.isValid() || !match.hasMatch())
        return HttpResponse::text(404, "not found\n");

    const QString key = match.captured(1);
    const QString cacheKey = folder + QLatin1Char('/') + key;
    if (!m_pictures.contains(cacheKey)) {
        // A key that is not a number converts to id 0 for the lookup, while the heading keeps its
        // text.
        const QString title = titleFor(folder, key.toLongLong());
        const QString heading = folder.toUpper() + QLatin1Char(' ') + key;
        // The cache owns the inserted array and may delete it on a later insert, so the response
        // takes its own QByteArray from it.
        m_pictures.insert(cacheKey, new QByteArray(PicturePainter::picturePng(size, cacheKey, heading, title)));
    }
    HttpResponse response = HttpResponse::bytes(200, "image/png", *m_pictures.object(cacheKey));
    response.setHeader("Cache-Control", "max-age=86400");
    return response;
}
