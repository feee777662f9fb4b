// The live TV screen without a window, over a scripted engine and a small M3U
// catalogue: the key map of both panes, preview then full screen, the history, the
// channel PIN rule, category moves, channel skips at the ends and number zapping.
#include "ui/fake_players.h"
#include "ui/screens/pin_answer.h"
#include "ui/test_app_shell.h"

#include "blocs/content_bloc.h"
#include "repositories/player_repository.h"
#include "runtime/service_registry.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "support/fake_player_engine.h"
#include "support/stand_in_player.h"
#include "support/static_http_server.h"
#include "ui/desktop/media_session.h"
#include "ui/dialogs/toast_queue.h"
#include "ui/focus/physical_key.h"
#include "ui/navigation/page_table.h"
#include "ui/screens/channels_screen.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Key = PhysicalKey::Key;

// Categories: recent, all, favorites, News, Kids, Adult, Sport (from 3 on, as listed).
const char *const kPlaylist = "#EXTM3U\n"
                              "#EXTINF:-1 tvg-name=\"One\" group-title=\"News\",One\n"
                              "http://127.0.0.1:9/live/1.ts\n"
                              "#EXTINF:-1 tvg-name=\"Two\" group-title=\"Kids\",Two\n"
                              "http://127.0.0.1:9/live/2.ts\n"
                              "#EXTINF:-1 tvg-name=\"xxx Night\" group-title=\"News\",xxx Night\n"
                              "http://127.0.0.1:9/live/3.ts\n"
                              "#EXTINF:-1 tvg-name=\"Late\" group-title=\"Adult\",Late\n"
                              "http://127.0.0.1:9/live/4.ts\n"
                              "#EXTINF:-1 tvg-name=\"Match\" group-title=\"Sport\",Match\n"
                              "http://127.0.0.1:9/live/5.ts\n";

struct ChannelsScreenTest : ::testing::Test {
    MyApp *app = testAppShell();
    FakePlayerEngine *engine = nullptr;
    std::unique_ptr<ChannelsScreen> screen;
    const char *playlist = kPlaylist;
    qsizetype playlistChannels = 5;

    void SetUp() override
    {
        ASSERT_TRUE(app);
        auto &storage = app->services().get<StorageRepository>();
        QCoro::waitFor(storage.initDataStroage(QStringLiteral("channels-test")));
        storage.saveListData(StorageKeys::categoryOrderChannel, {});
        storage.saveListData(StorageKeys::watchedChannels, {});
        app->services().get<PlayerRepository>().setAccount(ProviderAccount{.isM3uPlaylist = true});
        StaticHttpServer server;
        server.set(QStringLiteral("/live.m3u"), {200, playlist, {}});
        storage.saveStringBytes(StorageKeys::savedM3uData, QByteArray());
        app->contentBloc()->loadContents(server.baseUrl() + QStringLiteral("/live.m3u"));
        for (int i = 0; i < 100 && app->contentBloc()->state().channels.size() != playlistChannels; ++i)
            QTest::qWait(20);
        ASSERT_EQ(app->contentBloc()->state().channels.size(), playlistChannels);
        app->setLiveAutoPlay(true);
        useFakePlayers(*app, engine);
        app->router().replaceAll(PageTable::homeScreen);
        app->router().push(PageTable::channelsScreen);
        screen = std::make_unique<ChannelsScreen>(ScreenContext{*app, {}});
    }
    void TearDown() override
    {
        screen.reset();
        if (app->dialogs().pin())
            app->dialogs().pin()->cancel();
        app->contentBloc()->clearSearch(true);
        app->setPlayerFactory({});
        QTest::qWait(20);
    }

    void press(Key key)
    {
        screen->handleKeyboard(key);
        QTest::qWait(5);
    }
    QString current() const { return screen->currentChannel() ? screen->currentChannel()->title : QString(); }
    QStringList history() const
    {
        QStringList ids = app->services().get<StorageRepository>().getWatchedContents(ContentsType::channel);
        ids.removeAll(QString());
        return ids;
    }
};

TEST_F(ChannelsScreenTest, OpensOnAllWithItsFirstChannelInThePreview)
{
    EXPECT_EQ(screen->categoryIndex(), 1);
    EXPECT_EQ(current(), QStringLiteral("One"));
    ASSERT_NE(screen->player(), nullptr);
    EXPECT_TRUE(screen->player()->overlay()->hideControls()) << "the preview";
    EXPECT_EQ(engine->openedMedias.size(), 1);
    EXPECT_TRUE(engine->playing());
}

TEST_F(ChannelsScreenTest, EnterPreviewsThenOpensFullScreenOnTheSameStream)
{
    press(Key::Right); // into the channel pane: the first channel becomes current
    EXPECT_FALSE(screen->categoryPaneActive());
    EXPECT_FALSE(screen->fullScreen());
    press(Key::Down);
    EXPECT_EQ(current(), QStringLiteral("Two"));
    press(Key::Enter);
    EXPECT_TRUE(screen->fullScreen());
    EXPECT_FALSE(screen->player()->overlay()->hideControls());
    EXPECT_EQ(engine->openedMedias.size(), 2) << "full screen keeps the stream";
    EXPECT_EQ(history(), QStringList{screen->currentChannel()->id});

    press(Key::Down); // the full-screen player switches channels, here after the PIN
    ASSERT_NE(app->dialogs().pin(), nullptr) << "an adult title in All asks";
    app->dialogs().pin()->setText(QStringLiteral("7391"));
    app->dialogs().pin()->checkPin();
    EXPECT_EQ(current(), QStringLiteral("xxx Night"));
    EXPECT_EQ(engine->openedMedias.size(), 3);
}

// A switch in full screen opens the stream and changes the channel line; the guide request,
// the list's selection and the history wait for the new channel's first picture, so that they
// do not compete with the stream's opening.
TEST_F(ChannelsScreenTest, AFullScreenSwitchLeavesItsOtherWorkUntilTheFirstPicture)
{
    press(Key::Right);
    press(Key::Enter);
    ASSERT_TRUE(screen->fullScreen());
    ASSERT_EQ(current(), QStringLiteral("One"));
    const QStringList before = history();
    engine->holdFirstFrame = true;

    screen->player()->overlay()->skip(true);
    EXPECT_EQ(current(), QStringLiteral("Two"));
    EXPECT_EQ(engine->openedMedias.last().url, screen->currentChannel()->m3uUrl.toString());
    EXPECT_EQ(screen->channelIndex(), 0) << "the selection waits";
    EXPECT_EQ(history(), before) << "the history waits";

    engine->showFirstFrame();
    QTest::qWait(5);
    EXPECT_EQ(screen->channelIndex(), 1);
    EXPECT_EQ(history().value(0), screen->currentChannel()->id);

    // A key before the picture comes does the waiting work first, so that it reads the
    // selection the switch made: Down from One (not from Two, which the list still shows).
    screen->player()->overlay()->skip(false);
    ASSERT_EQ(current(), QStringLiteral("One"));
    press(Key::Down);
    EXPECT_EQ(app->dialogs().pin(), nullptr);
    EXPECT_EQ(current(), QStringLiteral("Two"));
}

TEST_F(ChannelsScreenTest, TheChannelPinRule)
{
    press(Key::Right);
    press(Key::Down);
    press(Key::Down); // "xxx Night" in "All"
    PinCodeWidget *pin = app->dialogs().pin();
    ASSERT_NE(pin, nullptr);
    pin->setText(QStringLiteral("0000"));
    pin->checkPin();
    EXPECT_EQ(current(), QStringLiteral("Two")) << "a wrong PIN changes nothing";
    pin->cancel();
    EXPECT_EQ(current(), QStringLiteral("Two"));

    press(Key::Down);
    app->dialogs().pin()->setText(QStringLiteral("7391"));
    app->dialogs().pin()->checkPin();
    EXPECT_EQ(current(), QStringLiteral("xxx Night"));
    press(Key::Enter);
    EXPECT_TRUE(history().isEmpty()) << "adult channels stay out of the history";

    // Inside the adult category itself nothing more is asked.
    screen->goBack();
    screen->clickCategory(5);
    ASSERT_NE(app->dialogs().pin(), nullptr) << "entering it asks";
    app->dialogs().pin()->setText(QStringLiteral("7391"));
    app->dialogs().pin()->checkPin();
    screen->clickChannel(0);
    EXPECT_EQ(app->dialogs().pin(), nullptr);
    EXPECT_EQ(current(), QStringLiteral("Late"));
}

TEST_F(ChannelsScreenTest, KeysStopAtTheEnds)
{
    press(Key::Up);
    press(Key::Up);
    EXPECT_EQ(screen->categoryIndex(), 0);
    press(Key::Up);
    EXPECT_EQ(screen->categoryIndex(), 0) << "nothing before the first category";
    screen->clickCategory(6); // Sport: one channel
    press(Key::Right);
    press(Key::Down);
    EXPECT_EQ(current(), QStringLiteral("Match")) << "nothing after the last channel";
    press(Key::Left);
    EXPECT_TRUE(screen->categoryPaneActive());
}

TEST_F(ChannelsScreenTest, ASkipAtTheEndsOfTheListDoesNothing)
{
    screen->clickCategory(4); // Kids: one channel
    press(Key::Right);
    press(Key::Enter);
    ASSERT_TRUE(screen->fullScreen());
    const int opened = int(engine->openedMedias.size());
    screen->player()->overlay()->skip(true);
    screen->player()->overlay()->skip(false);
    EXPECT_EQ(current(), QStringLiteral("Two"));
    EXPECT_EQ(engine->openedMedias.size(), opened);
    MediaSession session(*app);
    EXPECT_FALSE(session.properties().value("CanGoNext").toBool()) << "the desktop is told so";
    EXPECT_FALSE(session.properties().value("CanGoPrevious").toBool());

    screen->player()->overlay()->goBack();
    screen->clickCategory(1); // All: five channels, the second current
    QTest::qWait(20);
    screen->clickChannel(1);
    QTest::qWait(20);
    ASSERT_TRUE(screen->fullScreen());
    session.refresh();
    EXPECT_TRUE(session.properties().value("CanGoNext").toBool());
    EXPECT_TRUE(session.properties().value("CanGoPrevious").toBool());
}

TEST_F(ChannelsScreenTest, DraggingTheFifthCategoryOntoTheFourthSwapsThem)
{
    EXPECT_FALSE(screen->moveCategory(4, 1)) << "virtual categories take no drop";
    ASSERT_TRUE(screen->moveCategory(4, 3));
    const QStringList stored = app->services().get<StorageRepository>().getListData(StorageKeys::categoryOrderChannel);
    ASSERT_EQ(stored.size(), 7);
    EXPECT_EQ(stored.mid(3, 2), (QStringList{"Kids", "News"}));
    EXPECT_EQ(screen->categoryIndex(), 3);
    EXPECT_EQ(screen->lists().categories.value(3)->title, QStringLiteral("Kids"));
}

TEST_F(ChannelsScreenTest, NumberZapping)
{
    const struct {
        const char *name;
        QList<Key> keys;
        bool waitForIt;
        const char *current;
    } cases[] = {
        {"2 after the pause", {Key::Digit2}, true, "Two"},
        {"5 at once on Enter", {Key::Digit5, Key::Enter}, false, "Match"},
        {"past the end does nothing", {Key::Digit9}, true, "Match"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (Key key : c.keys)
            press(key);
        if (c.waitForIt)
            QTest::qWait(NumberEntry::kCommitMs + 200);
        EXPECT_EQ(current(), QString::fromLatin1(c.current));
    }
}

} // namespace

namespace {

TEST_F(ChannelsScreenTest, ArrowRightReachesThePaneButtonsAndTheGuidePausesThePreview)
{
    press(Key::Right);
    press(Key::Right);
    EXPECT_EQ(screen->paneButton(), ChannelsScreen::FavoriteButton);
    const bool liked = screen->currentChannel()->liked;
    press(Key::Enter);
    QTest::qWait(30);
    EXPECT_NE(screen->currentChannel()->liked, liked) << "Enter pressed the favourite button";
    press(Key::Right);
    EXPECT_EQ(screen->paneButton(), ChannelsScreen::GuideButton);
    press(Key::Enter);
    EXPECT_EQ(app->router().top(), PageTable::catchUpScreen);
    EXPECT_FALSE(engine->playing()) << "the preview pauses";
    app->router().pop();
    EXPECT_TRUE(engine->playing());
    press(Key::Left);
    press(Key::Left);
    EXPECT_EQ(screen->paneButton(), ChannelsScreen::NoButton);
    press(Key::Down);
    EXPECT_EQ(current(), QStringLiteral("Two")) << "back in the channel list";
}

// The button after the guide hands the current channel to the other player, with the
// headers the preview's own engine opened it with.
TEST_F(ChannelsScreenTest, TheOtherPlayerButtonHandsTheCurrentChannelOver)
{
    StandInPlayer mpv(QStringLiteral("mpv"));
    const SearchPathOverride path(mpv.folder(), false);
    app->services().get<StorageRepository>().saveCoreData(StorageKeys::externalPlayer, QString());
    press(Key::Right);
    for (int i = 0; i < 3; ++i)
        press(Key::Right);
    EXPECT_EQ(screen->paneButton(), ChannelsScreen::OtherPlayerButton);
    press(Key::Enter);
    const MediaItem opened = engine->openedMedias.last();
    EXPECT_EQ(opened.url, "http://127.0.0.1:9/live/1.ts");
    EXPECT_EQ(mpv.argumentLine(5000),
              StandInPlayer::lineOf({"--force-media-title=One",
                                     "--user-agent=" + opened.httpHeaders.value("http-user-agent"), "--", opened.url}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->dialogs().toasts()->current() == "Opened in mpv"; }, 3500));
    EXPECT_EQ(app->router().top(), PageTable::channelsScreen);
    EXPECT_TRUE(engine->playing()) << "the preview plays on";
    press(Key::Right);
    EXPECT_EQ(screen->paneButton(), ChannelsScreen::SettingsButton);
}

} // namespace

namespace {

// "All" begins with an adult channel: Late (in the category Adult), then One, then
// xxx Night (adult by its title), then Two.
const char *const kAdultFirst = "#EXTM3U\n"
                                "#EXTINF:-1 tvg-name=\"Late\" group-title=\"Adult\",Late\n"
                                "http://127.0.0.1:9/live/4.ts\n"
                                "#EXTINF:-1 tvg-name=\"One\" group-title=\"News\",One\n"
                                "http://127.0.0.1:9/live/1.ts\n"
                                "#EXTINF:-1 tvg-name=\"xxx Night\" group-title=\"News\",xxx Night\n"
                                "http://127.0.0.1:9/live/3.ts\n"
                                "#EXTINF:-1 tvg-name=\"Two\" group-title=\"Kids\",Two\n"
                                "http://127.0.0.1:9/live/2.ts\n";

struct AdultFirstChannelsTest : ChannelsScreenTest {
    AdultFirstChannelsTest()
    {
        playlist = kAdultFirst;
        playlistChannels = 4;
    }
    int opened() const { return engine ? int(engine->openedMedias.size()) : 0; }
    bool answerPin(const char *pin) { return ::answerPin(app->dialogs(), pin); }
};

// Every way a channel becomes current or plays, onto an adult one: the PIN comes
// first, and until it is right no stream opens and nothing enters the history.
TEST_F(AdultFirstChannelsTest, EveryPathToAnAdultChannelAsksFirst)
{
    using Step = std::function<void(AdultFirstChannelsTest &)>;
    const Step previewOne = [](AdultFirstChannelsTest &t) { t.screen->clickChannel(1); };
    const Step fullScreenOnOne = [](AdultFirstChannelsTest &t) {
        t.screen->clickChannel(1);
        t.screen->clickChannel(1); // full screen
    };
    const Step reopen = [](AdultFirstChannelsTest &t) {
        t.screen.reset();
        t.screen = std::make_unique<ChannelsScreen>(ScreenContext{*t.app, {}});
    };
    const struct {
        const char *name;
        Step before; // from a screen opened with its PIN cancelled
        Step act;
        const char *current; // after the right PIN
    } cases[] = {
        {"the screen opening", {}, reopen, "Late"},
        {"Arrow Right from the categories", {}, [](auto &t) { t.press(Key::Right); }, "Late"},
        {"a click", {}, [](auto &t) { t.screen->clickChannel(2); }, "xxx Night"},
        {"Arrow Down", previewOne, [](auto &t) { t.press(Key::Down); }, "xxx Night"},
        {"Arrow Up", previewOne, [](auto &t) { t.press(Key::Up); }, "Late"},
        {"a number",
         {},
         [](auto &t) {
             t.press(Key::Digit1);
             t.press(Key::Enter);
         },
         "Late"},
        {"the player's skip", fullScreenOnOne, [](auto &t) { t.screen->player()->overlay()->skip(false); }, "Late"},
        {"the previous media key", fullScreenOnOne, [](auto &t) { t.press(Key::MediaPrevious); }, "Late"},
        {"the desktop's previous", fullScreenOnOne, [](auto &t) { MediaSession(*t.app).previous(); }, "Late"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        screen.reset();
        app->contentBloc()->clearSearch(true);
        QTest::qWait(20);
        screen = std::make_unique<ChannelsScreen>(ScreenContext{*app, {}});
        ASSERT_NE(app->dialogs().pin(), nullptr) << "the first channel of All is adult";
        app->dialogs().pin()->cancel();
        EXPECT_EQ(screen->currentChannel(), nullptr) << "a cancelled PIN leaves nothing playing";
        EXPECT_EQ(opened(), 0);
        if (c.before)
            c.before(*this);
        c.act(*this);
        const int before = opened();
        const QString current = this->current();
        const QStringList history = this->history();
        ASSERT_TRUE(answerPin("0000"));
        EXPECT_EQ(opened(), before) << "no stream before the PIN";
        ASSERT_NE(app->dialogs().pin(), nullptr) << "a wrong PIN keeps asking";
        app->dialogs().pin()->cancel();
        EXPECT_EQ(opened(), before);
        EXPECT_EQ(this->current(), current);

        c.act(*this);
        ASSERT_TRUE(answerPin("7391"));
        EXPECT_EQ(this->current(), QString::fromLatin1(c.current));
        EXPECT_EQ(opened(), before + 1);
        EXPECT_EQ(this->history(), history) << "adult channels never enter the history";
    }
}

TEST_F(ChannelsScreenTest, TheFirstClickOnThePreviewedChannelOpensItFullScreen)
{
    ASSERT_EQ(current(), QStringLiteral("One"));
    screen->clickChannel(0);
    EXPECT_TRUE(screen->fullScreen()) << "one click on the channel the preview shows";
    EXPECT_EQ(engine->openedMedias.size(), 1) << "on the same stream";
}

} // namespace

namespace {

// Watching a channel again in "Recently Viewed" moves it to the front; the selection
// moves with it, so the list shows where the channel playing is.
TEST_F(ChannelsScreenTest, InRecentlyViewedTheSelectionFollowsTheChannelToTheFront)
{
    for (int index : {0, 1}) { // One, then Two, each opened full screen
        screen->clickChannel(index);
        screen->clickChannel(index);
        ASSERT_TRUE(screen->fullScreen());
        screen->goBack();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return history().size() == 2; }, 2000));
    screen->clickCategory(0);
    ASSERT_EQ(screen->lists().channels.value(1)->title, QStringLiteral("One"));
    screen->clickChannel(1);
    screen->clickChannel(1); // full screen: One is watched again
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->lists().channels.value(0)->title == u"One"; }, 2000));
    EXPECT_EQ(screen->channelIndex(), 0);
    EXPECT_EQ(current(), QStringLiteral("One"));
}

} // namespace

namespace {

// The search box by keys: Up above the top row of a list takes the keys there, Down
// (or Enter) leaves into the results, Escape back to the lists without leaving Live TV.
TEST_F(ChannelsScreenTest, TheSearchBoxIsReachedAndLeftByKeys)
{
    QSignalSpy toSearch(screen.get(), &ChannelsScreen::searchFocusRequested);
    QSignalSpy toLists(screen.get(), &ChannelsScreen::listsFocusRequested);
    press(Key::Up); // "All" to "Recently Viewed"
    press(Key::Down);
    ASSERT_EQ(screen->categoryIndex(), 1);
    press(Key::Up);
    press(Key::Up);
    EXPECT_TRUE(screen->inSearch()) << "above the first category";
    EXPECT_EQ(toSearch.size(), 1);

    screen->leaveSearch(false); // Escape in the box
    EXPECT_FALSE(screen->inSearch());
    EXPECT_EQ(toLists.size(), 1);
    EXPECT_EQ(app->router().top(), PageTable::channelsScreen) << "still in Live TV";

    screen->clickCategory(1);
    press(Key::Right);
    press(Key::Up);
    EXPECT_TRUE(screen->inSearch()) << "above the first channel";
    app->contentBloc()->searchTitle(QStringLiteral("two"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->lists().channels.size() == 1; }, 2000));
    screen->leaveSearch(true); // Down in the box
    EXPECT_FALSE(screen->categoryPaneActive());
    EXPECT_EQ(current(), QStringLiteral("Two")) << "the first result";
    EXPECT_FALSE(screen->fullScreen());
}

} // namespace

// A channel played from elsewhere (the guide, a reminder): full screen at once in its
// category, the PIN first where live TV asks it, the history as for Enter, and its way
// back leaves the page.
TEST_F(ChannelsScreenTest, AChannelPlayedByItsIdOpensFullScreenAndItsBackLeaves)
{
    screen.reset();
    const auto idOf = [this](const char *title) {
        for (const ChannelModelPtr &channel : app->contentBloc()->state().channels) {
            if (channel->title == QLatin1String(title))
                return channel->id;
        }
        return QString();
    };
    const struct {
        const char *title;
        int categoryIndex;
        bool categoryOpen;
        bool asksPin;
        bool inHistory;
    } cases[] = {
        {"Match", 6, false, false, true}, // in its own category
        {"Two", ChannelsScreen::kAllCategory, false, false, true},
        {"xxx Night", 3, false, true, false}, // adult by title in News
        {"Late", 5, true, false, false},      // the adult category, already entered with the PIN
        {"Late", 5, false, true, false},
    };
    for (const auto &c : cases) {
        app->services().get<StorageRepository>().saveListData(StorageKeys::watchedChannels, {});
        app->router().replaceAll(PageTable::homeScreen);
        ChannelsScreen::playFullScreen(*app, idOf(c.title), c.categoryIndex, c.categoryOpen);
        ASSERT_EQ(app->router().top(), PageTable::channelsScreen);
        screen = std::make_unique<ChannelsScreen>(ScreenContext{*app, app->router().topArguments()});
        EXPECT_EQ(app->dialogs().pin() != nullptr, c.asksPin) << c.title;
        if (c.asksPin) {
            EXPECT_TRUE(engine->openedMedias.isEmpty()) << "nothing plays before the PIN: " << c.title;
            EXPECT_TRUE(answerPin(app->dialogs(), "7391"));
        }
        EXPECT_TRUE(screen->fullScreen()) << c.title;
        EXPECT_EQ(current(), QString::fromLatin1(c.title));
        EXPECT_EQ(engine->openedMedias.size(), 1) << "one stream, the asked one: " << c.title;
        EXPECT_EQ(history(), c.inHistory ? QStringList{idOf(c.title)} : QStringList()) << c.title;
        screen->player()->overlay()->goBack();
        QTest::qWait(5);
        EXPECT_EQ(app->router().stack(), QStringList{PageTable::homeScreen}) << c.title;
        screen.reset();
    }
}
