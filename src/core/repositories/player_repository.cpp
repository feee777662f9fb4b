#include "repositories/player_repository.h"

#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <exception>

namespace {

// The id part of a continue-watching entry "id-progress".
QString entryId(const QString &entry)
{
    const qsizetype dash = entry.indexOf(u'-');
    return dash < 0 ? entry : entry.left(dash);
}

} // namespace

QString PlayerRepository::progressText(double progress)
{
    return QString::number(progress, 'f', 2);
}

// The lists are read with getListData, so an empty value becomes one empty
// entry that is written back; it matches no id and readers skip it.
QCoro::Task<bool> PlayerRepository::liked(ContentsType kind, QString key)
{
    const QString listKey = StorageKeys::favoriteKey(kind);
    if (listKey.isEmpty())
        co_return false;
    try {
        QStringList list = m_storage.getListData(listKey);
        const qsizetype at = list.indexOf(key);
        if (at >= 0)
            list.removeAt(at);
        else
            list.append(key);
        m_storage.saveListData(listKey, list);
        co_return true;
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<bool> PlayerRepository::watched(ContentsType kind, QString key)
{
    const QString listKey = StorageKeys::watchedKey(kind);
    if (listKey.isEmpty())
        co_return false;
    try {
        QStringList list = m_storage.getListData(listKey);
        if (!list.contains(key)) {
            list.prepend(key);
            m_storage.saveListData(listKey, list);
        }
        co_return true;
    } catch (const std::exception &) {
        co_return false;
    }
}

bool PlayerRepository::removeContinueEntry(const QString &key, const QString &id)
{
    QStringList list = m_storage.getListData(key);
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (entryId(list[i]) == id) {
            list.removeAt(i);
            m_storage.saveListData(key, list);
            return true;
        }
    }
    return false;
}

QCoro::Task<bool> PlayerRepository::saveToContinueWatching(ContentsType kind, QString id, double progress)
{
    const QString key =
        kind == ContentsType::episod ? StorageKeys::continueWatchEpisods : StorageKeys::continueWatchMovies;
    try {
        removeContinueEntry(key, id);
        QStringList list = m_storage.getListData(key);
        list.prepend(id + u'-' + progressText(progress));
        m_storage.saveListData(key, list);
        co_return true;
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<bool> PlayerRepository::removeFromContinueWatching(QString id)
{
    try {
        removeContinueEntry(StorageKeys::continueWatchMovies, id);
        co_return true;
    } catch (const std::exception &) {
        co_return false;
    }
}
