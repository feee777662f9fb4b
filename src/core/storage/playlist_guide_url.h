#pragma once

#include <QString>

class StorageRepository;

// The guide address a user set for an M3U playlist in the playlist form. Kept on this
// device only (the account service stores the playlist, not this), under the playlist's
// address, so it is there before the playlist has an id and follows an edited address.
namespace PlaylistGuideUrl {

// "" when none was set (or no core box is open).
QString read(const StorageRepository &storage, const QString &playlistUrl);
// An empty guide address forgets the one there was.
void save(StorageRepository &storage, const QString &playlistUrl, const QString &guideUrl);
// A guide address the form accepts: empty, or http(s) with a host.
bool isAcceptable(const QString &guideUrl);

} // namespace PlaylistGuideUrl
