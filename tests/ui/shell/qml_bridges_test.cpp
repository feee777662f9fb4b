/*
 * Checks that searches sent through SearchBridge reach the content or episode bloc and can be read
 * back, and that ClockFormat obeys the stored time format. Both tests fetch the process-wide shell
 * first, and what they leave in its blocs and storage outlasts them.
 */
#include "ui/test_app_shell.h"

#include "runtime/service_registry.h"
#include "blocs/content_bloc.h"
#include "blocs/episods_bloc.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/shell/clock_format.h"
#include "ui/shell/search_bridge.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SearchBridge, SendsToTheMachineOfTheKindAndReadsItsFilterBack)
{
    MyApp *app = testAppShell();
    ASSERT_NE(app, nullptr);
    SearchBridge bridge;
    // The episode search goes first, so once the later movie search has arrived the episode one is
    // expected to be there without a wait of its own.
    bridge.search(QStringLiteral("episode"), QStringLiteral("pilot"));
    bridge.search(QStringLiteral("movie"), QStringLiteral("night"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return app->contentBloc()->state().searchTitle == QStringLiteral("night"); }, 2000));
    EXPECT_EQ(app->episodsBloc()->state().searchTitle, QStringLiteral("pilot"));
    EXPECT_EQ(bridge.searchText(QStringLiteral("episode")), QStringLiteral("pilot"));
    // Movies and series share one filter: "night" went in as a movie search and comes back for
    // series.
    EXPECT_EQ(bridge.searchText(QStringLiteral("series")), QStringLiteral("night"));

    // The clear button sends an empty search.
    bridge.search(QStringLiteral("series"), QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bridge.searchText(QStringLiteral("movie")).isEmpty(); }, 2000));
    EXPECT_EQ(bridge.searchText(QStringLiteral("episode")), QStringLiteral("pilot"));
}

TEST(ClockFormat, FollowsTheStoredTimeFormat)
{
    ASSERT_NE(testAppShell(), nullptr);
    auto &storage = ServiceRegistry::instance().get<StorageRepository>();
    const QDateTime evening(QDate(2024, 3, 4), QTime(21, 30));
    const struct {
        const char *stored;
        const char *pattern;
        const char *shown;
    } cases[] = {
        {"24-hour", "HH:mm", "21:30"},
        {"12-hour", "hh:mm AP", "09:30 PM"},
        {"", "hh:mm AP", "09:30 PM"},
    };
    // One object serves all the rows, so it has to pick up a changed setting after it was made.
    // The empty row shows that 12-hour is the fallback.
    ClockFormat clock;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        storage.saveCoreData(StorageKeys::timeFormat, QString::fromLatin1(c.stored));
        EXPECT_EQ(clock.timeFormat(), QLatin1String(c.pattern));
        EXPECT_EQ(clock.timeText(evening), QLatin1String(c.shown));
    }
    EXPECT_EQ(clock.dateText(evening), QStringLiteral("Monday, Mar 4"));
}

} // namespace
