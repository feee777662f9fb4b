#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One change to a box, as queued for the disk.
struct BoxWrite {
    enum class Kind { put, remove, clear };
    Kind kind = Kind::put;
    QString key;
    QByteArray value;
};

// The SQLite file behind one box. Internal to the box store.
// Thread contract: load() runs on a worker thread; afterwards the store's writer thread
// applies writes and the box's thread reads the large values left on disk, one at a time
// (a mutex).
class BoxDatabase {
public:
    // Values larger than this stay on disk at load and are read when asked for: a
    // catalogue cache of tens of MB is read once, by what parses it, and not kept.
    static constexpr int kLoadedValueBytes = 256 * 1024;

    // What load() hands back: the opened database and every stored value, or an error.
    struct Loaded {
        std::shared_ptr<BoxDatabase> database;
        QHash<QString, QByteArray> values;
        QSet<QString> onDisk; // keys of the values larger than kLoadedValueBytes
        QString error;        // empty on success
    };

    // Opens (creating it 0600 if missing) and reads the box file at path. A file SQLite
    // cannot read is moved aside, never deleted, and a fresh empty box takes its place.
    static Loaded load(const QString &path);
    // One stored value; nullopt when it is not there or cannot be read.
    std::optional<QByteArray> read(const QString &key);

    ~BoxDatabase();
    BoxDatabase(const BoxDatabase &) = delete;
    BoxDatabase &operator=(const BoxDatabase &) = delete;

    // Applies the writes in order inside one transaction; all or nothing.
    bool apply(const std::vector<const BoxWrite *> &writes);

private:
    explicit BoxDatabase(sqlite3 *db) : m_db(db) {}
    // One try at opening and reading; returns the SQLite result code.
    static int tryLoad(const QString &path, Loaded &out);
    bool exec(const char *sql);
    bool step(sqlite3_stmt *statement);

    std::mutex m_use;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_put = nullptr;
    sqlite3_stmt *m_remove = nullptr;
    sqlite3_stmt *m_clear = nullptr;
};
