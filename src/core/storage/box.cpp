#include "storage/box.h"

#include "storage/box_writer.h"

#include <algorithm>

Box::Box(QString name, QHash<QString, QByteArray> values, QSet<QString> onDisk, std::shared_ptr<BoxDatabase> database,
         std::shared_ptr<BoxWriter> writer)
    : m_name(std::move(name)), m_values(std::move(values)), m_onDisk(std::move(onDisk)),
      m_database(std::move(database)), m_writer(std::move(writer))
{
}

std::optional<QByteArray> Box::get(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it != m_values.cend())
        return *it;
    // No write of this key is queued (a write takes it out of m_onDisk): the file has it.
    if (m_database && m_onDisk.contains(key))
        return m_database->read(key);
    return std::nullopt;
}

bool Box::contains(const QString &key) const
{
    return m_values.contains(key) || m_onDisk.contains(key);
}

void Box::put(const QString &key, QByteArray value)
{
    // The queued write shares the bytes with the map; a large value is not copied.
    m_onDisk.remove(key);
    m_values.insert(key, value);
    write({BoxWrite::Kind::put, key, std::move(value)});
}

void Box::remove(const QString &key)
{
    m_onDisk.remove(key);
    m_values.remove(key);
    write({BoxWrite::Kind::remove, key, {}});
}

void Box::clear()
{
    m_onDisk.clear();
    m_values.clear();
    write({BoxWrite::Kind::clear, {}, {}});
}

void Box::write(BoxWrite change)
{
    if (m_database)
        m_writer->enqueue(m_database, std::move(change));
}

QStringList Box::keys() const
{
    QStringList keys = m_values.keys() + QStringList(m_onDisk.cbegin(), m_onDisk.cend());
    std::sort(keys.begin(), keys.end());
    return keys;
}
