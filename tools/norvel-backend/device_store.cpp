/*
 * Chooses the storage from the text it gets: a PostgreSQL URL is passed on as it is, anything else
 * is a folder, made when absent, for the SQLite file.
 */
#include "device_store.h"

#include "postgres_device_store.h"
#include "sqlite_device_store.h"

#include <QDir>
#include <QFile>

std::unique_ptr<DeviceStore> DeviceStore::open(const QString &database, QString *error)
{
    if (database.startsWith(u"postgresql://") || database.startsWith(u"postgres://"))
        return PostgresDeviceStore::open(database, error);
    if (!QDir().mkpath(database)) {
        *error = QStringLiteral("cannot create %1").arg(database);
        return nullptr;
    }
    // The file in this folder holds device keys, so the folder is limited to its owner before the
    // file is opened.
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = QDir(database).filePath(QStringLiteral("backend.sqlite"));
    auto store = SqliteDeviceStore::open(path, error);
    if (!store)
        *error = QStringLiteral("cannot open %1: %2").arg(path, *error);
    return store;
}
