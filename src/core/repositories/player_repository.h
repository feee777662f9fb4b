#pragma once

#include "models/contents_type.h"

#include <QCoro/QCoroTask>
#include <QString>

class StorageRepository;
class UtilRepository;

// Stream URLs, player settings and the personal lists that playback writes.
// Lists live in the selected playlist's box; every write answers false when the
// kind has no such list or the store cannot be written. UI thread only.
class PlayerRepository {
public:
    PlayerRepository(UtilRepository &util, StorageRepository &storage) : m_util(util), m_storage(storage) {}

    // Toggles key in the favourites of kind.
    QCoro::Task<bool> liked(ContentsType kind, QString key);
    // Puts key at the front of the history of kind unless it is there already.
    QCoro::Task<bool> watched(ContentsType kind, QString key);
    // Records "id-progress" (two decimals) at the front; episodes pass "seriesId:episodeId".
    QCoro::Task<bool> saveToContinueWatching(ContentsType kind, QString id, double progress);
    // Drops a movie's continue-watching entry.
    QCoro::Task<bool> removeFromContinueWatching(QString id);

    // The stored form of a progress value: exactly two decimals.
    static QString progressText(double progress);

private:
    bool removeContinueEntry(const QString &key, const QString &id);

    [[maybe_unused]] UtilRepository &m_util;
    StorageRepository &m_storage;
};
