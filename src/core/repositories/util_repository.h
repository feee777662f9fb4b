#pragma once

#include <QStringList>

class StorageRepository;

// Formatting and device helpers shared by screens and repositories.
class UtilRepository {
public:
    explicit UtilRepository(StorageRepository &storage) : m_storage(storage) {}

    // Whether a title or category name looks like adult content.
    static bool isAdult(const QString &text);
    // Same elements on both sides, whatever their order and repetitions.
    static bool isEqualLists(const QStringList &a, const QStringList &b);

private:
    [[maybe_unused]] StorageRepository &m_storage;
};
