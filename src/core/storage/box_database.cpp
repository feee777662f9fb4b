#include "storage/box_database.h"

#include <QDateTime>
#include <QFile>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const kSetUp = "PRAGMA journal_mode=WAL;"
                           "PRAGMA synchronous=FULL;"
                           // A large value would otherwise leave a WAL file of its size behind after the checkpoint.
                           "PRAGMA journal_size_limit=4194304;"
                           "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);";

const QString kWalSuffix = QStringLiteral("-wal");
const QString kShmSuffix = QStringLiteral("-shm");

QString systemError(const QString &what, const QString &path)
{
    return QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(errno)));
}

// Boxes hold provider credentials, so the file must be the user's alone before SQLite opens it;
// SQLite gives its -wal and -shm files the mode of the main file.
bool prepareFile(const QString &path, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        *error = systemError(QStringLiteral("cannot create the box file"), path);
        return false;
    }
    const bool modeSet = ::fchmod(fd, 0600) == 0;
    if (!modeSet)
        *error = systemError(QStringLiteral("cannot restrict the box file"), path);
    ::close(fd);
    // Left over from an earlier run, possibly with a wider mode.
    for (const QString &suffix : {kWalSuffix, kShmSuffix})
        ::chmod(QFile::encodeName(path + suffix).constData(), 0600);
    return modeSet;
}

// Result codes that say the file itself is unusable, as opposed to the disk or the system
// (full, read-only, locked, out of memory), where moving the file aside would not help.
bool isUnreadableFile(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR: // a database of some other layout
    case SQLITE_MISMATCH:
        return true;
    default:
        return false;
    }
}

// SQLite deletes a -wal it finds beside a file that is not in WAL mode, before the file is
// known to be unreadable; a second name keeps those bytes for moveAside.
QString keepWal(const QString &path)
{
    const QString kept = path + kWalSuffix + QStringLiteral(".kept");
    QFile::remove(kept);
    if (QFile::exists(path + kWalSuffix))
        ::link(QFile::encodeName(path + kWalSuffix).constData(), QFile::encodeName(kept).constData());
    return kept;
}

// Keeps the unreadable file (and its -wal/-shm) under a name no box uses, for later inspection.
bool moveAside(const QString &path, const QString &keptWal, QString *error)
{
    const QString base =
        path + QStringLiteral(".corrupt-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 0; n < 1000; ++n) {
        const QString target = n == 0 ? base : base + QLatin1Char('-') + QString::number(n);
        if (QFile::exists(target) || QFile::exists(target + kWalSuffix) || QFile::exists(target + kShmSuffix))
            continue;
        if (!QFile::rename(path, target)) {
            *error = QStringLiteral("cannot move the unreadable box file %1 aside").arg(path);
            return false;
        }
        for (const QString &suffix : {kWalSuffix, kShmSuffix}) {
            if (QFile::exists(path + suffix))
                QFile::rename(path + suffix, target + suffix);
        }
        if (QFile::exists(keptWal) && !QFile::exists(target + kWalSuffix))
            QFile::rename(keptWal, target + kWalSuffix);
        return true;
    }
    *error = QStringLiteral("no free name to move %1 aside").arg(path);
    return false;
}

// Whether the file holds our table, or no table at all (a new file). Reads only.
int checkLayout(sqlite3 *db)
{
    sqlite3_stmt *statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &statement, nullptr);
    sqlite3_finalize(statement);
    if (rc == SQLITE_OK)
        return rc;
    statement = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &statement, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW)
        rc = sqlite3_column_int(statement, 0) == 0 ? SQLITE_OK : SQLITE_ERROR; // another program's database
    sqlite3_finalize(statement);
    return rc;
}

// Every entry of the file, the large ones by key only. Values are read straight into their
// buffers (incremental blob I/O): a catalogue cache of tens of MB is copied once, not twice.
int readAll(sqlite3 *db, QHash<QString, QByteArray> &values, QSet<QString> &onDisk)
{
    sqlite3_stmt *select = nullptr;
    sqlite3_blob *blob = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT rowid, key, length(value) FROM entries", -1, &select, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        const sqlite3_int64 row = sqlite3_column_int64(select, 0);
        const auto *key = static_cast<const char *>(sqlite3_column_blob(select, 1));
        const int size = sqlite3_column_int(select, 2);
        if (size > BoxDatabase::kLoadedValueBytes) {
            onDisk.insert(QString::fromUtf8(key, sqlite3_column_bytes(select, 1)));
            rc = SQLITE_OK;
            continue;
        }
        QByteArray value(size, Qt::Uninitialized);
        rc = SQLITE_OK;
        if (size > 0) {
            rc = blob ? sqlite3_blob_reopen(blob, row)
                      : sqlite3_blob_open(db, "main", "entries", "value", row, 0, &blob);
            if (rc == SQLITE_OK)
                rc = sqlite3_blob_read(blob, value.data(), size, 0);
        }
        values.insert(QString::fromUtf8(key, sqlite3_column_bytes(select, 1)), value);
    }
    sqlite3_blob_close(blob);
    sqlite3_finalize(select);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

QString sqliteError(sqlite3 *db, int rc, const QString &path)
{
    const char *message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return QStringLiteral("box file %1: %2 (%3)").arg(path, QString::fromUtf8(message)).arg(rc);
}

} // namespace

BoxDatabase::Loaded BoxDatabase::load(const QString &path)
{
    Loaded out;
    if (!prepareFile(path, &out.error))
        return out;
    const QString keptWal = keepWal(path);
    const int rc = tryLoad(path, out);
    if (rc != SQLITE_OK && isUnreadableFile(rc)) {
        out = Loaded{};
        if (moveAside(path, keptWal, &out.error) && prepareFile(path, &out.error))
            tryLoad(path, out);
    }
    QFile::remove(keptWal);
    return out;
}

int BoxDatabase::tryLoad(const QString &path, Loaded &out)
{
    sqlite3 *raw = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // Owns the handle from here on, so every early return closes it.
    std::shared_ptr<BoxDatabase> database(new BoxDatabase(raw));
    auto fail = [&](int code) {
        out.error = sqliteError(raw, code, path);
        return code;
    };
    if (rc != SQLITE_OK)
        return fail(rc);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 5000);
    // Until the whole file has been read, closing must not checkpoint into it or delete its log:
    // a file that is moved aside is kept as it was found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Look before changing anything: the set-up below would convert another program's database.
    if ((rc = checkLayout(raw)) != SQLITE_OK)
        return fail(rc);
    if ((rc = sqlite3_exec(raw, kSetUp, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);

    QHash<QString, QByteArray> values;
    QSet<QString> onDisk;
    if ((rc = readAll(raw, values, onDisk)) != SQLITE_OK)
        return fail(rc);

    const auto prepare = [raw](const char *sql, sqlite3_stmt **statement) {
        return sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    };
    if ((rc = prepare("INSERT INTO entries(key, value) VALUES(?1, ?2)"
                      " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                      &database->m_put))
            != SQLITE_OK
        || (rc = prepare("DELETE FROM entries WHERE key = ?1", &database->m_remove)) != SQLITE_OK
        || (rc = prepare("DELETE FROM entries", &database->m_clear)) != SQLITE_OK)
        return fail(rc);

    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    out.database = std::move(database);
    out.values = std::move(values);
    out.onDisk = std::move(onDisk);
    out.error.clear();
    return SQLITE_OK;
}

BoxDatabase::~BoxDatabase()
{
    sqlite3_finalize(m_put);
    sqlite3_finalize(m_remove);
    sqlite3_finalize(m_clear);
    sqlite3_close_v2(m_db);
}

bool BoxDatabase::exec(const char *sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool BoxDatabase::step(sqlite3_stmt *statement)
{
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

std::optional<QByteArray> BoxDatabase::read(const QString &key)
{
    const std::lock_guard lock(m_use);
    sqlite3_stmt *select = nullptr;
    std::optional<QByteArray> value;
    const QByteArray utf8 = key.toUtf8();
    if (sqlite3_prepare_v2(m_db, "SELECT rowid, length(value) FROM entries WHERE key = ?1", -1, &select, nullptr)
            == SQLITE_OK
        && sqlite3_bind_text(select, 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC) == SQLITE_OK
        && sqlite3_step(select) == SQLITE_ROW) {
        const sqlite3_int64 row = sqlite3_column_int64(select, 0);
        const int size = sqlite3_column_int(select, 1);
        QByteArray bytes(size, Qt::Uninitialized);
        sqlite3_blob *blob = nullptr;
        if (size == 0
            || (sqlite3_blob_open(m_db, "main", "entries", "value", row, 0, &blob) == SQLITE_OK
                && sqlite3_blob_read(blob, bytes.data(), size, 0) == SQLITE_OK))
            value = std::move(bytes);
        sqlite3_blob_close(blob);
    }
    sqlite3_finalize(select);
    return value;
}

bool BoxDatabase::apply(const std::vector<const BoxWrite *> &writes)
{
    const std::lock_guard lock(m_use);
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    bool ok = true;
    for (const BoxWrite *write : writes) {
        if (write->kind == BoxWrite::Kind::clear) {
            ok = step(m_clear);
        } else {
            const QByteArray key = write->key.toUtf8();
            sqlite3_stmt *statement = write->kind == BoxWrite::Kind::put ? m_put : m_remove;
            sqlite3_bind_text(statement, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            if (write->kind == BoxWrite::Kind::put) {
                const QByteArray &value = write->value;
                // A non-null pointer keeps an empty value an empty blob rather than NULL.
                sqlite3_bind_blob64(statement, 2, value.isEmpty() ? "" : value.constData(),
                                    sqlite3_uint64(value.size()), SQLITE_STATIC);
            }
            ok = step(statement);
        }
        if (!ok)
            break;
    }
    if (ok && exec("COMMIT"))
        return true;
    exec("ROLLBACK");
    return false;
}
