// Movies and series in the real app against the stand-in provider, with keys only: a
// poster opens its details, a favourite set there shows in the grid, Watch Now plays;
// a series' second season chip is chosen and one of its episodes plays.
#include "support/app_journey.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The script yields three state lines, read below by index: the details page just after the
// favourite is set, the grid after Escape, and the player after Watch Now. A state line added or
// moved in the script shifts the indices.
TEST(ContentEndToEnd, PosterDetailsFavouriteAndWatchNow)
{
    AppJourney app({"--live", "1", "--movies", "6", "--series", "1"});
    // The wait for loading=false comes before the arrow keys, so they act on a loaded details
    // page. The second visit needs no Right: Enter goes straight to the player, while on the first
    // visit the keys had to move on to the favourite button. The grid's state is taken between the
    // visits, so the liked flag is seen after the details page was left.
    const auto run = app.run("until HomeScreen 30\n"
                             "press Movies\n"
                             "until ContentScreen\n"
                             "key Right\n"
                             "key Return\n"
                             "until ContentDetailScreen\n"
                             "until-screen loading=false\n"
                             "key Right\n" // the highlight shows on Watch Now
                             "key Right\n" // the favourite button
                             "key Return\n"
                             "state\n"
                             "key Escape\n"
                             "until ContentScreen\n"
                             "state\n"
                             "key Return\n"
                             "until ContentDetailScreen\n"
                             "key Return\n"
                             "until PlayerScreen\n"
                             "until-playing 30\n"
                             "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // A fatal check, because the lines below index run.states without testing its size again.
    ASSERT_EQ(run.states.size(), 3);
    EXPECT_TRUE(AppJourney::screenOf(run.states[0]).value("liked").toBool());
    EXPECT_EQ(run.states[0].value("toast").toString(), QStringLiteral("Added to favorite"));
    // The grid still has the same movie selected after Escape. Its id is taken from here and
    // compared with the player's, so the test holds whichever movie comes first.
    const QJsonObject grid = AppJourney::screenOf(run.states[1]);
    EXPECT_TRUE(grid.value("liked").toBool()) << "the grid's cell shows the heart";
    const QString movie = grid.value("item").toString();
    EXPECT_EQ(AppJourney::screenOf(run.states[2]).value("id").toString(), movie);
    // Only the path up to the id is compared; the file extension after it is left open.
    EXPECT_TRUE(run.states[2].value("player").toObject().value("url").toString().contains("/movie/demo/demo/" + movie));
}

// Two state lines: the series page with the highlight on an episode, then the player once it
// plays.
TEST(ContentEndToEnd, SeasonChipThenEpisodePlays)
{
    AppJourney app({"--live", "1", "--movies", "1", "--series", "3"});
    // Each Right moves one stop: buttons, first chip, second chip. Enter selects the season, and
    // Down then goes to the episodes of the season just chosen, so the order of these keys decides
    // which episode plays.
    const auto run = app.run("until HomeScreen 30\n"
                             "press Series\n"
                             "until ContentScreen\n"
                             "key Right\n"
                             "key Return\n"
                             "until SeriesDetailScreen\n"
                             "until-screen loading=false\n"
                             "key Right\n" // the buttons
                             "key Right\n" // the first season chip
                             "key Right\n" // the second
                             "key Return\n"
                             "key Down\n" // its first episode
                             "state\n"
                             "key Return\n"
                             "until PlayerScreen\n"
                             "until-playing 30\n"
                             "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 2);
    const QJsonObject series = AppJourney::screenOf(run.states[0]);
    // Fatal, since with a single season there is no second chip to choose and the checks below
    // would mean nothing.
    ASSERT_GE(series.value("seasons").toInt(), 2);
    // Both indices count from zero, while the title counts from one: season index 1 and episode
    // index 0 are S02E01 in the player's title below.
    EXPECT_EQ(series.value("selectedSeason").toInt(), 1);
    EXPECT_EQ(series.value("highlightedEpisode").toInt(), 0);
    const QJsonObject player = AppJourney::screenOf(run.states[1]);
    EXPECT_EQ(player.value("contentType").toString(), QStringLiteral("episod"));
    EXPECT_TRUE(player.value("title").toString().contains("S02E01")) << player.value("title").toString().toStdString();
    EXPECT_TRUE(run.states[1].value("player").toObject().value("playing").toBool());
}

} // namespace
