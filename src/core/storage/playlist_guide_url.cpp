#include "storage/playlist_guide_url.h"

#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCryptographicHash>
#include <QUrl>

#include <exception>

namespace {

// A hash, not the address: playlist addresses carry user names and passwords.
QString keyOf(const QString &playlistUrl)
{
    return StorageKeys::playlistGuideUrl
           + QString::fromLatin1(
               QCryptographicHash::hash(playlistUrl.trimmed().toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

namespace PlaylistGuideUrl {

QString read(const StorageRepository &storage, const QString &playlistUrl)
{
    // No core box open: no guide address set.
    return storage.hasCoreBox() ? storage.getCoreData(keyOf(playlistUrl)) : QString();
}

void save(StorageRepository &storage, const QString &playlistUrl, const QString &guideUrl)
{
    storage.saveCoreData(keyOf(playlistUrl), guideUrl.trimmed());
}

bool isAcceptable(const QString &guideUrl)
{
    const QString trimmed = guideUrl.trimmed();
    if (trimmed.isEmpty())
        return true;
    const QUrl url(trimmed, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

} // namespace PlaylistGuideUrl
