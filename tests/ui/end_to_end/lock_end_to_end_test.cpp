// The parental lock and hidden categories in the real app against the stand-in
// provider and account service: a live category hidden in the settings leaves Live
// TV's list (its channels stay in "All"); a PIN changed in the settings reaches the
// account service, which keeps only its hash, and the new PIN opens an adult category.
#include "support/app_journey.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

TEST(LockEndToEnd, AHiddenLiveCategoryLeavesLiveTvButItsChannelsStayInAll)
{
    AppJourney app({"--live", "40", "--movies", "1", "--series", "1"});
    // Settings opens on its first tile; Right reaches "Hide Live Categories"; Enter ticks
    // the first category; OK with the mouse, as the dialog's buttons are.
    const auto run = app.run("until HomeScreen 30\n"
                             "press Live TV\n"
                             "until ChannelsScreen\n"
                             "state\n"
                             "key Escape\n"
                             "until HomeScreen\n"
                             "press Settings\n"
                             "until SettingScreen\n"
                             "until-screen current=ParentalControl\n"
                             "key Right\n"
                             "key Return\n"
                             "key Return\n"
                             "state\n"
                             "press OK\n"
                             "key Escape\n"
                             "until HomeScreen\n"
                             "press Live TV\n"
                             "until ChannelsScreen\n"
                             "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 3);
    const QJsonObject before = AppJourney::screenOf(run.states[0]);
    const QJsonObject dialog = run.states[1].value("dialog").toObject();
    EXPECT_EQ(dialog.value("kind").toString(), QStringLiteral("panel"));
    EXPECT_EQ(dialog.value("content").toObject().value("checked").toArray().size(), 1);
    const QJsonObject after = AppJourney::screenOf(run.states[2]);
    EXPECT_EQ(after.value("categories").toInt(), before.value("categories").toInt() - 1);
    EXPECT_EQ(after.value("category").toString(), QStringLiteral("all"));
    EXPECT_EQ(after.value("channels").toInt(), before.value("channels").toInt()) << "its channels are still in All";
}

// Devices whose PIN the account service holds, as a salted hash and nothing else.
int devicesWithPinHash(const QString &databasePath)
{
    sqlite3 *db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM devices WHERE pin_hash LIKE 'pbkdf2-sha256$%'", -1, &statement,
                               nullptr)
                == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

TEST(LockEndToEnd, ANewPinReachesTheServiceAndOpensAnAdultCategory)
{
    AppJourney app({"--live", "40", "--movies", "1", "--series", "1"});
    // The PIN dialog's keys: Enter moves from field to field and then presses OK.
    const auto run = app.run("until HomeScreen 30\n"
                             "press Settings\n"
                             "until SettingScreen\n"
                             "until-screen current=ParentalControl\n"
                             "key Return\n"
                             "type 7391\n"
                             "key Return\n"
                             "type 2468\n"
                             "key Return\n"
                             "type 2468\n"
                             "key Return\n"
                             "key Return\n"
                             "wait 2\n"
                             "state\n"
                             "key Escape\n"
                             "until HomeScreen\n"
                             "press Live TV\n"
                             "until ChannelsScreen\n"
                             "press XXX Adult\n"
                             "wait 0.3\n"
                             "state\n"
                             "type 2468\n"
                             "key Return\n"
                             "wait 0.3\n"
                             "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 3);
    EXPECT_EQ(run.states[0].value("toast").toString(), QStringLiteral("Parent password is changed successfully."));
    EXPECT_EQ(devicesWithPinHash(QDir(app.backend().dataDir()).filePath("backend.sqlite")), 1);
    EXPECT_EQ(run.states[1].value("dialog").toObject().value("kind").toString(), QStringLiteral("pin"));
    EXPECT_TRUE(run.states[2].value("dialog").isNull());
    EXPECT_EQ(AppJourney::screenOf(run.states[2]).value("category").toString(), QStringLiteral("6"))
        << "the adult category opened with the new PIN";
}

} // namespace

namespace {

int liveStreamRequests(ProviderFixture &provider)
{
    int count = 0;
    for (const QJsonValue &request : provider.requests())
        count += request.toObject().value("path").toString().startsWith("/live/") ? 1 : 0;
    return count;
}

// The first channel of "All" is adult: Live TV opens on the PIN prompt, asks the
// provider for no stream until the PIN is given, then plays it. The catch-up
// browser asks before it lists the adult category's channels.
TEST(LockEndToEnd, AnAdultFirstChannelPlaysOnlyAfterThePinAndCatchUpAsksToo)
{
    AppJourney app({"--live", "40", "--movies", "1", "--series", "1", "--adult-first"});
    const auto waiting = app.run("until HomeScreen 30\n"
                                 "press Live TV\n"
                                 "until ChannelsScreen\n"
                                 "wait 3\n"
                                 "state\n");
    ASSERT_EQ(waiting.exitCode, 0) << waiting.errors.toStdString();
    ASSERT_EQ(waiting.states.size(), 1);
    EXPECT_EQ(waiting.states[0].value("dialog").toObject().value("kind").toString(), QStringLiteral("pin"));
    EXPECT_TRUE(AppJourney::screenOf(waiting.states[0]).value("channel").toString().isEmpty());
    EXPECT_EQ(liveStreamRequests(app.provider()), 0) << "no stream asked for behind the prompt";

    // Keys only, as with a remote.
    const auto run = app.run("until HomeScreen 30\n"
                             "press Live TV\n"
                             "until ChannelsScreen\n"
                             "wait 0.5\n"
                             "type 7391\n"
                             "key Return\n"
                             "until-playing 20\n"
                             "state\n"
                             "key Escape\n"
                             "until HomeScreen\n"
                             "press Catch Up\n"
                             "until ReplyScreen\n"
                             "until-screen loading=false\n"
                             "key Right\n"
                             "key Return\n"
                             "wait 0.3\n"
                             "state\n"
                             "type 7391\n"
                             "key Return\n"
                             "wait 0.3\n"
                             "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 3);
    const QJsonObject live = AppJourney::screenOf(run.states[0]);
    EXPECT_TRUE(run.states[0].value("dialog").isNull());
    EXPECT_FALSE(live.value("channel").toString().isEmpty());
    EXPECT_TRUE(run.states[0].value("player").toObject().value("playing").toBool());
    EXPECT_GT(liveStreamRequests(app.provider()), 0);

    EXPECT_EQ(run.states[1].value("dialog").toObject().value("kind").toString(), QStringLiteral("pin"));
    EXPECT_EQ(AppJourney::screenOf(run.states[1]).value("channels").toInt(), 0) << "no channel before the PIN";
    EXPECT_TRUE(run.states[2].value("dialog").isNull());
    EXPECT_GT(AppJourney::screenOf(run.states[2]).value("channels").toInt(), 0);
}

} // namespace
