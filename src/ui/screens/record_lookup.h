#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <memory>

// The record with this id in a list of the state machines; null when there is none.
template <class Record>
std::shared_ptr<Record> findById(const QList<std::shared_ptr<Record>> &records, const QString &id)
{
    const auto found =
        std::find_if(records.cbegin(), records.cend(), [&id](const auto &record) { return record->id == id; });
    return found == records.cend() ? nullptr : *found;
}
