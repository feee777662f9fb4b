#pragma once

#include "storage/box.h"
#include "storage/box_database.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QHash>
#include <QString>
#include <memory>

class BoxWriter;

// The boxes of one home directory, each in its own SQLite file ("<escaped name>.db").
// A box, once open, stays open for the life of the store.
// Thread contract: BoxStore and its boxes are used from one thread, the UI thread; files are
// read on a worker thread while a box opens, and written by the store's one writer thread.
// Ownership: the store must outlive every open() it has started. Use one store per directory.
class BoxStore {
public:
    // Creates the directory if missing and makes it 0700: boxes hold provider credentials.
    explicit BoxStore(QString homeDirectory);
    // Flushes.
    ~BoxStore();
    BoxStore(const BoxStore &) = delete;
    BoxStore &operator=(const BoxStore &) = delete;

    // Opening a box that is open, or still opening, gives the same Box. A box file that cannot
    // be read is moved aside as "<file>.corrupt-<yyyyMMdd-HHmmss>[-n]" and an empty box opens.
    // Never throws: when no file can be opened at all (directory not writable, disk failing)
    // the box is kept in memory only for this run.
    QCoro::Task<std::shared_ptr<Box>> open(const QString &name);

    // Blocks until every write queued so far is on disk. Call at exit.
    void flush();

    // The file of a box inside the home directory. Every byte outside [A-Za-z0-9_-] is
    // percent-encoded ("%" too), so no name can leave the directory and no two names share a
    // file; over-long names become a readable prefix, "~" and the SHA-256 of the whole name.
    static QString fileNameFor(const QString &boxName);

private:
    QString m_home;
    std::shared_ptr<BoxWriter> m_writer;
    QHash<QString, std::shared_ptr<Box>> m_boxes;
    struct Opening {
        QFuture<void> future;
        std::shared_ptr<BoxDatabase::Loaded> result;
    };
    QHash<QString, Opening> m_opening;
};
