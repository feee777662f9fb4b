/*
 * Turns the stored personal lists into hashed sets and maps, so marks can be looked up by id
 * without scanning a list; a catalogue read is one PersonalMarks read per kind.
 */
#include "storage/personal_lists.h"

#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

namespace {

QSet<QString> idSet(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

} // namespace

QHash<QString, double> PersonalMarks::progressById(const QStringList &continueWatching)
{
    QHash<QString, double> progress;
    for (const QString &entry : continueWatching) {
        // The entry "7:301-0.370000" is kept under "7:301" with the value 0.37.
        const QString id = PersonalLists::idOf(entry);
        if (!progress.contains(id))
            progress.insert(id, PersonalLists::progressOf(entry));
    }
    return progress;
}

PersonalMarks PersonalMarks::read(const StorageRepository &storage, ContentsType kind)
{
    PersonalMarks marks;
    marks.favorites = idSet(storage.getFavoriteContents(kind));
    marks.watched = idSet(storage.getWatchedContents(kind));
    if (kind == ContentsType::movie)
        marks.progress = progressById(storage.getListData(StorageKeys::continueWatchMovies));
    else if (kind == ContentsType::episod)
        marks.progress = progressById(storage.getListData(StorageKeys::continueWatchEpisods));
    return marks;
}

CatalogueMarks CatalogueMarks::read(const StorageRepository &storage)
{
    // Filled by position: the order must match the fields of CatalogueMarks, and as all four share
    // one type, a swapped pair would still compile.
    return {PersonalMarks::read(storage, ContentsType::movie), PersonalMarks::read(storage, ContentsType::series),
            PersonalMarks::read(storage, ContentsType::episod), PersonalMarks::read(storage, ContentsType::channel)};
}
