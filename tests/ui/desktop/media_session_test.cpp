// What the desktop's media controls see of the player in front of the user and what
// they ask of it, without the bus: real overlays over scripted engines and owners.
// The player shown and Stopped without one, play and pause (and their media keys),
// seeking only where the item has a length, skips only where the owner has somewhere
// to go, the volume's scale and the metadata of each kind of item.
#include "ui/player_test_catalogue.h"
#include "ui/test_app_shell.h"

#include "blocs/content_bloc.h"
#include "support/fake_player_engine.h"
#include "ui/desktop/media_session.h"
#include "ui/focus/physical_key.h"
#include "ui/player/player_overlay.h"

#include <QDBusObjectPath>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace {

using Key = PhysicalKey::Key;

// A decoded title as the guide keeps it.
ProgramModelPtr programme(qint64 start, qint64 stop, const char *title)
{
    auto entry = std::make_shared<ProgramModel>();
    entry->startTimestamp = QString::number(start);
    entry->stopTimestamp = QString::number(stop);
    // The guide keeps titles in Base64, so the readable title has to be encoded here.
    entry->title = QString::fromLatin1(QByteArray(title).toBase64());
    entry->hasArchive = true;
    return entry;
}

// The tests place real overlays over one scripted engine and read the session's properties as the
// desktop would. The engine and the lists belong to the fixture, so they outlive the overlays and
// sessions made in a test body.
struct MediaSessionTest : ::testing::Test {
    MyApp *app = testAppShell();
    FakePlayerEngine engine;
    // One entry for each skip the owner was asked for: true is next, false is previous.
    QList<bool> skips;
    // Counts how often the player asked its owner to leave.
    int backs = 0;
    // What the owner says a skip finds: next, previous.
    bool nextThere = true;
    bool previousThere = true;

    // A failed assertion here keeps the test body from running, so the tests use app without
    // checking it.
    void SetUp() override { ASSERT_TRUE(app); }

    PlayerOverlayOwner owner()
    {
        PlayerOverlayOwner owner;
        owner.onBack = [this] { ++backs; };
        owner.onSkip = [this](bool next) { skips << next; };
        // Reads the flags at each call, so a test can change them while the overlay is already
        // there.
        owner.canSkip = [this](bool next) { return next ? nextThere : previousThere; };
        return owner;
    }

    std::unique_ptr<PlayerOverlay> overlay(PlayerOverlayContent content, bool preview = false)
    {
        return std::make_unique<PlayerOverlay>(*app, engine, std::move(content), owner(), preview);
    }
    std::unique_ptr<PlayerOverlay> movieOverlay(const QString &id = QStringLiteral("m1"))
    {
        auto movie = std::make_shared<ContentModel>();
        movie->id = id;
        movie->title = QStringLiteral("Film ") + id;
        movie->icon = Utf8Text(QStringLiteral("http://127.0.0.1:9/poster/%1.jpg").arg(id));
        // The three pointers are the film, the episode and the channel; the type says which of
        // them counts.
        return overlay({ContentsType::movie, movie, nullptr, nullptr});
    }
    std::unique_ptr<PlayerOverlay> channelOverlay(bool preview = false)
    {
        auto channel = std::make_shared<ChannelModel>();
        channel->id = QStringLiteral("c1");
        channel->title = QStringLiteral("News One");
        return overlay({ContentsType::channel, nullptr, nullptr, channel}, preview);
    }

    static QString status(const MediaSession &session)
    {
        return session.properties().value(QStringLiteral("PlaybackStatus")).toString();
    }
    // A property that is missing reads as false, so a check for false does not prove that the
    // property is there.
    static bool flag(const MediaSession &session, const char *name)
    {
        return session.properties().value(QLatin1String(name)).toBool();
    }
    // Without metadata this is an empty map, which is what a stopped session must show.
    static QVariantMap metadata(const MediaSession &session)
    {
        return session.properties().value(QStringLiteral("Metadata")).toMap();
    }
};

TEST_F(MediaSessionTest, FollowsThePlayerInFrontAndIsStoppedWithoutOne)
{
    MediaSession session(*app);
    QSignalSpy changes(&session, &MediaSession::propertiesChanged);
    // The full picture of a session without a player, used at the start, beside a preview and
    // after the last player has gone.
    const auto stopped = [&session] {
        EXPECT_EQ(status(session), MediaSession::kStopped);
        for (const char *can : {"CanPlay", "CanPause", "CanSeek", "CanGoNext", "CanGoPrevious"})
            EXPECT_FALSE(flag(session, can)) << can;
        EXPECT_TRUE(metadata(session).isEmpty());
    };
    stopped();

    auto preview = channelOverlay(true);
    // Makes the session look again, so that the preview is really passed over and not just
    // unnoticed.
    session.refresh();
    stopped();
    EXPECT_EQ(changes.size(), 0) << "a preview is no player in front of the user";

    // No refresh from here on: the session must notice by itself when a player opens or closes.
    auto first = movieOverlay(QStringLiteral("m1"));
    EXPECT_EQ(status(session), MediaSession::kPlaying);
    EXPECT_TRUE(flag(session, "CanPlay"));
    EXPECT_TRUE(flag(session, "CanPause"));
    EXPECT_EQ(metadata(session).value("xesam:title").toString(), QStringLiteral("Film m1"));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.last().at(0).toMap().value("PlaybackStatus").toString(), MediaSession::kPlaying);

    auto second = movieOverlay(QStringLiteral("m2"));
    EXPECT_EQ(metadata(session).value("xesam:title").toString(), QStringLiteral("Film m2")) << "the newest";
    ASSERT_EQ(changes.size(), 2);
    // Both films are playing, so the status and the abilities stay the same and are not sent
    // again.
    EXPECT_EQ(changes.last().at(0).toMap().keys(), QStringList{"Metadata"}) << "only what changed";
    second.reset();
    EXPECT_EQ(metadata(session).value("xesam:title").toString(), QStringLiteral("Film m1")) << "back to the one before";

    // The preview still exists at this point and must not step in for the closed player.
    first.reset();
    stopped();
    const QVariantMap last = changes.last().at(0).toMap();
    EXPECT_EQ(last.value("PlaybackStatus").toString(), MediaSession::kStopped);
    EXPECT_FALSE(last.value("CanPlay").toBool());
}

TEST_F(MediaSessionTest, PlayAndPauseFromTheDesktopAndFromTheMediaKeys)
{
    using Act = std::function<void(MediaSession &, PlayerOverlay &)>;
    const Act playPause = [](MediaSession &session, PlayerOverlay &) { session.playPause(); };
    const Act play = [](MediaSession &session, PlayerOverlay &) { session.play(); };
    const Act pause = [](MediaSession &session, PlayerOverlay &) { session.pause(); };
    // Makes an action out of a key. The key is captured by value because the action outlives the
    // call that made it.
    const auto key = [](Key key) { return [key](MediaSession &, PlayerOverlay &bar) { bar.handleKeyboard(key); }; };
    // engineCalls counts play and pause calls together. Asking for the state that already holds
    // must cost none, so "Play while playing" has 0 while "PlayPause while playing" has 1.
    const struct {
        const char *name;
        bool pausedBefore;
        Act act;
        bool pausedAfter;
        int engineCalls;
    } cases[] = {
        {"PlayPause while playing", false, playPause, true, 1},
        {"PlayPause while paused", true, playPause, false, 1},
        {"Play while playing", false, play, false, 0},
        {"Play while paused", true, play, false, 1},
        {"Pause while playing", false, pause, true, 1},
        {"Pause while paused", true, pause, true, 0},
        {"the play/pause key", false, key(Key::MediaPlayPause), true, 1},
        {"the play key while playing", false, key(Key::MediaPlay), false, 0},
        {"the play key while paused", true, key(Key::MediaPlay), false, 1},
        {"the pause key while playing", false, key(Key::MediaPause), true, 1},
        {"the pause key while paused", true, key(Key::MediaPause), true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The engine is shared by all the cases, so the state left by the one before has to be
        // undone.
        engine.playingValue = true;
        auto bar = movieOverlay();
        MediaSession session(*app);
        if (c.pausedBefore)
            bar->playPause();
        session.refresh();
        EXPECT_EQ(status(session), c.pausedBefore ? MediaSession::kPaused : MediaSession::kPlaying);
        // Taken after the pause that prepares the case, so that only the calls of the action
        // itself are counted.
        const int calls = engine.playCalls + engine.pauseCalls;
        c.act(session, *bar);
        session.refresh();
        EXPECT_EQ(bar->paused(), c.pausedAfter);
        EXPECT_EQ(status(session), c.pausedAfter ? MediaSession::kPaused : MediaSession::kPlaying);
        EXPECT_EQ(engine.playCalls + engine.pauseCalls - calls, c.engineCalls);
    }
}

TEST_F(MediaSessionTest, SeeksOnlyWithinAnItemThatHasALength)
{
    // The engine does report a length and a position here, so it is the kind of item that forbids
    // seeking.
    engine.durationValue = 100s;
    engine.positionValue = 50s;
    auto live = channelOverlay();
    MediaSession session(*app);
    EXPECT_FALSE(flag(session, "CanSeek")) << "a live channel does not seek";
    // The session counts in microseconds: 10'000'000 is 10 s.
    session.seek(10'000'000);
    EXPECT_TRUE(engine.seeks.isEmpty());
    live.reset();

    engine.durationValue = 0s;
    auto bar = movieOverlay();
    EXPECT_FALSE(flag(session, "CanSeek")) << "not before the stream has a length";
    // The length becomes known only after the player has opened, as with a stream that is still
    // loading.
    engine.setDurationState(100s);
    session.refresh();
    ASSERT_TRUE(flag(session, "CanSeek"));
    EXPECT_EQ(metadata(session).value("mpris:length").toLongLong(), 100'000'000);

    QSignalSpy seeked(&session, &MediaSession::seeked);
    // Relative to the position: 50 s + 20 s = 70 s.
    session.seek(20'000'000);
    ASSERT_EQ(engine.seeks.size(), 1);
    EXPECT_EQ(engine.seeks.last(), 70s);
    ASSERT_EQ(seeked.size(), 1) << "the desktop hears of the jump";
    EXPECT_EQ(seeked.last().at(0).toLongLong(), 70'000'000);
    EXPECT_EQ(session.positionUs(), 70'000'000);
    // From 70 s back by 90 s would be -20 s, which is held at 0.
    session.seek(-90'000'000);
    EXPECT_EQ(engine.seeks.last(), 0s) << "not before the start";

    // An absolute position is taken only together with the id of the item it was meant for.
    const QDBusObjectPath track = metadata(session).value("mpris:trackid").value<QDBusObjectPath>();
    session.setPosition(track, 30'000'000);
    EXPECT_EQ(engine.seeks.last(), 30s);
    session.setPosition(QDBusObjectPath("/org/norvel/iptv/track/movie/other"), 40'000'000);
    session.setPosition(track, 101'000'000);
    // Still the three seeks to 70, 0 and 30 s: the first call names another track, the second asks
    // for 101 s of 100.
    EXPECT_EQ(engine.seeks.size(), 3) << "another item's position, or one past the end, is not taken";

    bar->seekForward();
    EXPECT_EQ(seeked.size(), 4) << "the player's own seeks are told too";

    // The player's own step went from 30 s to 40 s, so 80 s more would be 120 s, beyond the length
    // of 100 s.
    session.seek(80'000'000);
    EXPECT_EQ(skips, QList<bool>{true}) << "past the end: the next item";
    EXPECT_EQ(engine.seeks.size(), 4) << "the player's own 10 s on, and no more";
}

TEST_F(MediaSessionTest, SkipsOnlyWhereTheOwnerHasSomewhereToGo)
{
    nextThere = true;
    previousThere = false;
    auto bar = movieOverlay();
    MediaSession session(*app);
    EXPECT_TRUE(flag(session, "CanGoNext"));
    EXPECT_FALSE(flag(session, "CanGoPrevious"));
    // Backwards is refused on both ways in, the desktop's call and the media key.
    session.previous();
    bar->handleKeyboard(Key::MediaPrevious);
    EXPECT_TRUE(skips.isEmpty());
    session.next();
    bar->handleKeyboard(Key::MediaNext);
    EXPECT_EQ(skips, (QList<bool>{true, true}));

    // At the end of the list now: the properties say so within the second.
    QSignalSpy changes(&session, &MediaSession::propertiesChanged);
    // Nothing tells the session of this change, so it has to find out by itself within the wait.
    nextThere = false;
    ASSERT_TRUE(changes.wait(1500));
    // The default is true, so a change that leaves CanGoNext out fails as well.
    EXPECT_FALSE(changes.last().at(0).toMap().value("CanGoNext", true).toBool());
    session.next();
    EXPECT_EQ(skips.size(), 2);

    // A player without skips at all.
    PlayerOverlayOwner none;
    // The newer player is the one in front, so its owner without callbacks decides, although the
    // first overlay is still open.
    PlayerOverlay lone(*app, engine, {ContentsType::movie, std::make_shared<ContentModel>(), nullptr, nullptr}, none);
    session.refresh();
    EXPECT_FALSE(flag(session, "CanGoNext"));
    EXPECT_FALSE(flag(session, "CanGoPrevious"));
}

TEST_F(MediaSessionTest, StopLeavesThePlayerWithoutTheQuestion)
{
    // Other is no key press here: it stands for the desktop's own stop call, so both ways to stop
    // run through the same checks.
    for (const Key keyOrNot : {Key::Other, Key::MediaStop}) {
        auto bar = movieOverlay();
        MediaSession session(*app);
        const int before = backs;
        if (keyOrNot == Key::MediaStop)
            bar->handleKeyboard(Key::MediaStop);
        else
            session.stop();
        EXPECT_EQ(backs, before + 1);
        // No yes/no dialog may be open: the player leaves at once.
        EXPECT_EQ(app->dialogs().yesNo(), nullptr) << "stopping is what the question asks";
    }
}

TEST_F(MediaSessionTest, VolumeIsTheShareOfTheUsualLevel)
{
    auto bar = movieOverlay();
    MediaSession session(*app);
    // The engine counts in percent and the desktop in shares of the usual level, so 150 is 1.5.
    engine.volumeValue = 150;
    session.refresh();
    EXPECT_DOUBLE_EQ(session.properties().value("Volume").toDouble(), 1.5);
    // Requests are held between 0 and 200 percent: 3.0 gives 200 and -1.0 gives 0.
    const struct {
        double asked;
        double level;
    } cases[] = {{0.5, 50}, {1.0, 100}, {2.0, 200}, {3.0, 200}, {-1.0, 0}};
    for (const auto &c : cases) {
        session.setVolume(c.asked);
        EXPECT_DOUBLE_EQ(engine.volumes.last(), c.level) << c.asked;
    }
}

TEST_F(MediaSessionTest, TheMetadataOfEachKindOfItem)
{
    // The catalogue supplies the series that the episode below belongs to.
    ASSERT_TRUE(PlayerTestCatalogue::load(*app));
    // value(0) gives a null pointer for an empty list, which the next line catches. The series is
    // changed in place, so the app sees the new title and cover.
    const ContentModelPtr saga = app->contentBloc()->state().series.value(0);
    ASSERT_TRUE(saga);
    saga->title = QStringLiteral("Saga");
    saga->icon = Utf8Text(QStringLiteral("http://127.0.0.1:9/covers/saga.jpg"));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    auto channel = std::make_shared<ChannelModel>();
    // A slash, a space and an accented letter, none of which may stand as they are in an element
    // of a bus path.
    channel->id = QStringLiteral("news/1 é");
    channel->title = QStringLiteral("News One");
    channel->icon = Utf8Text(QStringLiteral("http://127.0.0.1:9/logos/news.png"));
    // The first programme runs from ten minutes ago to ten minutes ahead, so it is the one on air;
    // the second has not begun.
    channel->programs = {programme(now - 600, now + 600, "Evening News"), programme(now + 600, now + 1200, "Weather")};
    // Catch-up takes its title from the programme selected in the bloc, not from the channel's own
    // list.
    app->contentBloc()->updatePrograms({programme(now - 7200, now - 3600, "Morning Show")});
    app->contentBloc()->selectProgram(0);
    // Lets the event loop run, so that the selection can take effect before the metadata is read.
    QTest::qWait(40);
    auto episode = std::make_shared<EpisodModel>();
    episode->id = QStringLiteral("e7");
    episode->seriesId = saga->id;
    episode->title = QStringLiteral("The Return");
    auto movie = std::make_shared<ContentModel>();
    movie->id = QStringLiteral("m9");
    movie->title = QStringLiteral("Film Nine");
    movie->icon = Utf8Text(QStringLiteral("http://127.0.0.1:9/posters/9.jpg"));

    // A live channel puts the programme on air in the artist field, while catch-up has the
    // programme as title and the channel as album and artist.
    const struct {
        const char *name;
        PlayerOverlayContent content;
        const char *title;
        const char *album;  // "" for none
        const char *artist; // "" for none
        const char *art;
        const char *trackPrefix;
        bool hasLength;
    } cases[] = {
        {"movie",
         {ContentsType::movie, movie, nullptr, nullptr},
         "Film Nine",
         "",
         "",
         "http://127.0.0.1:9/posters/9.jpg",
         "/org/norvel/iptv/track/movie/",
         true},
        {"episode: the series' cover stands in for its own still",
         {ContentsType::episod, nullptr, episode, nullptr},
         "The Return",
         "Saga",
         "Saga",
         "http://127.0.0.1:9/covers/saga.jpg",
         "/org/norvel/iptv/track/episode/",
         true},
        {"live: the programme on air",
         {ContentsType::channel, nullptr, nullptr, channel},
         "News One",
         "",
         "Evening News",
         "http://127.0.0.1:9/logos/news.png",
         "/org/norvel/iptv/track/channel/",
         false},
        {"catch-up: the chosen programme",
         {ContentsType::program, nullptr, nullptr, channel},
         "Morning Show",
         "News One",
         "News One",
         "http://127.0.0.1:9/logos/news.png",
         "/org/norvel/iptv/track/programme/",
         true},
    };
    engine.durationValue = 42s;
    // One session serves all the cases, so it has to follow each new player and drop the one
    // before.
    MediaSession session(*app);
    QSet<QString> tracks;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = overlay(c.content);
        const QVariantMap data = metadata(session);
        EXPECT_EQ(data.value("xesam:title").toString(), QString::fromUtf8(c.title));
        EXPECT_EQ(data.value("xesam:album").toString(), QString::fromUtf8(c.album));
        // Without an artist the list must be empty, not a list with one empty text.
        EXPECT_EQ(data.value("xesam:artist").toStringList(),
                  *c.artist ? QStringList{QString::fromUtf8(c.artist)} : QStringList());
        EXPECT_EQ(data.value("mpris:artUrl").toString(), QString::fromUtf8(c.art));
        // The engine reports 42 s for the live channel too, yet no length may be shown for it.
        EXPECT_EQ(data.contains("mpris:length"), c.hasLength);
        if (c.hasLength) {
            EXPECT_EQ(data.value("mpris:length").toLongLong(), 42'000'000);
        }
        const QString track = data.value("mpris:trackid").value<QDBusObjectPath>().path();
        EXPECT_TRUE(track.startsWith(QLatin1String(c.trackPrefix))) << track.toStdString();
        // Only letters, digits and _ within an element: the bus refuses anything else.
        EXPECT_TRUE(QRegularExpression("^(/[A-Za-z0-9_]+)+$").match(track).hasMatch()) << track.toStdString();
        tracks.insert(track);
    }
    // A set keeps equal ids once, so four entries mean that no two items share a track id.
    EXPECT_EQ(tracks.size(), 4);
}

} // namespace
