// The settings dialogs of rows over a small M3U catalogue: hiding categories (every
// kind lists only its provider's categories and stores under its own key), the
// select-all button, the keys, clearing the watch history, and every dialog's
// buttons reached and pressed by keys alone.
#include "ui/test_app_shell.h"

#include "blocs/content_bloc.h"
#include "runtime/service_registry.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "support/static_http_server.h"
#include "ui/focus/physical_key.h"
#include "ui/settings/setting_live_widget.h"
#include "ui/settings/setting_time_widget.h"
#include "ui/settings/lock_category_list_widget.h"
#include "ui/settings/setting_clear_widget.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The expected rows depend on the order here: categories appear in the order they are first met,
// so the movies give Films, Docs, Kids, with Films listed once for its two entries. Channels,
// movies and series are told apart in the addresses by /live/, /movie/ and /series/.
const char *const kPlaylist = "#EXTM3U\n"
                              "#EXTINF:-1 tvg-name=\"One\" group-title=\"News\",One\n"
                              "http://127.0.0.1:9/live/u/p/1.ts\n"
                              "#EXTINF:-1 tvg-name=\"Two\" group-title=\"Sport\",Two\n"
                              "http://127.0.0.1:9/live/u/p/2.ts\n"
                              "#EXTINF:-1 tvg-name=\"Film A\" group-title=\"Films\",Film A\n"
                              "http://127.0.0.1:9/movie/u/p/a.mp4\n"
                              "#EXTINF:-1 tvg-name=\"Doc\" group-title=\"Docs\",Doc\n"
                              "http://127.0.0.1:9/movie/u/p/d.mp4\n"
                              "#EXTINF:-1 tvg-name=\"Film B\" group-title=\"Films\",Film B\n"
                              "http://127.0.0.1:9/movie/u/p/b.mp4\n"
                              "#EXTINF:-1 tvg-name=\"Toon\" group-title=\"Kids\",Toon\n"
                              "http://127.0.0.1:9/movie/u/p/t.mp4\n"
                              "#EXTINF:-1 tvg-name=\"Saga S01E01\" group-title=\"Shows\",Saga S01E01\n"
                              "http://127.0.0.1:9/series/u/p/101.mp4\n"
                              "#EXTINF:-1 tvg-name=\"Tale S01E01\" group-title=\"Tales\",Tale S01E01\n"
                              "http://127.0.0.1:9/series/u/p/201.mp4\n";

// Loads the playlist into the app before each test; the tests then build the dialogs directly on
// that state, without the dialog host. A dialog's wish to close is therefore seen through its
// closeRequested signal.
struct CheckListDialogs : ::testing::Test {
    MyApp *app = testAppShell();
    StorageRepository *storage = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(app);
        storage = &app->services().get<StorageRepository>();
        // Blocks until the store is set up under this suite's own name, because the writes below
        // need it ready.
        QCoro::waitFor(storage->initDataStroage(QStringLiteral("check-list-test")));
        // Empties the hidden categories and the watch history of all three kinds, so no test sees
        // ticks or watched items from another.
        for (const ContentsType kind : {ContentsType::channel, ContentsType::movie, ContentsType::series}) {
            storage->saveStringData(StorageKeys::lockedKey(kind), QString());
            storage->saveStringData(StorageKeys::watchedKey(kind), QString());
        }
        // The server is destroyed when SetUp() returns, so the wait below also keeps it alive
        // until the playlist has been fetched.
        StaticHttpServer server;
        server.set(QStringLiteral("/list.m3u"), {200, kPlaylist, {}});
        app->contentBloc()->loadContents(server.baseUrl() + QStringLiteral("/list.m3u"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The status alone would accept any state that is not loading, including one where
                // nothing was read. The four movies show that this playlist arrived.
                const ContentState &state = app->contentBloc()->state();
                return state.status != ContentProcessStatus::LOADING && state.movies.size() == 4;
            },
            5000));
    }

    // The tests know titles, while the store holds ids, so expected values are looked up here. An
    // unknown title gives an empty id.
    QString idOf(const QList<CategoryModelPtr> &categories, const char *title) const
    {
        for (const auto &category : categories)
            if (category->title == QLatin1String(title))
                return category->id;
        return QString();
    }
    QString movieId(const char *title) const
    {
        for (const auto &movie : app->contentBloc()->state().movies)
            if (movie->title == QLatin1String(title))
                return movie->id;
        return QString();
    }
    // Reads a list field of the dialog's report as text. A field that is missing gives an empty
    // list, not a failure.
    static QStringList report(const MultiChoiceList &list, const char *field)
    {
        QStringList values;
        for (const auto &value : list.reportState().value(QLatin1String(field)).toArray())
            values << value.toString();
        return values;
    }
};

TEST_F(CheckListDialogs, HidingListsTheKindsOwnCategoriesAndStoresTheChosenIdsUnderItsKey)
{
    // The table below refers to the lists inside this state and does not copy them, so the state
    // must stay as it is while the cases run.
    const ContentState &state = app->contentBloc()->state();
    const struct {
        ContentsType kind;
        QStringList titles;
        const QList<CategoryModelPtr> &categories;
    } cases[] = {
        {ContentsType::channel, {"News", "Sport"}, state.channelCategories},
        {ContentsType::movie, {"Films", "Docs", "Kids"}, state.movieCategories},
        {ContentsType::series, {"Shows", "Tales"}, state.seriesCategories},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(StorageKeys::lockedKey(c.kind).data());
        // Nothing stored: nothing ticked, and the middle button chooses all.
        LockCategoryListWidget list(*app, c.kind);
        EXPECT_EQ(list.titles(), c.titles) << "the virtual categories are not offered";
        EXPECT_EQ(list.checkedRows(), QList<bool>(c.titles.size(), false));
        EXPECT_EQ(list.middleTitle(), "Select All");
        // Ticks everything unless everything is ticked already, in which case it clears the rows.
        // The middle button's title names whichever of the two comes next.
        list.toggleAll();
        EXPECT_EQ(list.checkedRows(), QList<bool>(c.titles.size(), true));
        EXPECT_EQ(list.middleTitle(), "Deselect All");
        // The spy has to be connected before ok(), since a signal sent earlier would not be
        // counted.
        QSignalSpy closed(&list, &PanelContent::closeRequested);
        list.ok();
        EXPECT_EQ(closed.count(), 1);
        // The store holds the ids joined by commas in row order, so the expected text is built
        // from the titles in that same order.
        QStringList ids;
        for (const QString &title : c.titles)
            ids << idOf(c.categories, title.toUtf8().constData());
        EXPECT_EQ(storage->getStringData(StorageKeys::lockedKey(c.kind)), ids.join(','));

        // The stored choice opens ticked; Cancel keeps it as stored.
        LockCategoryListWidget again(*app, c.kind);
        EXPECT_EQ(again.checkedRows(), QList<bool>(c.titles.size(), true));
        // All rows are ticked, so this clears them and gives Cancel a real change to throw away.
        again.toggleAll();
        again.cancel();
        EXPECT_EQ(storage->getStringData(StorageKeys::lockedKey(c.kind)), ids.join(','));
    }
}

TEST_F(CheckListDialogs, KeysMoveWithoutWrapAndToggleAndTheMiddleTitleFollowsTheRows)
{
    // Docs is the second of three movie categories, so the dialog opens with {false, true, false}.
    const QString docs = idOf(app->contentBloc()->state().movieCategories, "Docs");
    storage->saveStringData(StorageKeys::lockedMovies, docs);
    LockCategoryListWidget list(*app, ContentsType::movie);
    EXPECT_EQ(report(list, "checked"), QStringList({docs}));
    // Each step goes on from the one before. Up on row 0 stays there, while Down from row 2 leaves
    // the rows, which shows as -1, and Up comes back to row 2. Space and Enter both toggle. The
    // title changes to "Deselect All" only in the step where the third row completes the set.
    const struct {
        PhysicalKey::Key key;
        int highlighted;
        QList<bool> checked;
        const char *middle;
    } steps[] = {
        {PhysicalKey::Up, 0, {false, true, false}, "Select All"},
        {PhysicalKey::Enter, 0, {true, true, false}, "Select All"},
        {PhysicalKey::Down, 1, {true, true, false}, "Select All"},
        {PhysicalKey::Down, 2, {true, true, false}, "Select All"},
        {PhysicalKey::Down, -1, {true, true, false}, "Select All"}, // on to "OK"
        {PhysicalKey::Up, 2, {true, true, false}, "Select All"},
        {PhysicalKey::Space, 2, {true, true, true}, "Deselect All"},
        {PhysicalKey::Enter, 2, {true, true, false}, "Select All"},
    };
    for (const auto &step : steps) {
        EXPECT_TRUE(list.handleKeyboard(step.key));
        EXPECT_EQ(list.highlighted(), step.highlighted);
        EXPECT_EQ(list.checkedRows(), step.checked);
        EXPECT_EQ(list.reportState().value("middle").toString(), step.middle);
    }
    EXPECT_FALSE(list.handleKeyboard(PhysicalKey::Escape)) << "the dialog host closes on Escape";
    // The rows stand at {true, true, false}: the first call fills them all, the second clears them
    // all. A single call would not empty a partly ticked list.
    list.toggleAll();
    list.toggleAll();
    EXPECT_EQ(list.checkedRows(), QList<bool>(3, false));
    list.ok();
    EXPECT_EQ(storage->getStringData(StorageKeys::lockedMovies), "") << "nothing hidden";
}

TEST_F(CheckListDialogs, HistoryListsOnlyWatchedItemsAndClearsTheChosenOnes)
{
    auto content = app->contentBloc();
    const QString filmA = movieId("Film A");
    const QString doc = movieId("Doc");
    // Film B and Toon are left unwatched on purpose, to show that the dialog leaves them out. The
    // channel is there to show that each kind has its own history.
    content->watched(ContentsType::movie, filmA);
    content->watched(ContentsType::movie, doc);
    content->watched(ContentsType::channel, content->state().channels.first()->id);
    // Watched items reach the store some time after the call, so the dialog must not be built
    // before this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return storage->getWatchedContents(ContentsType::channel).size() > 0; }, 3000));

    SettingClearWidget history(*app, ContentsType::movie);
    EXPECT_EQ(history.titles(), QStringList({"Film A", "Doc"}));
    EXPECT_EQ(history.middleTitle(), "Select All");
    // Ticks row 1, Doc, by keys. Row 0 is then ticked for a moment to see the title change and
    // unticked again, so "OK" clears Doc alone.
    history.handleKeyboard(PhysicalKey::Down);
    history.handleKeyboard(PhysicalKey::Enter);
    EXPECT_EQ(history.checkedRows(), QList<bool>({false, true}));
    history.toggle(0);
    EXPECT_EQ(history.middleTitle(), "Deselect All") << "every row chosen";
    history.toggle(0);
    history.ok();

    // The removal is also done later. Once Doc is gone, Film A must still be there, which rules
    // out a clearing of the whole history.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !storage->getWatchedContents(ContentsType::movie).contains(doc); }, 3000));
    EXPECT_TRUE(storage->getWatchedContents(ContentsType::movie).contains(filmA));
    SettingClearWidget after(*app, ContentsType::movie);
    EXPECT_EQ(after.titles(), QStringList({"Film A"}));
    // Clearing movies leaves the channel history as it was: "One" is the first channel in the
    // playlist.
    EXPECT_EQ(SettingClearWidget(*app, ContentsType::channel).titles(), QStringList({"One"}));
}

} // namespace

namespace {

using Key = PhysicalKey::Key;

// Keys from the dialog's first row; the report's "button" after the last one.
template <class Dialog> QString buttonAfter(Dialog &dialog, const QList<Key> &keys)
{
    // The keys act from wherever the highlight stands at the time, so calls in a row continue each
    // other and do not start again at the first row.
    for (Key key : keys)
        dialog.handleKeyboard(key);
    return dialog.reportState().value("button").toString();
}

// A remote has no mouse: the arrows go on from the last row to the buttons, and Enter
// presses them, in every settings dialog of rows.
TEST_F(CheckListDialogs, EveryDialogIsConfirmedByKeys)
{
    // The clock: two rows, "OK" and "Cancel".
    storage->saveCoreData(StorageKeys::timeFormat, QString());
    {
        SettingTimeWidget clock(*storage, app->strings());
        QSignalSpy closed(&clock, &PanelContent::closeRequested);
        // Picks the row that is not checked, so that "OK" has a change to store. With the key
        // emptied and the first row checked, this is row 1.
        const int other = clock.checked() == 0 ? 1 : 0;
        // Walks towards that row from either side, so it works wherever the highlight opens.
        while (clock.highlighted() != other)
            clock.handleKeyboard(other > clock.highlighted() ? Key::Down : Key::Up);
        clock.handleKeyboard(Key::Enter);
        // From row 1 the first Down already reaches "OK" and the other two change nothing. From
        // row 0 it would take two, so three are enough in both cases.
        EXPECT_EQ(buttonAfter(clock, {Key::Down, Key::Down, Key::Down}), "OkButton");
        EXPECT_EQ(buttonAfter(clock, {Key::Right}), "CancelButton");
        EXPECT_EQ(buttonAfter(clock, {Key::Right}), "CancelButton") << "no wrap";
        EXPECT_EQ(buttonAfter(clock, {Key::Left}), "OkButton");
        clock.handleKeyboard(Key::Enter);
        EXPECT_EQ(closed.size(), 1);
        // Compares with the dialog's own report, so the test does not name the stored text of the
        // row.
        EXPECT_EQ(storage->getCoreData(StorageKeys::timeFormat), clock.reportState().value("checkedValue").toString())
            << "OK by keys stored the row chosen by keys";
    }
    // Live settings: six rows, the two switches, then the buttons.
    {
        SettingLiveWidget live(*app);
        const bool archive = live.archiveIcon();
        // One Down for each row above the switch. This ends on it if the highlight starts at row
        // 0; one step too many would go on to "OK".
        for (int i = 0; i < SettingLiveWidget::ArchiveIconRow; ++i)
            live.handleKeyboard(Key::Down);
        EXPECT_EQ(live.highlighted(), SettingLiveWidget::ArchiveIconRow);
        live.handleKeyboard(Key::Enter);
        EXPECT_NE(live.archiveIcon(), archive) << "Enter flips the switch";
        EXPECT_EQ(buttonAfter(live, {Key::Down}), "OkButton");
        EXPECT_EQ(live.highlighted(), -1) << "no row lit while a button is";
        live.handleKeyboard(Key::Enter);
        // The switch was flipped once from its opening value, so the store must hold the opposite:
        // "0" if it was on, "1" if it was off.
        EXPECT_EQ(storage->getCoreData(StorageKeys::visibleArchiveIcon), archive ? "0" : "1");
    }
    // Hiding categories: "OK", the select-all button, "Cancel".
    {
        LockCategoryListWidget hiding(*app, ContentsType::movie);
        // Two Downs pass rows 1 and 2, the third reaches "OK", and Right moves to the button
        // beside it.
        EXPECT_EQ(buttonAfter(hiding, {Key::Down, Key::Down, Key::Down, Key::Right}), "MiddleButton");
        hiding.handleKeyboard(Key::Enter);
        EXPECT_EQ(hiding.checkedRows(), QList<bool>(3, true)) << "Select All by keys";
        EXPECT_EQ(buttonAfter(hiding, {Key::Left}), "OkButton");
        hiding.handleKeyboard(Key::Enter);
        // Three ids joined by commas split into three parts. An empty text would still give one
        // part, so the count does show that all the ids were stored.
        EXPECT_EQ(storage->getStringData(StorageKeys::lockedMovies).split(',').size(), 3);
    }
}

} // namespace
