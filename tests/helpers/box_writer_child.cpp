// Writes self-checking values into one box until it is killed, for the crash test of the box
// store. Every value reads "gen:N:L:" + L padding bytes + ":N". Prints "ready" once every key
// holds a value on disk.
// Usage: box_writer_child <home directory> <box name> <key count>

#include "storage/box_store.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const int keyCount = args[3].toInt();

    BoxStore store(args[1]);
    const std::shared_ptr<Box> box = QCoro::waitFor(store.open(args[2]));

    // Carry on above the generations already stored, so each write differs from the one it replaces.
    qint64 generation = 0;
    for (const QString &key : box->keys())
        generation = std::max(generation, box->get(key)->split(':').value(1).toLongLong());

    for (bool announced = false;; announced = true) {
        ++generation;
        for (int k = 0; k < keyCount; ++k) {
            // Sizes from nothing to a few hundred kB, different for every key and generation.
            const qint64 length = (k * 7919 + generation * 104729) % 300000;
            const QByteArray n = QByteArray::number(generation);
            box->put(QStringLiteral("k%1").arg(k), "gen:" + n + ':' + QByteArray::number(length) + ':'
                                                       + QByteArray(length, char('a' + k % 26)) + ':' + n);
        }
        store.flush();
        if (!announced) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
