// The real app against the stand-in servers with the keyboard alone, as with a remote:
// settings dialogs changed and confirmed without the mouse, and Live TV's search
// entered, typed, its results reached and left.
#include "support/app_journey.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// From home, by keys: the first key lights "Live TV", then Movies, Playlists, Account,
// and Down to Settings.
const QString kToSettings = QStringLiteral("until HomeScreen 30\n"
                                           "key Down\n"
                                           "key Right x3\n"
                                           "key Down\n"
                                           "key Return\n"
                                           "until SettingScreen\n"
                                           "until-screen current=ParentalControl\n");

// Five state lines: Live TV before any change, the time format dialog, the category dialog, home,
// and Live TV again. The first and last are a pair, compared by their number of categories.
TEST(KeysOnlyEndToEnd, SettingsDialogsAreChangedAndConfirmedWithoutTheMouse)
{
    AppJourney app({"--live", "40", "--movies", "1", "--series", "1"});
    // Live TV is visited first only to record its categories, and the journey is back on home
    // before kToSettings begins, as those steps need. In the settings, Up twice undoes Down twice.
    // In the category dialog the first Enter after opening ticks a row. Down x60 is meant to run
    // past the last row to OK, and the state line before the next Enter shows whether it did, so a
    // list longer than that would need a larger count.
    const auto run = app.run(QStringLiteral("until HomeScreen 30\n"
                                            "key Down\n"
                                            "key Return\n"
                                            "until ChannelsScreen\n"
                                            "state\n"
                                            "key Escape\n"
                                            "until HomeScreen\n")
                             + kToSettings
                             + "key Down x2\n" // Time Format
                               "key Return\n"
                               "key Down\n" // the 24-hour row
                               "key Return\n"
                               "key Down\n" // on to OK
                               "state\n"
                               "key Return\n"
                               "key Up x2\n" // back on Parental Control
                               "key Right\n" // Hide Live Categories
                               "key Return\n"
                               "key Return\n" // the first category
                               "key Down x60\n"
                               "state\n"
                               "key Return\n"
                               "key Escape\n"
                               "until HomeScreen\n"
                               "state\n"
                               "key Left x3\n" // from Settings back to Live TV
                               "key Return\n"
                               "until ChannelsScreen\n"
                               "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 5);
    // Taken before Enter confirms, so it shows the choice ticked and the highlight already on OK.
    // Whether the choice took effect is checked later, on home's clock.
    const QJsonObject clockDialog = run.states[1].value("dialog").toObject().value("content").toObject();
    EXPECT_EQ(clockDialog.value("checked").toString(), "24 hour format");
    EXPECT_EQ(clockDialog.value("button").toString(), "OkButton");
    const QJsonObject hidingDialog = run.states[2].value("dialog").toObject();
    EXPECT_EQ(hidingDialog.value("title").toString(), "Select Categories you want to hide");
    const QJsonObject hiding = hidingDialog.value("content").toObject();
    EXPECT_EQ(hiding.value("button").toString(), "OkButton") << "the keys went on from the rows to OK";
    const QString clock = AppJourney::screenOf(run.states[3]).value("clock").toString();
    // The anchors demand two digits, a colon and two digits with nothing around them: "09:05"
    // passes, "9:05 AM" does not.
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(clock).hasMatch()) << clock.toStdString();
    EXPECT_TRUE(run.states[3].value("dialog").isNull());
    // Compared with the count from the start of the same run, so the test doesn't depend on how
    // many categories the provider serves. Exactly one fewer also shows that the many Downs ticked
    // nothing else.
    EXPECT_EQ(AppJourney::screenOf(run.states[4]).value("categories").toInt(),
              AppJourney::screenOf(run.states[0]).value("categories").toInt() - 1)
        << "the category hidden by keys left Live TV";
}

// Four state lines: Live TV as opened, the box with a letter typed, the first result focused, and
// the lists after Escape from the box.
TEST(KeysOnlyEndToEnd, LiveTvSearchIsEnteredTypedAndLeftByKeys)
{
    AppJourney app({"--live", "40", "--movies", "1", "--series", "1"});
    // The first Escape is pressed in the search box and must stay in Live TV; the second must
    // leave it. No state line follows the second, so only the run's exit code tells whether home
    // was reached. The short waits let the screen settle before its state is taken.
    const auto run = app.run("until HomeScreen 30\n"
                             "key Down\n"
                             "key Return\n"
                             "until ChannelsScreen\n"
                             "state\n"
                             "key Right\n" // the first channel of All
                             "key Up\n"    // the search box above it
                             "type a\n"
                             "wait 0.3\n"
                             "state\n"
                             "key Down\n" // into the results
                             "wait 0.3\n"
                             "state\n"
                             "key Up\n" // from the first result back to the box
                             "key Escape\n"
                             "state\n"
                             "key Escape\n"
                             "until HomeScreen\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 4);
    // The channel count before the search is the measure for the filtered one below.
    const QJsonObject opened = AppJourney::screenOf(run.states[0]);
    const QJsonObject typing = AppJourney::screenOf(run.states[1]);
    EXPECT_TRUE(typing.value("inSearch").toBool());
    EXPECT_EQ(typing.value("search").toString(), "a");
    const QJsonObject results = AppJourney::screenOf(run.states[2]);
    // Down moves the keys out of the box and on to the channel list, with the first result
    // focused.
    EXPECT_FALSE(results.value("inSearch").toBool());
    EXPECT_EQ(results.value("pane").toString(), "channels");
    EXPECT_EQ(results.value("channelIndex").toInt(), 0);
    // Both bounds are needed: an empty list would pass the second check alone, and an unfiltered
    // one the first. If 40 channels were listed at the start, 1 to 39 would pass.
    EXPECT_GT(results.value("channels").toInt(), 0);
    EXPECT_LT(results.value("channels").toInt(), opened.value("channels").toInt()) << "the search filters";
    const QJsonObject left = AppJourney::screenOf(run.states[3]);
    EXPECT_EQ(run.states[3].value("top").toObject().value("page").toString(), "ChannelsScreen")
        << "Escape in the box stays in Live TV";
    // The page alone would not show that Escape worked, since the box is on the same page; the
    // keys must also have left the box.
    EXPECT_FALSE(left.value("inSearch").toBool());
}

} // namespace
