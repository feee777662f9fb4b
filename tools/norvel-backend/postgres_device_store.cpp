/*
 * Keeps devices and playlists in PostgreSQL over one libpq connection. open() connects, brings the
 * schema up to date and prepares the statements, in that order; after that the public calls go
 * through run(), which reconnects when needed and executes a statement by name. Result owns what
 * libpq returns and turns a failed statement into an exception, so callers need no status checks.
 * Advisory locks let several processes start against one database and take turns. The shared
 * connection carries transactions and session state, so calls must not overlap.
 */
#include "postgres_device_store.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <libpq-fe.h>
#include <stdexcept>
#include <vector>

namespace {

// Advisory lock keys: the schema moves on, the demo playlists change.
constexpr qint64 kSchemaLock = 7311001;
constexpr qint64 kDemoLock = 7311002;

// The name is what run() is given; the SQL is sent only when the statement is prepared.
struct Prepared {
    const char *name;
    const char *sql;
};

// Column order is part of the contract: oneDevice() and playlists() read by position, so each
// device query lists the same four columns and each playlist query the same six. Demo rows are
// stored with an empty MAC.
const Prepared kStatements[] = {
    {"device_by_id", "SELECT device_id, mac, device_key, parent_synced FROM devices WHERE device_id = $1"},
    {"device_by_mac", "SELECT device_id, mac, device_key, parent_synced FROM devices WHERE mac = $1"},
    {"add_device", "INSERT INTO devices (device_id, mac, device_key, parent_synced) VALUES ($1, $2, $3, $4)"
                   " ON CONFLICT DO NOTHING"},
    {"set_pin", "UPDATE devices SET pin_hash = $1, parent_synced = TRUE WHERE mac = $2"},
    {"playlists_of", "SELECT id, mac, name, url, is_protected, is_demo FROM playlists"
                     " WHERE mac = $1 AND NOT is_demo ORDER BY id"},
    {"demo_playlists", "SELECT id, mac, name, url, is_protected, is_demo FROM playlists WHERE is_demo ORDER BY id"},
    {"playlist_by_id", "SELECT id, mac, name, url, is_protected, is_demo FROM playlists WHERE id = $1"},
    {"add_playlist", "INSERT INTO playlists (mac, name, url, is_protected, is_demo) VALUES ($1, $2, $3, $4, FALSE)"
                     " RETURNING id"},
    {"update_playlist", "UPDATE playlists SET name = $1, url = $2, is_protected = $3 WHERE id = $4"},
    {"delete_playlist", "DELETE FROM playlists WHERE id = $1"},
    {"set_demo_url", "UPDATE playlists SET url = $1 WHERE id = $2"},
    {"add_demo", "INSERT INTO playlists (mac, name, url, is_protected, is_demo) VALUES ('', $1, $2, FALSE, TRUE)"},
};

// Parameters travel as text, and PostgreSQL accepts these two words for a boolean.
QByteArray flag(bool on)
{
    return on ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

// Returns a copy, as libpq's own text belongs to the connection.
QString messageOf(pg_conn *connection)
{
    return QString::fromUtf8(PQerrorMessage(connection)).trimmed();
}

} // namespace

// One statement's rows; throws on a failed statement.
class PostgresDeviceStore::Result {
public:
    // Takes ownership of result at once, even when it throws.
    Result(pg_conn *connection, PGresult *result) : m_result(result)
    {
        // libpq gives a null result when it could not send the statement or ran out of memory; the
        // reason is then found on the connection. An empty statement counts as failed too.
        const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const QString message = result ? QString::fromUtf8(PQresultErrorMessage(result)) : messageOf(connection);
            // Done by hand because the destructor does not run for an object whose constructor
            // throws, and only after the message has been copied.
            PQclear(result);
            throw std::runtime_error(message.trimmed().toStdString());
        }
    }
    ~Result() { PQclear(m_result); }
    // Leaves null behind, which PQclear accepts, so the rows are freed once.
    Result(Result &&other) noexcept : m_result(std::exchange(other.m_result, nullptr)) {}
    Result(const Result &) = delete;

    int rows() const { return PQntuples(m_result); }
    QString text(int row, int column) const { return QString::fromUtf8(PQgetvalue(m_result, row, column)); }
    qint64 integer(int row, int column) const { return QByteArray(PQgetvalue(m_result, row, column)).toLongLong(); }
    // In text format a boolean arrives as "t" or "f". A NULL arrives as an empty string and so
    // reads as false, as it reads as 0 in integer().
    bool boolean(int row, int column) const { return PQgetvalue(m_result, row, column)[0] == 't'; }
    // For INSERT, UPDATE and DELETE this is the number of rows touched; libpq gives it as text.
    int changed() const { return QByteArray(PQcmdTuples(m_result)).toInt(); }

private:
    PGresult *m_result;
};

std::unique_ptr<PostgresDeviceStore> PostgresDeviceStore::open(const QString &url, QString *error)
{
    pg_conn *connection = PQconnectdb(url.toUtf8().constData());
    if (PQstatus(connection) != CONNECTION_OK) {
        *error = QStringLiteral("cannot connect to the database: ") + messageOf(connection);
        // Needed after a failed connect as well, since libpq still hands out an object then.
        PQfinish(connection);
        return nullptr;
    }
    // From here the store owns the connection, so the error path below closes it through the
    // destructor.
    std::unique_ptr<PostgresDeviceStore> store(new PostgresDeviceStore(connection));
    try {
        // Silences notices such as the one CREATE TABLE IF NOT EXISTS gives when the table is
        // there, which libpq would print to stderr.
        store->exec("SET client_min_messages TO WARNING");
        // Must precede prepare(), as the server checks each statement against the existing tables.
        store->migrate();
        store->prepare();
    } catch (const std::exception &failure) {
        *error = QString::fromUtf8(failure.what());
        return nullptr;
    }
    return store;
}

PostgresDeviceStore::~PostgresDeviceStore()
{
    PQfinish(m_connection);
}

void PostgresDeviceStore::exec(const QByteArray &sql)
{
    Result(m_connection, PQexec(m_connection, sql.constData()));
}

// The numbered files ("postgresql_002_....sql") not applied yet, in order, each in its own transaction.
void PostgresDeviceStore::migrate()
{
    // Held by the session, not by a transaction, because it has to span the transactions of
    // several files. A second process waits here and then reads the versions the first one has
    // recorded.
    exec("SELECT pg_advisory_lock(" + QByteArray::number(kSchemaLock) + ")");
    try {
        exec("CREATE TABLE IF NOT EXISTS schema_versions (version INTEGER PRIMARY KEY,"
             " applied_at TIMESTAMPTZ NOT NULL DEFAULT now())");
        const Result applied(m_connection, PQexec(m_connection, "SELECT version FROM schema_versions"));
        QSet<int> done;
        for (int row = 0; row < applied.rows(); ++row)
            done.insert(int(applied.integer(row, 0)));
        // Sorted by number and not by name, so 2 runs before 10 whatever the zero padding: "002"
        // gives key 2. Two files with the same number would leave just one of them in the map.
        QMap<int, QString> files;
        static const QRegularExpression name(QStringLiteral("^postgresql_(\\d+)_.*\\.sql$"));
        for (QDirIterator it(QStringLiteral(":/schema")); it.hasNext();) {
            const QString path = it.next();
            const auto match = name.match(it.fileName());
            if (match.hasMatch())
                files.insert(match.captured(1).toInt(), path);
        }
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (done.contains(it.key()))
                continue;
            QFile file(it.value());
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read the schema file " + it.value().toStdString());
            exec("BEGIN");
            try {
                // The file may hold several statements. It must not commit by itself, or its
                // changes would no longer stand or fall with the version row written next.
                exec(file.readAll());
                exec("INSERT INTO schema_versions (version) VALUES (" + QByteArray::number(it.key()) + ")");
                exec("COMMIT");
            } catch (...) {
                // Also needed for the unlock further out: in a failed transaction the server
                // refuses every command until it is rolled back.
                exec("ROLLBACK");
                throw;
            }
        }
    } catch (...) {
        exec("SELECT pg_advisory_unlock(" + QByteArray::number(kSchemaLock) + ")");
        throw;
    }
    exec("SELECT pg_advisory_unlock(" + QByteArray::number(kSchemaLock) + ")");
}

void PostgresDeviceStore::prepare()
{
    // Prepared statements belong to one database session. No parameter types are given, so the
    // server infers them from the columns.
    for (const Prepared &statement : kStatements)
        Result(m_connection, PQprepare(m_connection, statement.name, statement.sql, 0, nullptr));
}

void PostgresDeviceStore::ensureConnected()
{
    // PQstatus reads libpq's own record and sends nothing. A dropped connection shows here only
    // once a statement has failed on it; that statement throws, and the next call reconnects.
    if (PQstatus(m_connection) == CONNECTION_OK)
        return;
    PQreset(m_connection);
    if (PQstatus(m_connection) != CONNECTION_OK)
        throw std::runtime_error("the database is unreachable: " + messageOf(m_connection).toStdString());
    // The new session knows none of the old one's statements.
    prepare();
}

PostgresDeviceStore::Result PostgresDeviceStore::run(const char *statement,
                                                     std::initializer_list<QByteArray> parameters)
{
    ensureConnected();
    std::vector<const char *> values;
    values.reserve(parameters.size());
    // Only pointers are kept; the byte arrays live in the caller's expression until the call is
    // over. A null QByteArray still gives a pointer to an empty string, so a null QString is sent
    // as '' and not as NULL.
    for (const QByteArray &value : parameters)
        values.push_back(value.constData());
    // The null lengths and formats mean text parameters ended by a zero byte, and the final 0 asks
    // for text results, which Result's readers depend on.
    return Result(m_connection,
                  PQexecPrepared(m_connection, statement, int(values.size()), values.data(), nullptr, nullptr, 0));
}

std::optional<Device> PostgresDeviceStore::oneDevice(const char *statement, const QString &key)
{
    const Result result = run(statement, {key.toUtf8()});
    if (result.rows() == 0)
        return std::nullopt;
    return Device{result.text(0, 0), result.text(0, 1), result.text(0, 2), result.boolean(0, 3)};
}

std::optional<Device> PostgresDeviceStore::deviceById(const QString &deviceId)
{
    return oneDevice("device_by_id", deviceId);
}

std::optional<Device> PostgresDeviceStore::deviceByMac(const QString &mac)
{
    return oneDevice("device_by_mac", mac);
}

bool PostgresDeviceStore::addDevice(const Device &device)
{
    // A device that clashes with a stored one is skipped by ON CONFLICT DO NOTHING: no row changes
    // and the answer is false, with no exception.
    return run("add_device",
               {device.deviceId.toUtf8(), device.mac.toUtf8(), device.deviceKey.toUtf8(), flag(device.parentSynced)})
               .changed()
           == 1;
}

void PostgresDeviceStore::setPinHash(const QString &mac, const QString &pinHash)
{
    // The statement also sets parent_synced. A MAC that is not stored changes nothing and raises
    // no error.
    run("set_pin", {pinHash.toUtf8(), mac.toUtf8()});
}

QList<PlaylistRow> PostgresDeviceStore::playlists(const Result &result) const
{
    QList<PlaylistRow> rows;
    rows.reserve(result.rows());
    for (int row = 0; row < result.rows(); ++row)
        rows.append({result.integer(row, 0), result.text(row, 1), result.text(row, 2), result.text(row, 3),
                     result.boolean(row, 4), result.boolean(row, 5)});
    return rows;
}

QList<PlaylistRow> PostgresDeviceStore::playlistsOf(const QString &mac)
{
    return playlists(run("playlists_of", {mac.toUtf8()}));
}

QList<PlaylistRow> PostgresDeviceStore::demoPlaylists()
{
    return playlists(run("demo_playlists", {}));
}

std::optional<PlaylistRow> PostgresDeviceStore::playlist(const QString &idText)
{
    bool ok = false;
    const qint64 id = idText.toLongLong(&ok);
    // Text such as "12abc", or a number too big for 64 bits, means no such playlist; sent to the
    // server as it is, it would raise an error instead.
    if (!ok)
        return std::nullopt;
    const QList<PlaylistRow> rows = playlists(run("playlist_by_id", {QByteArray::number(id)}));
    return rows.isEmpty() ? std::nullopt : std::optional<PlaylistRow>(rows.first());
}

PlaylistRow PostgresDeviceStore::addPlaylist(const QString &mac, const QString &name, const QString &url,
                                             bool isProtected)
{
    const Result result = run("add_playlist", {mac.toUtf8(), name.toUtf8(), url.toUtf8(), flag(isProtected)});
    // Only the id comes from the database; the rest is what was just written.
    return {result.integer(0, 0), mac, name, url, isProtected, false};
}

void PostgresDeviceStore::updatePlaylist(qint64 id, const QString &name, const QString &url, bool isProtected)
{
    run("update_playlist", {name.toUtf8(), url.toUtf8(), flag(isProtected), QByteArray::number(id)});
}

void PostgresDeviceStore::deletePlaylist(qint64 id)
{
    run("delete_playlist", {QByteArray::number(id)});
}

// Makes the stored demo playlists equal to the given list, matched by name. With A and B stored
// and B and C given, B keeps its id and gets the new URL, C is added and A is deleted. An empty
// list deletes them all.
void PostgresDeviceStore::setDemoPlaylists(const QList<QPair<QString, QString>> &demos)
{
    // exec() does not reconnect by itself, so this has to happen before BEGIN.
    ensureConnected();
    exec("BEGIN");
    try {
        // Processes starting together would each add the demo playlists otherwise.
        exec("SELECT pg_advisory_xact_lock(" + QByteArray::number(kDemoLock) + ")");
        // Read after the lock is held, so it includes what another process has just committed. The
        // lock ends with the transaction, hence no unlock here.
        QList<PlaylistRow> existing = demoPlaylists();
        for (const auto &[name, url] : demos) {
            auto same = std::find_if(existing.begin(), existing.end(),
                                     [&](const PlaylistRow &row) { return row.name == name; });
            if (same != existing.end()) {
                run("set_demo_url", {url.toUtf8(), QByteArray::number(same->id)});
                // What is matched leaves the list, so the rows left at the end are the ones to
                // delete. A name given twice finds no second match and gets a row of its own.
                existing.erase(same);
            } else {
                run("add_demo", {name.toUtf8(), url.toUtf8()});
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
