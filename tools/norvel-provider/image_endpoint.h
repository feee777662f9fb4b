#pragma once

#include "catalogue.h"
#include "http_response.h"

#include <QByteArray>
#include <QCache>
#include <QStringList>

// Logos, posters, covers, stills and backdrops the provider draws itself:
// /images/<live|movie|series|episode|season|backdrop>/<key>.png
// Used from the server's thread (it paints).
class ImageEndpoint {
public:
    explicit ImageEndpoint(const Catalogue &catalogue);
    // segments: the path split at "/", starting with "images".
    HttpResponse image(const QStringList &segments);

private:
    QString titleFor(const QString &folder, qint64 id) const;

    const Catalogue &m_catalogue;
    QCache<QString, QByteArray> m_pictures;
};
