#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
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
// Thread contract: load() runs on a worker thread; afterwards the database is used by
// the store's writer thread only. Never used by two threads at once.
class BoxDatabase {
public:
    // What load() hands back: the opened database and every stored value, or an error.
    struct Loaded {
        std::shared_ptr<BoxDatabase> database;
        QHash<QString, QByteArray> values;
        QString error; // empty on success
    };

    // Opens (creating it 0600 if missing) and reads the whole box file at path. A file SQLite
    // cannot read is moved aside, never deleted, and a fresh empty box takes its place.
    static Loaded load(const QString &path);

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

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_put = nullptr;
    sqlite3_stmt *m_remove = nullptr;
    sqlite3_stmt *m_clear = nullptr;
};
