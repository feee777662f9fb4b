/*
 * Gives each test a repository over a temporary directory, so nothing cached by one test is seen
 * by another. The members depend on their order: the directory exists before the storage that uses
 * its path, and the storage before the repository that refers to it. SetUp() opens the core store
 * and then the data store, so a derived fixture calls it before using either.
 */
#pragma once

// A ContentRepository over a fresh store of its own, for the content_repository_* suites.

#include "core/records/record_test_support.h" // PrintTo for QString
#include "runtime/http_override.h"
#include "repositories/content_repository.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoroTask>
#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct ContentRepositoryTest : ::testing::Test {
    QTemporaryDir dir;
    StorageRepository storage{dir.path()};
    ContentRepository content{MyHttpOverrides::createHttpClient(ContentRepository::kTimeout), storage};

    void SetUp() override
    {
        QCoro::waitFor(storage.initCoreStorage());
        QCoro::waitFor(storage.initDataStroage(QStringLiteral("1")));
    }

    // Minutes are dropped: at 14:35, stampHoursAgo(2) ends in "12".
    static QString stampHoursAgo(int hours)
    {
        return QDateTime::currentDateTime().addSecs(-3600LL * hours).toString(QStringLiteral("yyyy-MM-dd HH"));
    }
    QString stamp() const { return storage.getCoreData(StorageKeys::savedContentUpdateDate); }

    // Makes json the fresh cached answer under key.
    void cache(QLatin1String key, const QByteArray &json)
    {
        storage.saveStringBytes(key, json);
        storage.saveCoreData(StorageKeys::savedContentUpdateDate, stampHoursAgo(0));
    }

    // Blocks the test until the coroutine finishes, with the event loop running meanwhile.
    template <typename T> static T wait(QCoro::Task<T> task) { return QCoro::waitFor(std::move(task)); }

    template <typename Record> static QStringList ids(const QList<Record> &records)
    {
        QStringList out;
        for (const auto &record : records)
            out << record->id;
        return out;
    }
};
