// The playlist screen and its form without a window: the tile keys, the refusals
// for demo and protected playlists, deleting the last playlist, Connect, and the
// form's URL, errors and key path.
#include "ui/test_app_shell.h"

#include "blocs/content_bloc.h"
#include "blocs/playlist_bloc.h"
#include "repositories/provider_account.h"
#include "runtime/app_config.h"
#include "session/playlist_session.h"
#include "support/backend_fixture.h"
#include "support/static_http_server.h"
#include "ui/navigation/page_table.h"
#include "ui/screens/edit_playlist_screen.h"
#include "ui/screens/playlist_screen.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Key = PhysicalKey::Key;

// Builds a fresh model on each call, so two playlists with the same id are still different
// objects. The name comes from the id, "own" giving "List own", which the form test expects to
// read back. The default URL points at port 1 on the local machine, so a test that loads it gets a
// refused connection and needs no network.
PlayListModelPtr playlist(const QString &id, bool demo = false, bool isProtected = false,
                          const QString &url = QStringLiteral("http://127.0.0.1:1/list.m3u"))
{
    auto model = std::make_shared<PlayListModel>();
    model->id = id;
    model->name = QStringLiteral("List ") + id;
    model->url = url;
    model->isDemo = demo;
    model->isProtected = isProtected;
    return model;
}

// The screen belongs to the fixture and goes with it, while app is a plain pointer that is not
// deleted here. Blocs, router and dialogs therefore carry their state from one test into the next
// unless a test resets it.
struct PlaylistScreenTest : ::testing::Test {
    MyApp *app = testAppShell();
    std::unique_ptr<PlaylistScreen> screen;

    void SetUp() override
    {
        ASSERT_TRUE(app);
        // Whatever stack an earlier test left, such as the lone splash page after the deletion, is
        // replaced. Each test starts with exactly home and playlist, which the stack comparisons
        // below rely on.
        app->router().replaceAll(PageTable::homeScreen);
        app->router().push(PageTable::playlistScreen);
    }

    // The playlist state holds these, with selectedId selected; then a fresh screen.
    void show(const QList<PlayListModelPtr> &playlists, const QString &selectedId = QString())
    {
        app->playListBloc()->updatePlayLists(playlists);
        app->playListBloc()->selectPlayList(selectedId);
        // The bloc applies its events from the event loop, so the state is polled until both the
        // list and the selection have arrived. A failed ASSERT here returns only from show(), not
        // from the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const PlayListState &state = app->playListBloc()->state();
            return state.playlists == playlists && state.selectedPlaylistId == selectedId;
        }));
        screen = std::make_unique<PlaylistScreen>(ScreenContext{*app, {}});
    }

    void waitForToast(const QString &text)
    {
        // Only the latest toast is compared. A timeout is a non-fatal failure, so the remaining
        // cases of a table still run, and the message is built after the wait and names the toast
        // that was there at the end.
        EXPECT_TRUE(QTest::qWaitFor([&] { return app->dialogs().toasts()->lastShown() == text; }, 5000))
            << "toast " << text.toStdString() << ", last " << app->dialogs().toasts()->lastShown().toStdString();
    }
};

TEST_F(PlaylistScreenTest, KeysMoveThroughTheTilesAndTheAddTile)
{
    // Four playlists: tiles 0..3 and the add tile 4, three to a row.
    show({playlist("a"), playlist("b"), playlist("c"), playlist("d")});
    // A from of -1 means no tile is selected. Down adds three: from 1 it reaches 4, from -1 it
    // reaches 2, and from 2 it would be 5, past the add tile, so the selection stays. Right and
    // Tab stop at the last tile, and Up and Left never wrap.
    const struct {
        int from;
        Key key;
        int to;
    } cases[] = {
        {-1, Key::Right, 0}, {-1, Key::Tab, 0},  {-1, Key::Down, 2}, {-1, Key::Up, -1}, {-1, Key::Left, -1},
        {1, Key::Down, 4},   {2, Key::Down, 2},  {0, Key::Down, 3},  {4, Key::Up, 1},   {0, Key::Up, 0},
        {3, Key::Right, 4},  {4, Key::Right, 4}, {4, Key::Tab, 4},   {0, Key::Left, 0}, {3, Key::Left, 2},
    };
    for (const auto &c : cases) {
        // A new screen has nothing selected, so no case inherits the selection of the one before
        // it. Hovering then stands in for reaching the starting tile.
        screen = std::make_unique<PlaylistScreen>(ScreenContext{*app, {}});
        if (c.from >= 0)
            screen->hoverTile(c.from);
        // The spy has to exist before the key is handled, or an early request would be missed.
        QSignalSpy focused(screen.get(), &PlaylistScreen::focusRequested);
        screen->handleKeyboard(c.key);
        EXPECT_EQ(screen->selected(), c.to) << "from " << c.from << " key " << c.key;
        if (c.to != c.from) {
            // wait() counts only signals that arrive while it runs, so this also proves that the
            // focus request comes from the event loop, after handleKeyboard() has returned. The
            // last request is the one compared.
            EXPECT_TRUE(focused.wait(1000) && focused.last().at(0).toInt() == c.to) << "the tile takes the focus";
        }
    }

    // One playlist gives tiles 0 and 1, the second being the add tile. Down from -1 aims at 2,
    // which does not exist, so nothing gets selected.
    show({playlist("a")});
    screen->handleKeyboard(Key::Down);
    EXPECT_EQ(screen->selected(), -1) << "no tile 2 with one playlist";
}

TEST_F(PlaylistScreenTest, DemoAndProtectedPlaylistsRefuseWhatTheyMayNotDo)
{
    show({playlist("demo", true), playlist("locked", false, true), playlist("own")}, "own");
    // The tile numbers follow the order given to show(): 0 is the demo, 1 the protected one and 2
    // the ordinary one. Each case leaves the screen with no dialog or form open, so all of them
    // can share one screen.
    const struct {
        int tile;
        PlaylistScreen::Action action;
        QString toast; // "" opens the form
    } cases[] = {
        {0, PlaylistScreen::Edit, app->strings().text("cant_edit_demo")},
        {1, PlaylistScreen::Edit, QStringLiteral("Disabled to edit playlist")},
        {0, PlaylistScreen::Delete, app->strings().text("cant_delete_demo")},
        {2, PlaylistScreen::Edit, QString()},
    };
    for (const auto &c : cases) {
        screen->clickTile(c.tile);
        // The dialog offers the same number of actions for every kind of playlist. A refusal comes
        // only after the choice, as a toast.
        EXPECT_EQ(screen->actions().size(), 3);
        screen->chooseAction(c.action);
        EXPECT_TRUE(screen->actions().isEmpty()) << "every action first closes the dialog";
        // Delete asks its question even for the demo playlist, and the refusal follows once button
        // 1 has confirmed. Progress is checked straight after that click, before the event loop
        // could hide it again.
        if (c.action == PlaylistScreen::Delete) {
            ASSERT_TRUE(app->dialogs().yesNo());
            EXPECT_EQ(app->dialogs().yesNo()->message(), app->strings().text("delete_playlist_desc"));
            app->dialogs().yesNo()->onClickBtn(1);
            EXPECT_FALSE(app->dialogs().progressVisible()) << "nothing is sent for a demo playlist";
        }
        if (c.toast.isEmpty()) {
            // An ordinary playlist opens the form in editing mode, filled from its model. The
            // first two texts are the name and the URL. Escape makes form() null at once, so it is
            // asked for again each time instead of being kept in a variable.
            ASSERT_TRUE(screen->form());
            EXPECT_TRUE(screen->form()->editing());
            EXPECT_EQ(screen->form()->texts().mid(0, 2), QStringList({"List own", "http://127.0.0.1:1/list.m3u"}));
            screen->form()->handleKeyboard(Key::Escape);
            EXPECT_FALSE(screen->form());
        } else {
            EXPECT_FALSE(screen->form()) << c.toast.toStdString();
            waitForToast(c.toast);
        }
    }
    // Four tiles are the three playlists and the add tile. The connected entry holds the id of the
    // playlist selected in the bloc.
    const QJsonObject report = screen->reportState();
    EXPECT_EQ(report.value("tiles").toArray().size(), 4);
    EXPECT_EQ(report.value("connected").toString(), "own");
}

TEST_F(PlaylistScreenTest, ConnectOnTheConnectedPlaylistGoesHomeAtOnce)
{
    // Tile 1 is "b", the selected playlist, so there is nothing to switch to. The checks run
    // without any wait, which proves that the route changes inside chooseAction() itself.
    show({playlist("a"), playlist("b")}, "b");
    screen->clickTile(1);
    screen->chooseAction(PlaylistScreen::Connect);
    EXPECT_FALSE(screen->loading());
    EXPECT_EQ(app->router().top(), PageTable::homeScreen);
}

TEST_F(PlaylistScreenTest, ConnectGoesHomeOnceTheNewCatalogueLoaded)
{
    StaticHttpServer server;
    // The smallest list that counts as loaded: one channel in one group. The reply must be in
    // place before Connect, because the screen starts the download itself.
    server.set("/list.m3u", {200, "#EXTM3U\n#EXTINF:-1 group-title=\"News\",One\nhttp://127.0.0.1:1/one.ts\n", {}});
    show({playlist("a"), playlist("m3u", false, false, server.baseUrl() + "/list.m3u")}, "a");
    // The status is noted at the very moment home becomes the top page. Read later, it could
    // already be LOADED even though home had been opened too early.
    std::optional<ContentProcessStatus> statusAtHome;
    // The screen is the context object, so the connection ends with it. Without that, router
    // changes in later tests would call a lambda whose captured variables are gone.
    QObject::connect(&app->router(), &Router::stackChanged, screen.get(), [&] {
        if (app->router().top() == PageTable::homeScreen)
            statusAtHome = app->contentBloc()->state().status;
    });
    screen->clickTile(1);
    screen->chooseAction(PlaylistScreen::Connect);
    EXPECT_TRUE(screen->loading());
    // The limit is two seconds longer than the screen's own kConnectWaitMs. If home opened only
    // because that time had run out, this wait would still see it and the status check below would
    // tell the difference.
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusAtHome.has_value(); }, PlaylistScreen::kConnectWaitMs + 2000));
    EXPECT_EQ(*statusAtHome, ContentProcessStatus::LOADED) << "home opened because the load ended";
    EXPECT_FALSE(screen->loading());
    EXPECT_EQ(app->playListBloc()->state().selectedPlaylistId, "m3u");
}

// The message tells why (the notice's own test covers its buttons); the user stays here
// to choose another playlist, and Connect on the failed one loads it again.
TEST_F(PlaylistScreenTest, ConnectOnAPlaylistThatCannotBeLoadedStaysWithItsMessage)
{
    show({playlist("a"), playlist("dead")}, "a"); // nothing listens on the dead one's port
    // On the second round "dead" is already the selected playlist, the case that goes straight
    // home in the test above. Here its load has failed, so Connect has to start loading again,
    // which loading() shows right after the choice.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        screen->clickTile(1);
        screen->chooseAction(PlaylistScreen::Connect);
        EXPECT_TRUE(screen->loading());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->loading(); }, PlaylistScreen::kConnectWaitMs + 2000));
        EXPECT_EQ(app->router().stack(), QStringList({PageTable::homeScreen, PageTable::playlistScreen}));
        // Loading has ended, but with the notice instead of a page change. The refused connection
        // has a text of its own, and the selection still moves to the playlist that failed.
        ASSERT_TRUE(app->dialogs().loadFailure());
        EXPECT_EQ(app->dialogs().loadFailure()->message(), app->strings().text("load_failed_refused"));
        EXPECT_EQ(app->playListBloc()->state().selectedPlaylistId, "dead");
        // Change Playlist: this screen is where the user is already.
        app->dialogs().loadFailure()->handleKey(Key::Escape);
        EXPECT_FALSE(app->dialogs().loadFailure());
        EXPECT_EQ(app->router().stack(), QStringList({PageTable::homeScreen, PageTable::playlistScreen}));
    }
    app->contentBloc()->clear(); // no failed load left for the next test
}

TEST_F(PlaylistScreenTest, DeletingTheLastPlaylistStartsOverFromTheSplash)
{
    BackendFixture backend;
    QString error;
    ASSERT_TRUE(backend.start(&error)) << error.toStdString();
    AppConfig &config = AppConfig::instance();
    // AppConfig is a single instance shared by the whole test program. The three values this test
    // changes are kept here in the order in which they are put back at the end.
    const QStringList saved{config.apiBaseUrl, config.macAddress, config.deviceKey};
    // No slash is added, so the fixture's base URL is expected to end with one, unlike that of
    // StaticHttpServer above.
    config.apiBaseUrl = backend.baseUrl() + "api/";
    const auto account = backend.authenticate(QStringLiteral("AA:BB:CC:00:11:33"));
    ASSERT_TRUE(account);
    // The app takes on the identity of the account the backend has just returned, so the session's
    // requests and the final check concern the same device. Going through QVariant reads the key
    // whether the JSON holds it as a number or as a string; toString() on a JSON number would give
    // an empty string.
    config.macAddress = account->value("mac_address").toString();
    config.deviceKey = account->value("device_key").toVariant().toString();

    // The screen is built while the list is still empty, so the tiles counted below can only come
    // from a later change of state.
    show({});
    // An empty id adds a new playlist instead of changing one. waitFor() runs the event loop until
    // the coroutine has finished, so the request can complete inside this line.
    ASSERT_TRUE(QCoro::waitFor(app->session().editPlaylist(QString(), "Only", "http://127.0.0.1:1/only.m3u")));
    // Nobody selects the new playlist here; as the first one it becomes the selected one by
    // itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->playListBloc()->state().selectedPlaylistId.isEmpty(); }, 5000));
    ASSERT_EQ(screen->tiles().size(), 2) << "the screen follows the playlist state";

    screen->clickTile(0);
    screen->chooseAction(PlaylistScreen::Delete);
    ASSERT_TRUE(app->dialogs().yesNo());
    app->dialogs().yesNo()->onClickBtn(1);
    // Progress shows as soon as the question is confirmed, while the request is still under way.
    // It must be gone again by the time the splash page is on top.
    EXPECT_TRUE(app->dialogs().progressVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->router().top() == PageTable::splashScreen; }, 10000));
    // The splash page replaces the whole stack, leaving no home or playlist page beneath it to go
    // back to.
    EXPECT_EQ(app->router().stack(), QStringList{PageTable::splashScreen});
    EXPECT_FALSE(app->dialogs().progressVisible());
    waitForToast(QStringLiteral("Success to delete playlist"));
    // Asking the backend again for the same device proves that the playlist was deleted there and
    // not just dropped from the app's state.
    EXPECT_TRUE(backend.authenticate(QStringLiteral("AA:BB:CC:00:11:33"))->value("urls").toArray().isEmpty());

    config.apiBaseUrl = saved[0];
    config.macAddress = saved[1];
    config.deviceKey = saved[2];
}

TEST(EditPlaylistForm, PlaylistUrlOfEachTab)
{
    using Form = EditPlaylistScreen;
    // The M3u tab returns the typed URL untouched and ignores the other two texts. The Xtream tab
    // builds a get.php query and percent-encodes both values: "p&ss #+/x" becomes
    // "p%26ss%20%23%2B%2Fx". Unencoded, the & would begin another parameter and the # would cut
    // off the query. Letters, digits and - . _ ~ stay as they are.
    const struct {
        Form::Tab tab;
        QString url, username, password, expected;
    } cases[] = {
        {Form::M3u, "http://h:8080/get.php?username=a&password=b", "x", "y",
         "http://h:8080/get.php?username=a&password=b"},
        {Form::Xtream, "http://host:8080", "U", "P", "http://host:8080/get.php?username=U&password=P"},
        {Form::Xtream, "http://host:8080", "demo42", "Pass_w0rd-x.y~z",
         "http://host:8080/get.php?username=demo42&password=Pass_w0rd-x.y~z"},
        {Form::Xtream, "http://host", "me you", "p&ss #+/x",
         "http://host/get.php?username=me%20you&password=p%26ss%20%23%2B%2Fx"},
    };
    for (const auto &c : cases) {
        const QString url = Form::playlistUrl(c.tab, c.url, c.username, c.password);
        EXPECT_EQ(url, c.expected);
        // Only a URL built from separate fields is parsed back here. The parser must undo the
        // encoding and return the server without the get.php part.
        if (c.tab != Form::Xtream)
            continue;
        const auto account = ProviderAccount::fromPlaylistUrl(url);
        ASSERT_TRUE(account) << url.toStdString();
        EXPECT_EQ(account->serverUrl, c.url);
        EXPECT_EQ(account->password, c.password) << "read back as typed";
        EXPECT_EQ(account->username, c.username);
    }
}

TEST(EditPlaylistForm, EmptyFieldsShowTheirErrorAfterTheFirstSubmit)
{
    MyApp *app = testAppShell();
    ASSERT_TRUE(app);
    using Form = EditPlaylistScreen;
    // Turns the form's error list into the numbers of the fields that show one, in ascending
    // order. This relies on Name to Guide being consecutive and on errors() being indexed by them.
    const auto errors = [](const Form &form) {
        QList<int> fields;
        for (int field = Form::Name; field <= Form::Guide; ++field) {
            if (form.errors().at(field).toBool())
                fields << field;
        }
        return fields;
    };
    const struct {
        Form::Tab tab;
        QStringList texts; // name, url, username, password, guide
        QList<int> expected;
    } cases[] = {
        {Form::M3u, {"", "", "", "", ""}, {Form::Name, Form::Url}},
        {Form::M3u, {"n", "", "", "", ""}, {Form::Url}},
        {Form::M3u, {"n", "http://h/l.m3u", "", "", "ftp://h/guide.xml"}, {Form::Guide}},
        {Form::M3u, {"n", "http://h/l.m3u", "", "", "guide.xml"}, {Form::Guide}},
        {Form::Xtream, {"", "", "", "", ""}, {Form::Name, Form::Url, Form::Username, Form::Password}},
        {Form::Xtream, {"n", "http://h", "u", "", "not checked on this tab"}, {Form::Password}},
    };
    for (const auto &c : cases) {
        // Errors stay hidden until the first submit, so every case needs a form that has not been
        // submitted yet. The null pointer means that no existing playlist is being edited.
        Form form(*app, nullptr);
        form.selectTab(c.tab);
        for (int field = Form::Name; field <= Form::Guide; ++field)
            form.setText(field, c.texts.at(field));
        EXPECT_TRUE(errors(form).isEmpty()) << "no errors before the first submit";
        form.submit();
        EXPECT_EQ(errors(form), c.expected);
        EXPECT_FALSE(app->dialogs().progressVisible()) << "nothing is sent while a field is empty";
        // Typing re-checks.
        for (int field : c.expected)
            form.setText(field, field == Form::Guide ? "https://h/guide.xml.gz" : "x");
        // Each setText() after the submit checks again without another submit. For the URL field
        // "x" is enough to clear the error, while the guide needs a proper address.
        EXPECT_TRUE(errors(form).isEmpty());
    }
    // The report must not carry the password itself, just whether it is empty. Errors are reported
    // by field name, and Password is absent because it was filled in.
    Form form(*app, nullptr);
    form.selectTab(Form::Xtream);
    form.setText(Form::Password, "secret");
    form.submit();
    const QJsonObject report = form.reportState();
    EXPECT_FALSE(report.contains("password"));
    EXPECT_FALSE(report.value("passwordEmpty").toBool());
    EXPECT_EQ(report.value("errors").toArray(), QJsonArray({"Name", "Url", "Username"}));
}

TEST(EditPlaylistForm, KeysReachTheTabsEveryFieldAndTheButton)
{
    MyApp *app = testAppShell();
    ASSERT_TRUE(app);
    using Form = EditPlaylistScreen;
    Form form(*app, nullptr);
    EXPECT_EQ(form.focused(), Form::NameField);
    // The steps run on one form, each starting where the last one ended. The fields lie in two
    // columns: name and URL above, then username and password, or the guide alone. Down from the
    // URL therefore reaches the password, and Up from the button reaches the first field of the
    // lower row. Arrows on the tabs move just the focus; Enter or Space switches the tab. In a
    // field Enter moves on as Tab does.
    const struct {
        Key key;
        int focused;
        Form::Tab tab;
    } steps[] = {
        {Key::Up, Form::M3uTab, Form::M3u},
        {Key::Right, Form::XtreamTab, Form::M3u},
        {Key::Enter, Form::XtreamTab, Form::Xtream},
        {Key::Down, Form::NameField, Form::Xtream},
        {Key::Tab, Form::UrlField, Form::Xtream},
        {Key::Down, Form::PasswordField, Form::Xtream},
        {Key::Up, Form::UrlField, Form::Xtream},
        {Key::Enter, Form::UsernameField, Form::Xtream},
        {Key::Tab, Form::PasswordField, Form::Xtream},
        {Key::Tab, Form::SubmitButton, Form::Xtream},
        {Key::Up, Form::UsernameField, Form::Xtream},
        {Key::Up, Form::NameField, Form::Xtream},
        {Key::Up, Form::XtreamTab, Form::Xtream},
        {Key::Left, Form::M3uTab, Form::Xtream},
        {Key::Space, Form::M3uTab, Form::M3u},
        {Key::Down, Form::NameField, Form::M3u},
        {Key::Tab, Form::UrlField, Form::M3u},
        {Key::Tab, Form::GuideField, Form::M3u},
        {Key::Tab, Form::SubmitButton, Form::M3u},
        {Key::Up, Form::GuideField, Form::M3u},
        {Key::Up, Form::NameField, Form::M3u},
        {Key::Down, Form::GuideField, Form::M3u},
        {Key::Down, Form::SubmitButton, Form::M3u},
    };
    for (const auto &step : steps) {
        // True means that the form has used the key itself.
        EXPECT_TRUE(form.handleKeyboard(step.key));
        EXPECT_EQ(form.focused(), step.focused) << step.key;
        EXPECT_EQ(form.tab(), step.tab) << step.key;
    }
    form.focusElement(Form::NameField);
    // False leaves the key to the text field, which needs it for typing or for moving its cursor.
    // On the tabs the form does use Space, Left and Right, so the answer depends on the focus.
    for (Key typed : {Key::Space, Key::Left, Key::Right, Key::Digit1})
        EXPECT_FALSE(form.handleKeyboard(typed)) << "a field keeps " << typed;
    // The form only asks to be closed; removing it is up to whoever shows it, which is nobody in
    // this test.
    QSignalSpy closed(&form, &PanelContent::closeRequested);
    form.handleKeyboard(Key::Escape);
    EXPECT_EQ(closed.size(), 1);
}

} // namespace
