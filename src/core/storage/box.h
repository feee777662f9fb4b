#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class BoxDatabase;
class BoxWriter;
struct BoxWrite;

// A named map from text keys to UTF-8 values, kept in memory and mirrored to its own file.
// A written value is visible to the next read at once, and the store's writer thread puts it
// on disk in the background, in order. The only reads that touch the disk are of values that
// were larger than BoxDatabase::kLoadedValueBytes when the box was opened and have not been
// written since: those are read from the file each time they are asked for, not kept.
// Thread contract: use a Box from the thread that owns its BoxStore (the UI thread) only.
// Ownership: made and shared by BoxStore; a Box stays usable after the store is gone.
class Box {
public:
    QString name() const { return m_name; }

    std::optional<QByteArray> get(const QString &key) const;
    bool contains(const QString &key) const;
    void put(const QString &key, QByteArray value);
    void remove(const QString &key);
    void clear();
    // Sorted, so that callers see a stable order.
    QStringList keys() const;

private:
    friend class BoxStore;
    Box(QString name, QHash<QString, QByteArray> values, QSet<QString> onDisk, std::shared_ptr<BoxDatabase> database,
        std::shared_ptr<BoxWriter> writer);
    void write(BoxWrite change);

    QString m_name;
    QHash<QString, QByteArray> m_values;
    QSet<QString> m_onDisk; // stored, unchanged since the box opened, not in m_values
    std::shared_ptr<BoxDatabase> m_database;
    std::shared_ptr<BoxWriter> m_writer;
};
