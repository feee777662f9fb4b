// The movie and episode player in the real app, with libmpv, against the stand-in
// provider: playing, seeking, the side panel, episodes one after another, resuming,
// picture in picture, a stalled, a refused and a dead stream.
#include "support/app_journey.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Plays movies and episodes by script and judges playback from the JSON that each state line
// captures: the engine's side through player(), the screen's side through AppJourney::screenOf.
// Ids are read from the provider's own API before a run, so a script can open PlayerScreen
// directly. Clicks and drags are fixed pixels and hold only for the 1280 by 720 window and the
// present layout. Faults are set on the provider before the run they are meant for and apply to
// its movie requests. A state without a player gives an empty object here, whose fields read as 0,
// false or empty text.
QJsonObject player(const QJsonObject &state)
{
    return state.value("player").toObject();
}
// The ids of the provider's first movies, in its order.
QStringList movieIds(AppJourney &app)
{
    QStringList ids;
    // The API sends the ids as JSON numbers, while scripts and stream addresses need them as text.
    for (const QJsonValue &movie : app.provider().get(ProviderFixture::apiPath("get_vod_streams")).json().array())
        ids << QString::number(movie.toObject().value("stream_id").toInteger());
    return ids;
}

// The home screen has to be up before the open command. The text ends with a line break so that
// callers can append their next command directly.
QString openMovie(const QString &id)
{
    return QStringLiteral("until HomeScreen 30\nopen PlayerScreen contentType=movie id=%1\n").arg(id);
}

// GoogleTest builds a new fixture for each test, so faults set on one test's provider don't reach
// another. Four movies cover the stall test, which needs three different ones.
struct PlayerEndToEnd : ::testing::Test {
    AppJourney app{{"--live", "2", "--movies", "4", "--series", "2"}};
};

TEST_F(PlayerEndToEnd, AMoviePlaysSeeksAndTakesTheSidePanelsChoices)
{
    const QStringList ids = movieIds(app);
    ASSERT_FALSE(ids.isEmpty());
    // The side panel comes in from the right edge; its fourth subtitle stop is 44.
    const auto run = app.run(openMovie(ids[0])
                             + "until-playing 20\n"
                               "state\n"
                               "key Right\n"
                               "state\n"
                               "drag 1278 400 900 400\n"
                               "press x2.0\n"
                               "state\n"
                               "drag 1278 400 900 400\n"
                               "click 1084 508\n"
                               "state\n"
                               "key Escape\n"
                               "key Escape\n"
                               "state\n"
                               "key Return\n"
                               "until HomeScreen\n"
                               "open PlayerScreen contentType=movie id="
                             + ids[1] + "\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // In order: playing, after the seek, after the rate change, after the subtitle size, after
    // both Escapes, and the second movie just opened.
    ASSERT_EQ(run.states.size(), 6);
    const QJsonObject playing = player(run.states[0]);
    EXPECT_TRUE(playing.value("playing").toBool());
    EXPECT_NEAR(playing.value("duration").toDouble(), 20, 0.5);
    EXPECT_TRUE(playing.value("url").toString().endsWith("/movie/demo/demo/" + ids[0] + ".mp4")
                || playing.value("url").toString().contains("/movie/demo/demo/" + ids[0] + "."));
    // The position is what had already played plus the jump: from 1.5 s one Right lands at 11.5 s,
    // so 10 is the lower bound.
    EXPECT_GE(player(run.states[1]).value("position").toDouble(), 10) << "Arrow Right seeks 10 s on";
    EXPECT_EQ(player(run.states[2]).value("rate").toDouble(), 2.0);
    // The pixel clicked is a subtitle stop only while the panel is out, so the script drags the
    // panel in again before clicking.
    EXPECT_EQ(AppJourney::screenOf(run.states[3]).value("subtitleSize").toDouble(), 44);
    const QJsonObject question = run.states[4].value("dialog").toObject();
    EXPECT_EQ(question.value("title").toString(), QStringLiteral("Stop Video Playback?"))
        << "Escape closed the panel, then asked";
    // The last state shows a different movie: the subtitle size carries over to it, while the rate
    // of 2.0 ends with the first movie and starts again at 1.0.
    EXPECT_EQ(AppJourney::screenOf(run.states[5]).value("subtitleSize").toDouble(), 44) << "the size was stored";
    EXPECT_EQ(player(run.states[5]).value("rate").toDouble(), 1.0);
}

TEST_F(PlayerEndToEnd, AnEpisodeEndsAndTheNextOneStartsByItself)
{
    const QJsonArray series = app.provider().get(ProviderFixture::apiPath("get_series")).json().array();
    ASSERT_FALSE(series.isEmpty());
    const QString seriesId = QString::number(series[0].toObject().value("series_id").toInteger());
    const QJsonObject info =
        app.provider().get(ProviderFixture::apiPath("get_series_info") + "&series_id=" + seriesId).json().object();
    // Takes the first list in the object's key order. Both ids come from that one list, so the
    // second is the episode that follows the first.
    const QJsonArray first = info.value("episodes").toObject().begin().value().toArray();
    ASSERT_GE(first.size(), 2);
    const QString one = first[0].toObject().value("id").toString();
    const QString two = first[1].toObject().value("id").toString();

    // On the way, the audio button offers the episode's two tracks.
    const auto run =
        app.run("until HomeScreen 30\nopen PlayerScreen contentType=episod id=" + one + " seriesId=" + seriesId
                + "\nuntil-playing 20\nstate\nclick 640 300\npress Audio\nstate\nkey Escape\n"
                  "wait 14\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 3);
    const QJsonObject tracks = run.states[1].value("dialog").toObject();
    EXPECT_EQ(tracks.value("title").toString(), QStringLiteral("Audio Track"));
    EXPECT_TRUE(tracks.value("rows").toVariant().toStringList().contains(QStringLiteral("DEUTSCH")))
        << QJsonDocument(tracks).toJson().toStdString();
    // QJsonValue() is JSON null, and a missing key would compare unequal to it, so a state without
    // a dialog has to report the key with null.
    EXPECT_EQ(run.states[2].value("dialog"), QJsonValue()) << "Escape closed it";
    EXPECT_EQ(AppJourney::screenOf(run.states[0]).value("id").toString(), one);
    // The script only waits between the two states, so 14 s must outlast the rest of the first
    // episode and still fall within the second.
    EXPECT_EQ(AppJourney::screenOf(run.states[2]).value("id").toString(), two) << "it ended and the next one started";
    EXPECT_TRUE(player(run.states[2]).value("url").toString().contains("/series/demo/demo/" + two + "."));
    // One open for each episode: a retry or a third episode would make this more than 2.
    EXPECT_EQ(player(run.states[2]).value("opens").toInt(), 2);
}

TEST_F(PlayerEndToEnd, PictureInPictureIsASmallWindowOnTopInTheStoredCorner)
{
    const QStringList ids = movieIds(app);
    ASSERT_FALSE(ids.isEmpty());
    // The corner is chosen in the side panel before the small window opens. The way back clicks at
    // 100 100 because 640 300, used at full size, lies outside a window of 350 by 220.
    const auto run = app.run(openMovie(ids[0])
                             + "until-playing 20\n"
                               "drag 1278 400 900 400\n"
                               "press Top Left\n"
                               "click 640 300\n"
                               "press Picture in picture\n"
                               "state\n"
                               "click 100 100\n"
                               "press Leave picture in picture\n"
                               "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 2);
    const QJsonObject small = player(run.states[0]).value("window").toObject();
    EXPECT_EQ(small.value("width").toInt(), 350);
    EXPECT_EQ(small.value("height").toInt(), 220);
    // Top Left puts the window at the screen's origin, so both coordinates are exactly 0.
    EXPECT_EQ(small.value("x").toInt(), 0);
    EXPECT_EQ(small.value("y").toInt(), 0);
    EXPECT_TRUE(small.value("stayOnTop").toBool());
    EXPECT_FALSE(AppJourney::screenOf(run.states[0]).value("titleBar").toBool());
    const QJsonObject back = player(run.states[1]).value("window").toObject();
    // Leaving must restore the size as well as drop the on-top flag, and playback goes on
    // throughout.
    EXPECT_EQ(back.value("width").toInt(), 1280);
    EXPECT_EQ(back.value("height").toInt(), 720);
    EXPECT_FALSE(back.value("stayOnTop").toBool());
    EXPECT_TRUE(player(run.states[1]).value("playing").toBool());
}

TEST_F(PlayerEndToEnd, AStallShowsTheSpinnerARefusalIsRetriedAndADeadStreamShowsNoSignal)
{
    const QStringList ids = movieIds(app);
    ASSERT_GE(ids.size(), 3);
    // The stream stops sending after 2 s; the engine waits, then picks up again.
    ASSERT_TRUE(app.provider().setFaults("stall:2@movie*1"));
    // Playback has to start before the stall counts, hence until-playing first. The 5 s wait
    // reaches past the 2 s of sending into the stall; the further 15 s give the engine time to
    // recover.
    auto run = app.run(openMovie(ids[0]) + "until-playing 20\nwait 5\nstate\nwait 15\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 2);
    EXPECT_TRUE(AppJourney::screenOf(run.states[0]).value("spinner").toBool())
        << "stalled: " << QJsonDocument(run.states[0]).toJson().toStdString();
    EXPECT_EQ(player(run.states[0]).value("overlay").toString(), QStringLiteral("buffering"));
    EXPECT_GT(player(run.states[1]).value("position").toDouble(), 3) << "it played on";
    EXPECT_FALSE(AppJourney::screenOf(run.states[1]).value("spinner").toBool());

    // Refused twice: the overlay's retries open it again until it plays.
    ASSERT_TRUE(app.provider().setFaults("503@movie*2"));
    run = app.run(openMovie(ids[1]) + "until-playing 20\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 1);
    // The first open and two retries make 3: the fault refuses two movie requests and the third is
    // served.
    EXPECT_EQ(player(run.states[0]).value("opens").toInt(), 3);
    EXPECT_TRUE(player(run.states[0]).value("playing").toBool());

    // Never there: three retries, then the no-signal picture.
    ASSERT_TRUE(app.provider().setFaults("503@movie"));
    // This movie never plays, so until-playing can't be used; the fixed 6 s have to cover all
    // three retries.
    run = app.run(openMovie(ids[2]) + "wait 6\nstate\n");
    app.provider().setFaults("");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 1);
    EXPECT_EQ(player(run.states[0]).value("overlay").toString(), QStringLiteral("error"));
    EXPECT_TRUE(AppJourney::screenOf(run.states[0]).value("noSignal").toBool());
    // The first open and three retries make 4, after which the player gives up and stays on the
    // error overlay.
    EXPECT_EQ(player(run.states[0]).value("opens").toInt(), 4);
}

} // namespace

namespace {

TEST(PlayerEndToEndLongMovie, LeavingAt600SecondsIsResumedThere)
{
    // Not on the shared fixture, because this provider needs a 700 s movie: the short ones end
    // long before 600 s.
    AppJourney app({"--live", "1", "--movies", "2", "--series", "1", "--movie-seconds", "700"});
    const QStringList ids = movieIds(app);
    ASSERT_FALSE(ids.isEmpty());
    // The seek bar runs from x 81 to 1199 in a 1280-wide window: 600 of 700 s is at 1039.
    const auto run = app.run(openMovie(ids[0])
                             + "until-playing 20\n"
                               "click 640 300\n"
                               "click 1039 585\n"
                               "wait 1\n"
                               "state\n"
                               "key Escape\n"
                               "key Return\n"
                               "until HomeScreen\n"
                               "open PlayerScreen contentType=movie id="
                             + ids[0] + "\nuntil-playing 20\nwait 2.5\nstate\nkey Return\nwait 1\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 3);
    const double left = player(run.states[0]).value("position").toDouble();
    // The bar is 1118 pixels wide for 700 s, about 0.63 s a pixel. The click is 958 pixels in,
    // which is 599.8 s, and the 1 s wait adds to that, so 5 s of tolerance leaves room for
    // seeking.
    EXPECT_NEAR(left, 600, 5);
    EXPECT_NEAR(player(run.states[0]).value("duration").toDouble(), 700, 1);
    // Taken before the script's last Return, so the question is still open; that Return then
    // answers it with Yes.
    const QJsonObject question = run.states[1].value("dialog").toObject();
    EXPECT_EQ(question.value("title").toString(), QStringLiteral("Resume"));
    // 600 s is 10:00. Stopping the pattern after 10:0 accepts 10:00 to 10:09, since playback ran
    // on a little before the movie was left.
    EXPECT_TRUE(question.value("message").toString().contains("\n10:0"))
        << question.value("message").toString().toStdString();
    // The script waits 1 s after answering, hence left + 1: left at 601 s, the movie should now
    // stand between 599 and 605 s. Starting over would give only a few seconds.
    EXPECT_NEAR(player(run.states[2]).value("position").toDouble(), left + 1, 3) << "Yes seeks to where it was left";
}

} // namespace
