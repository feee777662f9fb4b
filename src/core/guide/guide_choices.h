#pragma once

#include <QHash>
#include <QString>

class StorageRepository;

// The guide channel the user chose by hand for a playlist channel, kept in the selected
// playlist's box: stream id to the guide's channel id. Matching asks it before the ids
// and names, and an import of the guide leaves it as it is.
namespace GuideChoices {

// Empty when none was made, no playlist box is open, or what is stored is unreadable.
QHash<QString, QString> read(const StorageRepository &storage);
// An empty guide channel forgets the choice; false when it could not be kept.
bool save(StorageRepository &storage, const QString &streamId, const QString &guideChannelId);

} // namespace GuideChoices
