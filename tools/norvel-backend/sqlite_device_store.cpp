#include "sqlite_device_store.h"

#include "sql_statement.h"

#include <QFile>
#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace {

const char *const kSchema[] = {
    "PRAGMA journal_mode=WAL",
    "PRAGMA synchronous=NORMAL",
    // The whole registry of a large service in memory: reads stay out of the kernel.
    "PRAGMA cache_size=-65536",
    "CREATE TABLE IF NOT EXISTS devices("
    " device_id TEXT PRIMARY KEY,"
    " mac TEXT NOT NULL UNIQUE,"
    " device_key TEXT NOT NULL,"
    " parent_synced INTEGER NOT NULL DEFAULT 0,"
    " pin_hash TEXT NOT NULL DEFAULT '')",
    // AUTOINCREMENT: a deleted playlist's id is never given to another one, since
    // devices remember the id of the playlist they used last.
    "CREATE TABLE IF NOT EXISTS playlists("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " mac TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " url TEXT NOT NULL,"
    " is_protected INTEGER NOT NULL DEFAULT 0,"
    " is_demo INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS playlists_by_mac ON playlists(mac)",
    // Every sign-in lists the demo playlists: without it, a scan of all playlists.
    "CREATE INDEX IF NOT EXISTS demo_playlists ON playlists(id) WHERE is_demo = 1",
};

PlaylistRow readPlaylist(const SqlStatement &row)
{
    return {row.integer(0), row.text(1), row.text(2), row.text(3), row.integer(4) != 0, row.integer(5) != 0};
}

std::optional<Device> readDevice(SqlStatement &statement)
{
    if (!statement.step())
        return std::nullopt;
    return Device{statement.text(0), statement.text(1), statement.text(2), statement.integer(3) != 0};
}

} // namespace

std::unique_ptr<SqliteDeviceStore> SqliteDeviceStore::open(const QString &path, QString *error)
{
    const bool existed = QFile::exists(path);
    sqlite3 *db = nullptr;
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (result != SQLITE_OK) {
        *error = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqliteDeviceStore> store(new SqliteDeviceStore(db));
    if (!existed) // device keys and PIN hashes: for this user only
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    try {
        sqlite3_busy_timeout(db, 2000);
        for (const char *sql : kSchema)
            store->exec(sql);
    } catch (const std::exception &failure) {
        *error = QString::fromUtf8(failure.what());
        return nullptr;
    }
    return store;
}

SqliteDeviceStore::~SqliteDeviceStore()
{
    sqlite3_close(m_db);
}

void SqliteDeviceStore::exec(const char *sql)
{
    SqlStatement(m_db, sql).run();
}

std::optional<Device> SqliteDeviceStore::deviceById(const QString &deviceId)
{
    SqlStatement statement(m_db, "SELECT device_id, mac, device_key, parent_synced FROM devices WHERE device_id = ?1");
    statement.bind(1, deviceId);
    return readDevice(statement);
}

std::optional<Device> SqliteDeviceStore::deviceByMac(const QString &mac)
{
    SqlStatement statement(m_db, "SELECT device_id, mac, device_key, parent_synced FROM devices WHERE mac = ?1");
    statement.bind(1, mac);
    return readDevice(statement);
}

bool SqliteDeviceStore::addDevice(const Device &device)
{
    SqlStatement statement(m_db, "INSERT INTO devices(device_id, mac, device_key, parent_synced)"
                                 " VALUES(?1, ?2, ?3, ?4) ON CONFLICT DO NOTHING");
    statement.bind(1, device.deviceId)
        .bind(2, device.mac)
        .bind(3, device.deviceKey)
        .bind(4, qint64(device.parentSynced));
    statement.run();
    return sqlite3_changes(m_db) == 1;
}

void SqliteDeviceStore::setPinHash(const QString &mac, const QString &pinHash)
{
    SqlStatement statement(m_db, "UPDATE devices SET pin_hash = ?1, parent_synced = 1 WHERE mac = ?2");
    statement.bind(1, pinHash).bind(2, mac).run();
}

QList<PlaylistRow> SqliteDeviceStore::readPlaylists(SqlStatement &statement)
{
    QList<PlaylistRow> rows;
    while (statement.step())
        rows.append(readPlaylist(statement));
    return rows;
}

QList<PlaylistRow> SqliteDeviceStore::playlistsOf(const QString &mac)
{
    SqlStatement statement(m_db, "SELECT id, mac, name, url, is_protected, is_demo FROM playlists"
                                 " WHERE mac = ?1 AND is_demo = 0 ORDER BY id");
    statement.bind(1, mac);
    return readPlaylists(statement);
}

QList<PlaylistRow> SqliteDeviceStore::demoPlaylists()
{
    SqlStatement statement(
        m_db, "SELECT id, mac, name, url, is_protected, is_demo FROM playlists WHERE is_demo = 1 ORDER BY id");
    return readPlaylists(statement);
}

std::optional<PlaylistRow> SqliteDeviceStore::playlist(const QString &idText)
{
    bool ok = false;
    const qint64 id = idText.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    SqlStatement statement(m_db, "SELECT id, mac, name, url, is_protected, is_demo FROM playlists WHERE id = ?1");
    statement.bind(1, id);
    if (!statement.step())
        return std::nullopt;
    return readPlaylist(statement);
}

PlaylistRow SqliteDeviceStore::addPlaylist(const QString &mac, const QString &name, const QString &url,
                                           bool isProtected)
{
    SqlStatement statement(m_db,
                           "INSERT INTO playlists(mac, name, url, is_protected, is_demo) VALUES(?1, ?2, ?3, ?4, 0)");
    statement.bind(1, mac).bind(2, name).bind(3, url).bind(4, qint64(isProtected)).run();
    return {sqlite3_last_insert_rowid(m_db), mac, name, url, isProtected, false};
}

void SqliteDeviceStore::updatePlaylist(qint64 id, const QString &name, const QString &url, bool isProtected)
{
    SqlStatement statement(m_db, "UPDATE playlists SET name = ?1, url = ?2, is_protected = ?3 WHERE id = ?4");
    statement.bind(1, name).bind(2, url).bind(3, qint64(isProtected)).bind(4, id).run();
}

void SqliteDeviceStore::deletePlaylist(qint64 id)
{
    SqlStatement statement(m_db, "DELETE FROM playlists WHERE id = ?1");
    statement.bind(1, id).run();
}

void SqliteDeviceStore::setDemoPlaylists(const QList<QPair<QString, QString>> &demos)
{
    exec("BEGIN IMMEDIATE");
    try {
        QList<PlaylistRow> existing = demoPlaylists();
        for (const auto &[name, url] : demos) {
            auto same = std::find_if(existing.begin(), existing.end(),
                                     [&](const PlaylistRow &row) { return row.name == name; });
            if (same != existing.end()) {
                SqlStatement update(m_db, "UPDATE playlists SET url = ?1 WHERE id = ?2");
                update.bind(1, url).bind(2, same->id).run();
                existing.erase(same);
            } else {
                SqlStatement insert(
                    m_db, "INSERT INTO playlists(mac, name, url, is_protected, is_demo) VALUES('', ?1, ?2, 0, 1)");
                insert.bind(1, name).bind(2, url).run();
            }
        }
        for (const PlaylistRow &gone : existing)
            deletePlaylist(gone.id);
        exec("COMMIT");
    } catch (...) {
        exec("ROLLBACK");
        throw;
    }
}
