// The guide grid in the real app against the stand-in servers, by keys only, on the
// demo Xtream playlist and on the demo M3U playlist: from live TV the letter G opens
// the grid on the current time with its first rows filled; Down twice and Enter plays
// that channel full screen (the provider is asked for its stream); back in the grid a
// future programme gets a reminder; a past programme with archive plays through
// catch-up.
#include "ui/end_to_end/demo_playlist_steps.h"
#include "support/app_journey.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using DemoPlaylistSteps::kConnectM3u;

// Builds the steps both playlists share. The app must already be on the home screen, and
// archiveNumber counts channels from 1. The five state lines are read in this order by
// checkJourney: grid, channel playing, reminder set, past programme focused, catch-up playing.
QString guideJourney(int archiveNumber)
{
    // The row is reached from the first one, so channel 4 needs "key Down x3". Channel 1 is
    // already focused and gets no step, which avoids a count of zero.
    QString downToArchive;
    if (archiveNumber > 1)
        downToArchive = QStringLiteral("key Down x%1\n").arg(archiveNumber - 1);
    // Down twice moves the focus to the third row, and it is still there when Escape returns to
    // the grid. Right then goes to a later programme for the reminder. Home and Up twice undo
    // those moves, so the Downs for the archive channel start from the first row. The state line
    // after Left records the past programme before Enter opens it, so its start can be compared
    // with the player's.
    return QStringLiteral("press Live TV\n"
                          "until ChannelsScreen\n"
                          "until-playing 20\n"
                          "key G\n"
                          "until GuideScreen\n"
                          "until-screen rowsPending=0 30\n"
                          "state\n"
                          "key Down x2\n"
                          "key Return\n"
                          "until ChannelsScreen\n"
                          "until-playing 20\n"
                          "state\n"
                          "key Escape\n"
                          "until GuideScreen\n"
                          "key Right\n"
                          "key Return\n"
                          "wait 1\n"
                          "key Return\n"
                          "state\n"
                          "key Home\n"
                          "key Up x2\n")
           + downToArchive
           + QStringLiteral("key Left\n"
                            "state\n"
                            "key Return\n"
                            "until CatchUpPlayerScreen 5\n"
                            "until-playing 20\n"
                            "state\n");
}

// Searches the provider's whole request log for a part of a path. Callers should include the
// characters around an id: "/7." matches neither 17 nor 70, while a bare 7 would match both.
bool providerAskedFor(AppJourney &app, const QString &pathPart)
{
    for (const QJsonValue &request : app.provider().requests()) {
        if (request.toObject().value("path").toString().contains(pathPart))
            return true;
    }
    return false;
}

// Returns void because the fatal ASSERT macros need it. A failed ASSERT leaves only this function,
// not the test that called it, so the tests call it last.
void checkJourney(AppJourney &app, const AppJourney::Run &run, int archiveNumber)
{
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 5);
    // Read after the journey has ended, so the programme times below are compared with the end of
    // the run and not with the moment each state was taken.
    const qint64 now = QDateTime::currentSecsSinceEpoch();

    const QJsonObject grid = run.states[0].value("guide").toObject();
    EXPECT_EQ(grid.value("firstRow").toInt(), 0);
    // More than two rows, as the journey goes down to the third.
    EXPECT_GT(grid.value("rowsShown").toInt(), 2);
    EXPECT_LE(grid.value("windowStart").toInteger(), now);
    EXPECT_GT(grid.value("windowEnd").toInteger(), now);
    EXPECT_FALSE(grid.value("focusTitle").toString().isEmpty()) << "the first row's programme on air";
    EXPECT_LE(grid.value("focusStart").toInteger(), now);
    EXPECT_GT(grid.value("focusStop").toInteger(), now);

    const QJsonObject played = run.states[1].value("screen").toObject();
    // Two Downs from row 1 give row 3, and the provider counts its channels from 1 as well.
    const QString third = app.provider().liveStreamIdAt(3);
    // By the stream's address: an M3U playlist's channels have ids of their own.
    EXPECT_TRUE(run.states[1].value("player").toObject().value("url").toString().contains("/" + third + "."));
    EXPECT_TRUE(played.value("fullScreen").toBool());
    EXPECT_TRUE(run.states[1].value("player").toObject().value("playing").toBool());
    EXPECT_TRUE(providerAskedFor(app, QStringLiteral("/%1.").arg(third))) << "the provider was asked for it";

    const QJsonObject reminded = run.states[2].value("guide").toObject();
    EXPECT_EQ(reminded.value("reminders").toInt(), 1);
    EXPECT_GT(reminded.value("focusStart").toInteger(), now) << "a programme to come";

    const QJsonObject past = run.states[3].value("guide").toObject();
    EXPECT_LT(past.value("focusStop").toInteger(), now);

    const QJsonObject catchUp = run.states[4].value("screen").toObject();
    EXPECT_EQ(run.states[4].value("top").toObject().value("page").toString(), "CatchUpPlayerScreen");
    // The player reports the start as text and the guide as a number, so the guide's value is
    // converted before they are compared.
    EXPECT_EQ(catchUp.value("programmeStart").toString(), QString::number(past.value("focusStart").toInteger()));
    EXPECT_TRUE(run.states[4].value("player").toObject().value("playing").toBool());
    const QString archived = app.provider().liveStreamIdAt(archiveNumber);
    const QString archiveUrl = run.states[4].value("player").toObject().value("url").toString();
    // The archive address may carry the id in its path, as in "/7.", or in its query, as in
    // "stream=7&". The characters on both sides keep a longer id from matching.
    EXPECT_TRUE(archiveUrl.contains("/" + archived + ".") || archiveUrl.contains("stream=" + archived + "&"))
        << "the focused channel's archive: " << archiveUrl.toStdString();
}

TEST(GuideEndToEnd, OnTheDemoXtreamPlaylist)
{
    AppJourney app({"--live", "12", "--movies", "1", "--series", "1"});
    // The provider tells which channel has an archive for yesterday, so no row is fixed here. The
    // check below stops the test unless the number is at least 1, which guideJourney relies on.
    const int number = app.provider().firstChannelWithYesterdaysArchive();
    ASSERT_GT(number, 0);
    const auto run = app.run("until HomeScreen 30\n" + guideJourney(number), 120000);
    checkJourney(app, run, number);
}

TEST(GuideEndToEnd, OnTheDemoM3uPlaylist)
{
    AppJourney app({"--live", "12", "--movies", "1", "--series", "1"});
    const int number = app.provider().firstChannelWithYesterdaysArchive();
    ASSERT_GT(number, 0);
    // kConnectM3u waits for home itself and ends there again, just where guideJourney starts. The
    // same checks then serve both playlists, because they compare stream ids found in addresses.
    const auto run = app.run(kConnectM3u + guideJourney(number), 120000);
    checkJourney(app, run, number);
}

} // namespace
