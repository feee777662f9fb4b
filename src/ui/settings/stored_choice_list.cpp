/*
 * Ties a choice list to one storage key: the constructor reads the key to place the check mark and
 * highlight, and the callback passed to the base class writes a choice back.
 */
#include "ui/settings/stored_choice_list.h"

#include "storage/storage_repository.h"

namespace {

QString storedOr(const StorageRepository &storage, QLatin1String key, const QString &defaultValue)
{
    // An empty stored string counts as absent, so the default's row is used.
    const QString stored = storage.getCoreData(key);
    return stored.isEmpty() ? defaultValue : stored;
}

} // namespace

// The save callback keeps a reference to storage, which must therefore outlive the list.
StoredChoiceList::StoredChoiceList(StorageRepository &storage, QLatin1String key, const QString &defaultValue,
                                   QList<Row> rows, int highlightWhenNone, QObject *parent)
    : SingleChoiceList(
        rows, rowOf(rows, storedOr(storage, key, defaultValue)),
        rowOf(rows, storedOr(storage, key, defaultValue)) >= 0 ? rowOf(rows, storedOr(storage, key, defaultValue))
                                                               : highlightWhenNone,
        [&storage, key](const QString &value) { storage.saveCoreData(key, value); }, parent)
{
}
