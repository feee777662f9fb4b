/*
 * Checks which theme becomes current when a list is loaded: the stored id if the list has it,
 * otherwise the first theme. Loading shows LOADING on return from the call and LOADED later,
 * through the event loop. With an empty list that second step does not come, and no theme is
 * current.
 */
#include "core/records/record_test_support.h" // PrintTo for QString
#include "blocs/theme_bloc.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

ThemeModelPtr theme(const QString &id)
{
    auto t = std::make_shared<ThemeModel>();
    t->id = id;
    return t;
}

TEST(ThemeBloc, TheStoredThemeIsCurrentOnlyWhenItIsAmongTheThemes)
{
    QTemporaryDir dir;
    StorageRepository storage(dir.path());
    QCoro::waitFor(storage.initCoreStorage());
    const QList<ThemeModelPtr> themes{theme(QStringLiteral("t1")), theme(QStringLiteral("t2"))};
    struct Case {
        const char *stored;
        const char *current;
    };
    // "t9" is stored but not in the list, so it falls back to t1, just as an empty id does.
    for (const Case c : {Case{"", "t1"}, Case{"t2", "t2"}, Case{"t9", "t1"}}) {
        SCOPED_TRACE(c.stored);
        storage.saveCoreData(StorageKeys::themeCurrentId, QString::fromUtf8(c.stored));
        // A new bloc for each case, so the LOADED state of the round before cannot end the wait
        // early.
        auto bloc = std::make_shared<ThemeBloc>(storage);
        bloc->loadThemes(themes);
        EXPECT_EQ(bloc->state().status, ThemeProcessStatus::LOADING);
        ASSERT_TRUE(QTest::qWaitFor([&bloc] { return bloc->state().status == ThemeProcessStatus::LOADED; }, 1000));
        EXPECT_EQ(bloc->state().currentThemeId, QString::fromUtf8(c.current));
        EXPECT_EQ(bloc->state().themes, themes);
    }
}

TEST(ThemeBloc, NoThemesLeaveItLoading)
{
    QTemporaryDir dir;
    StorageRepository storage(dir.path());
    QCoro::waitFor(storage.initCoreStorage());
    auto bloc = std::make_shared<ThemeBloc>(storage);
    bloc->loadThemes({});
    // There is no state to wait for, so a LOADED that should not come gets 30 ms to show itself.
    QTest::qWait(30);
    EXPECT_EQ(bloc->state().status, ThemeProcessStatus::LOADING);
    EXPECT_EQ(bloc->state().currentThemeId, QString());
}

} // namespace
