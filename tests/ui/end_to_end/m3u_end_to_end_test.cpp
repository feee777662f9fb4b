// An M3U playlist in the real app, chosen on the playlist screen with keys, against
// the stand-in provider (its clock an hour ahead of the app's): live channels are
// asked for with the referrer the playlist names, the live list shows programmes from
// the playlist's XMLTV guide, the guide button opens the channel's days and a past
// programme plays from the archive its catchup attributes name; a series opens its
// episodes from the playlist itself, without asking the provider; the catch-up browser
// lists the playlist's archive channels and plays a past programme; a playlist whose
// header names no guide gets the one its user typed into the playlist form.
#include "ui/end_to_end/catch_up_journey_steps.h"
#include "ui/end_to_end/demo_playlist_steps.h"
#include "support/app_journey.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

const QString kReferrer = QStringLiteral("http://ref.test/page");

using DemoPlaylistSteps::kConnectM3u;

TEST(M3uEndToEnd, LiveWithTheReferrerItsGuideAndAPastProgrammeFromTheArchive)
{
    // The provider runs on Berlin time and the app on UTC, one hour apart in winter and two in
    // summer, so guide times have to cross a real zone difference. The referrer is handed to the
    // provider, which puts it into the playlist.
    AppJourney app(
        {"--live", "12", "--movies", "1", "--series", "1", "--m3u-referrer", kReferrer, "--timezone", "Europe/Berlin"});
    app.setTimeZone("UTC");
    // Which channel has an archive is the provider's data, so the number is asked for before the
    // script is built from it. Zero or less stands for no such channel and ends the test here.
    const int number = app.provider().firstChannelWithYesterdaysArchive();
    ASSERT_GT(number, 0);
    const QString streamId = app.provider().liveStreamIdAt(number);
    // Three states come out of this: the live list from the state line here, then the guide and
    // the playing programme from the CatchUpSteps part.
    const auto run = app.run(kConnectM3u
                                 + "press Live TV\n"
                                   "until ChannelsScreen\n"
                                   "until-playing 20\n"
                                   "state\n"
                                 + CatchUpSteps::playYesterdaysFirstProgramme(number),
                             120000);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 3);

    EXPECT_GT(AppJourney::screenOf(run.states[0]).value("programmes").toInt(), 0) << "the guide's programmes";
    // One matching live request is enough: the flag only turns from false to true, and requests on
    // other paths don't count.
    bool referred = false;
    for (const QJsonValue &request : app.provider().requests()) {
        const QJsonObject entry = request.toObject();
        // contains() minds letter case, so the header's first letter is left out of the search and
        // both Referer and referer match.
        if (entry.value("path").toString().startsWith("/live/"))
            referred = referred || entry.value("head").toString().contains("eferer: " + kReferrer);
    }
    EXPECT_TRUE(referred) << "live streams are asked for with the playlist's referrer";

    const QJsonObject guide = AppJourney::screenOf(run.states[1]);
    EXPECT_GE(guide.value("days").toInt(), 2);
    EXPECT_GT(guide.value("programmes").toInt(), 0);

    const QJsonObject playing = AppJourney::screenOf(run.states[2]);
    const QString url = run.states[2].value("player").toObject().value("url").toString();
    EXPECT_TRUE(run.states[2].value("player").toObject().value("playing").toBool());
    // The address must carry the channel picked before the run and the start the screen reports:
    // stream 7 with start 1700000000 needs /live/demo/demo/7.ts?utc=1700000000.
    EXPECT_TRUE(url.contains("/live/demo/demo/" + streamId + ".ts?utc=" + playing.value("programmeStart").toString()))
        << url.toStdString();
}

TEST(M3uEndToEnd, ASeriesOpensItsEpisodesWithoutAskingTheProvider)
{
    AppJourney app({"--live", "3", "--movies", "2", "--series", "3"});
    const auto run = app.run(kConnectM3u
                                 + "press Series\n"
                                   "until ContentScreen\n"
                                   "key Right\n"
                                   "key Return\n"
                                   "until SeriesDetailScreen\n"
                                   "until-screen loading=false 10\n"
                                   "state\n",
                             90000);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 1);
    // Episodes on the screen have to be shown first: a screen that never loaded would also leave
    // no get_series_info request behind.
    EXPECT_GT(AppJourney::screenOf(run.states[0]).value("episodes").toInt(), 0);
    // The whole log is searched, connecting included, and in target rather than path, because the
    // action's name is part of the query.
    for (const QJsonValue &request : app.provider().requests())
        EXPECT_FALSE(request.toObject().value("target").toString().contains("get_series_info"));
}

TEST(M3uEndToEnd, TheCatchUpBrowserListsTheArchiveChannelsAndPlaysOne)
{
    AppJourney app({"--live", "12", "--movies", "1", "--series", "1", "--timezone", "Europe/Berlin"});
    app.setTimeZone("UTC");
    // The browser: the first category, Tab to its channels, the first one, its first day
    // and that day's first programme.
    const auto run = app.run(kConnectM3u
                                 + "press Catch Up\n"
                                   "until ReplyScreen 5\n"
                                   "until-screen loading=false 20\n"
                                   "key Right\n"
                                   "key Return\n"
                                   "state\n"
                                 + CatchUpSteps::kPlayFirstArchivedProgramme,
                             120000);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 3);
    const QJsonObject browser = AppJourney::screenOf(run.states[0]);
    EXPECT_GT(browser.value("categories").toInt(), 0);
    EXPECT_GT(browser.value("channels").toInt(), 0) << "the playlist's archive channels";
    // This state and the next come from kPlayFirstArchivedProgramme: first the chosen channel with
    // its programmes column current, then the player.
    const QJsonObject chosen = AppJourney::screenOf(run.states[1]);
    EXPECT_GT(chosen.value("days").toInt(), 0) << "archived days from the playlist's guide";
    EXPECT_EQ(chosen.value("column").toString(), "programmes");
    const QJsonObject player = run.states[2].value("player").toObject();
    EXPECT_TRUE(player.value("playing").toBool());
    // The script takes whichever channel comes first, so no stream id is known here and only the
    // archive form of the address is checked.
    EXPECT_TRUE(player.value("url").toString().contains(".ts?utc=")) << player.value("url").toString().toStdString();
}

TEST(M3uEndToEnd, AGuideAddressTypedIntoThePlaylistForm)
{
    AppJourney app({"--live", "6", "--movies", "1", "--series", "1", "--m3u-no-guide"});
    const QString base = app.provider().baseUrl();
    const QString playlist = base + "/playlist.m3u";
    const QString guide = base + "/xmltv.php?username=demo&password=demo";
    // Used twice: once to reach the form that adds the playlist, and again afterwards to choose
    // the playlist just added.
    const QString openPlaylists = "key Down\nkey Right\nkey Right\nkey Return\nuntil PlaylistScreen\n";
    // Typed text runs to the end of its script line, so each address needs a line break before the
    // next key. The first state is taken while the form is still open; the Tab and Return after it
    // submit the form.
    const auto run = app.run("until HomeScreen 30\n" + openPlaylists
                                 + "key Right x3\n"
                                   "key Return\n"
                                   "type Mine\n"
                                   "key Tab\n"
                                   "type "
                                 + playlist + "\nkey Tab\ntype " + guide
                                 + "\n"
                                   "state\n"
                                   "key Tab\n"
                                   "key Return\n"
                                   "until HomeScreen 40\n"
                                 + openPlaylists
                                 + "key Right\n"
                                   "key Return\n"
                                   "key Return\n"
                                   "until HomeScreen 30\n"
                                   "wait 2\n"
                                   "press Live TV\n"
                                   "until ChannelsScreen\n"
                                   "until-playing 20\n"
                                   "state\n",
                             150000);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 2);
    const QJsonObject form = AppJourney::screenOf(run.states[0]).value("form").toObject();
    EXPECT_EQ(form.value("tab").toString(), "M3u");
    EXPECT_EQ(form.value("guideUrl").toString(), guide);
    EXPECT_GT(AppJourney::screenOf(run.states[1]).value("programmes").toInt(), 0) << "the typed guide's programmes";
    // The paths are gathered first so that a failure prints every request the provider saw.
    QStringList paths;
    for (const QJsonValue &request : app.provider().requests())
        paths << request.toObject().value("path").toString();
    EXPECT_TRUE(paths.contains("/xmltv.php")) << paths.join(" ").toStdString();
}

} // namespace
