// The settings screen and its dialogs without a window: the tile keys, each dialog's
// first check on a fresh store, what "OK" stores and what closing any other way keeps.
#include "ui/test_app_shell.h"

#include "blocs/localization_bloc.h"
#include "repositories/util_repository.h"
#include "runtime/app_config.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/settings/color_wheel.h"
#include "ui/settings/setting_language_widget.h"
#include "ui/settings/setting_live_widget.h"
#include "ui/settings/setting_subtitle_widget.h"
#include "ui/navigation/page_table.h"
#include "ui/screens/setting_screen.h"

#include <QJsonArray>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Key = PhysicalKey::Key;

// The settings that are emptied before each test. The language code is not among them, so the
// tests that store one have to put it back themselves.
const QLatin1String kSettingKeys[] = {
    StorageKeys::contentUpdatePeriod,     StorageKeys::timeFormat,      StorageKeys::streamFormat,
    StorageKeys::sortChannelType,         StorageKeys::channelAutoPlay, StorageKeys::visibleArchiveIcon,
    StorageKeys::subtitleEnabled,         StorageKeys::subtitleSize,    StorageKeys::subtitleColor,
    StorageKeys::subtitleBackgroundColor,
};

// Drives the screen the way a view would, but by direct calls. The app comes from testAppShell()
// and is not deleted here, so what a test changes in it beyond the stored keys and the route has
// to be undone by that test.
struct SettingScreenTest : ::testing::Test {
    MyApp *app = testAppShell();
    std::unique_ptr<SettingScreen> screen;

    StorageRepository &storage() { return app->services().get<StorageRepository>(); }
    DialogHost &dialogs() { return app->dialogs(); }
    // With no dialog open this gives an empty object, so a lookup yields an undefined value and
    // the expectation fails without a null pointer being followed.
    QJsonObject panelState() { return dialogs().panel() ? dialogs().panel()->reportState() : QJsonObject(); }

    void SetUp() override
    {
        ASSERT_TRUE(app);
        for (QLatin1String key : kSettingKeys)
            storage().saveCoreData(key, QString()); // absent: the defaults apply
        // Leaves exactly two routes, home with the settings on top, so that closing the screen can
        // be checked against a stack holding home alone.
        app->router().replaceAll(PageTable::homeScreen);
        app->router().push(PageTable::settingScreen);
        screen = std::make_unique<SettingScreen>(ScreenContext{*app, {}});
        // Tiles take the focus the way the view gives it.
        QObject::connect(screen.get(), &SettingScreen::focusRequested, [this](int index) {
            // Every tile is told its state, not just the new one. That way the tile that had the
            // focus before also learns that it lost it.
            for (int tile = 0; tile < SettingScreen::kTileCount; ++tile)
                screen->tileFocusChanged(tile, tile == index);
        });
    }
    // Closes a dialog that a failed assertion may have left open, so it cannot take the keys of
    // the next test.
    void TearDown() override { dialogs().closePanel(); }

    // The focus moves with a delay of kFocusStepMs, so current() is dependable only after waiting
    // a little longer than that.
    void press(Key key)
    {
        screen->handleKeyboard(key);
        QTest::qWait(SettingScreen::kFocusStepMs + 30);
    }
    // Puts the focus on a tile through the pointer path, which lets a test start from any tile
    // without a chain of keys.
    void focus(int tile)
    {
        screen->hoverTile(tile);
        QTest::qWait(SettingScreen::kFocusStepMs + 30);
    }
};

TEST_F(SettingScreenTest, OpensOnTheFirstTileAndTheFirstKeyOnlyBringsTheFocusBack)
{
    EXPECT_EQ(screen->tiles().size(), 12);
    // Before the first layout no tile has the focus; afterFirstLayout() asks for tile 0, and that
    // arrives after the focus delay.
    EXPECT_EQ(screen->current(), -1);
    screen->afterFirstLayout();
    QTest::qWait(SettingScreen::kFocusStepMs + 30);
    EXPECT_EQ(screen->current(), 0);

    screen->unhoverTile(0); // the pointer leaves: no tile holds the focus
    EXPECT_EQ(screen->current(), -1);
    // Reports the loss for each tile, as a view would, so that neither side still counts a tile as
    // focused.
    for (int tile = 0; tile < SettingScreen::kTileCount; ++tile)
        screen->tileFocusChanged(tile, false);
    // From tile 0 a working Right would give 1. The result 0 shows that the key was used up in
    // restoring the focus.
    press(Key::Right);
    EXPECT_EQ(screen->current(), 0) << "the key does nothing more";
}

TEST_F(SettingScreenTest, KeysFollowTheColumnsAndRows)
{
    // The twelve tiles form three rows of four: 0-3, 4-7 and 8-11. Left and Right stop at the
    // row's ends (3 stays 3, 4 stays 4), and Up and Down move by 4 within the grid (1 to 5, 11 to
    // 7). Tab follows the index across rows, 3 to 4, and stops at 11.
    const struct {
        int from;
        Key key;
        int to;
    } cases[] = {
        {0, Key::Right, 1}, {3, Key::Right, 3}, {4, Key::Left, 4},  {5, Key::Left, 4},  {1, Key::Down, 5},
        {5, Key::Down, 9},  {9, Key::Down, 9},  {11, Key::Up, 7},   {2, Key::Up, 2},    {8, Key::Right, 9},
        {3, Key::Tab, 4},   {10, Key::Tab, 11}, {11, Key::Tab, 11}, {7, Key::Right, 7}, {6, Key::Up, 2},
    };
    for (const auto &c : cases) {
        // Each case sets its own starting tile, so the order of the table does not matter.
        focus(c.from);
        press(c.key);
        EXPECT_EQ(screen->current(), c.to) << "from " << c.from << " key " << c.key;
    }
}

TEST_F(SettingScreenTest, EnterOpensTheFocusedTilesDialogAndEscapeClosesTheScreen)
{
    // The titles are keys for the app's strings, not shown texts, so the comparison holds in
    // whichever language is active. The two category dialogs share one title, and parental control
    // alone is 750 wide.
    const struct {
        SettingScreen::Tile tile;
        const char *title;
        int width;
    } cases[] = {
        {SettingScreen::ParentalControl, "parent_control", 750},
        {SettingScreen::HideLiveCategories, "select_categories_you_want_to_hide", 600},
        {SettingScreen::HideSeriesCategories, "select_categories_you_want_to_hide", 600},
        {SettingScreen::ChangeLanguage, "change_language", 600},
        {SettingScreen::ClearHistoryMovies, "clear_movie_header", 600},
        {SettingScreen::TimeFormat, "time_format", 600},
        {SettingScreen::LiveStreamFormat, "live_setting", 600},
        {SettingScreen::Automatic, "automatic", 600},
        {SettingScreen::SubtitleSettings, "subtitle_settings", 600},
    };
    for (const auto &c : cases) {
        focus(c.tile);
        press(Key::Enter);
        ASSERT_TRUE(dialogs().panel()) << c.title;
        EXPECT_EQ(dialogs().panelTitle(), app->strings().text(QString::fromLatin1(c.title)));
        EXPECT_EQ(dialogs().panelSize().width(), c.width) << c.title;
        // Without this the next pass could find the old dialog still open and pass its assertion
        // on it.
        dialogs().closePanel();
    }

    // No dialog is open now, so Escape acts on the screen itself and takes its route off the
    // stack.
    press(Key::Escape);
    EXPECT_EQ(app->router().stack(), QStringList{PageTable::homeScreen});
}

TEST_F(SettingScreenTest, FreshStoreChecksTheDefaults)
{
    // The live dialog holds two separate choices, the format and the sort order, and so appears
    // twice with different report fields.
    const struct {
        SettingScreen::Tile tile;
        const char *field;
        QString checked;
    } cases[] = {
        {SettingScreen::Automatic, "checked", app->strings().text("auto_update_everyday")},
        {SettingScreen::TimeFormat, "checked", app->strings().text("hour_format_12")},
        {SettingScreen::LiveStreamFormat, "format", app->strings().text("string_default")},
        {SettingScreen::LiveStreamFormat, "sort", app->strings().text("string_default")},
    };
    for (const auto &c : cases) {
        screen->activate(c.tile);
        EXPECT_EQ(panelState().value(QLatin1String(c.field)).toString(), c.checked) << c.tile << " " << c.field;
        // The highlight opens on the checked row where there is a single choice: row 1 for the
        // automatic update, row 0 for the clock. In the live dialog it starts at row 0.
        EXPECT_EQ(panelState().value("highlighted").toInt(), c.tile == SettingScreen::Automatic ? 1 : 0);
    }
}

TEST_F(SettingScreenTest, ChoiceDialogsStoreOnOkOnly)
{
    // Each case empties its key, so an empty result means nothing was written. Moving is not
    // choosing: in the last case Down reaches "24-hour" but does not check it, and "OK" stores
    // "12-hour". In the first, the highlight opens on row 1, stops at row 0 despite three Ups, and
    // Space checks it, which stores "0".
    const struct {
        SettingScreen::Tile tile;
        QLatin1String key;
        std::vector<Key> keys;
        bool ok;
        const char *stored;
    } cases[] = {
        {SettingScreen::Automatic,
         StorageKeys::contentUpdatePeriod,
         {Key::Up, Key::Up, Key::Up, Key::Space},
         true,
         "0"},
        {SettingScreen::Automatic, StorageKeys::contentUpdatePeriod, {Key::Down, Key::Enter}, false, ""},
        // Down from the last row reaches "OK", and Enter presses it.
        {SettingScreen::TimeFormat,
         StorageKeys::timeFormat,
         {Key::Down, Key::Enter, Key::Down, Key::Enter},
         true,
         "24-hour"},
        {SettingScreen::TimeFormat, StorageKeys::timeFormat, {Key::Down}, true, "12-hour"},
    };
    for (const auto &c : cases) {
        storage().saveCoreData(c.key, QString());
        screen->activate(c.tile);
        auto *panel = qobject_cast<SingleChoiceList *>(dialogs().panel());
        ASSERT_TRUE(panel);
        for (Key key : c.keys)
            EXPECT_TRUE(dialogs().panelKey(key));
        QMetaObject::invokeMethod(panel, c.ok ? "ok" : "cancel");
        EXPECT_FALSE(dialogs().panel()) << "closed";
        EXPECT_EQ(storage().getCoreData(c.key), QString::fromLatin1(c.stored)) << c.tile;
    }
    // The last case left "12-hour" in the store, and the repository turns that into the matching
    // Qt format with AM/PM.
    EXPECT_EQ(app->services().get<UtilRepository>().getTimeFormat(), "hh:mm AP");
}

TEST_F(SettingScreenTest, EscapeClosesADialogWithoutStoring)
{
    screen->activate(SettingScreen::TimeFormat);
    dialogs().panelKey(Key::Down);
    dialogs().panelKey(Key::Enter);
    // The check has already moved inside the dialog, so the empty store below shows that Escape
    // dropped a real change.
    EXPECT_EQ(panelState().value("checkedValue").toString(), "24-hour");
    dialogs().panelKey(Key::Escape);
    EXPECT_FALSE(dialogs().panel());
    EXPECT_EQ(storage().getCoreData(StorageKeys::timeFormat), "");
}

TEST_F(SettingScreenTest, LanguageDialogChecksTheStoredCodeIgnoringCase)
{
    // The checked row is scrolled into view, so "de" opens with row 10 on top and "EN" with row 6.
    // An unknown code checks nothing and stays at the top. QJsonValue() is null, which differs
    // from the undefined value of a missing field, so the report has to carry "checked" even then.
    const struct {
        const char *stored;
        QJsonValue checked;
        int firstVisibleRow;
    } cases[] = {
        {"pt_br", "Brasil", 0},
        {"de", "Deutsch", 10},
        {"EN", "English", 6},
        {"xx", QJsonValue(), 0},
    };
    for (const auto &c : cases) {
        // Writes the store alone; the running app keeps its language, which is why languageCode()
        // is still "en" at the end.
        storage().saveCoreData(StorageKeys::languageCode, QString::fromLatin1(c.stored));
        screen->activate(SettingScreen::ChangeLanguage);
        auto *panel = qobject_cast<SingleChoiceList *>(dialogs().panel());
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->rows().size(), 25);
        EXPECT_EQ(panelState().value("checked"), c.checked) << c.stored;
        EXPECT_EQ(panel->firstVisibleRow(), c.firstVisibleRow) << c.stored;
        dialogs().closePanel();
    }
    // Nothing checked: "OK" changes nothing and closes.
    screen->activate(SettingScreen::ChangeLanguage);
    qobject_cast<SingleChoiceList *>(dialogs().panel())->ok();
    EXPECT_FALSE(dialogs().panel());
    // A language change takes effect later, so a short wait gives an unwanted one time to show
    // before the checks.
    QTest::qWait(20);
    EXPECT_EQ(storage().getCoreData(StorageKeys::languageCode), "xx");
    EXPECT_EQ(app->strings().languageCode(), "en");
    // SetUp() does not reset this key, and "xx" would otherwise stay in the store.
    storage().saveCoreData(StorageKeys::languageCode, QStringLiteral("en"));
}

TEST_F(SettingScreenTest, LanguageOkSwitchesTheAppAndTheTiles)
{
    storage().saveCoreData(StorageKeys::languageCode, QStringLiteral("en"));
    screen->activate(SettingScreen::ChangeLanguage);
    auto *panel = qobject_cast<SingleChoiceList *>(dialogs().panel());
    ASSERT_TRUE(panel);
    // The row is found by its name, so the test does not depend on the order of the languages.
    panel->check(int(panel->rows().indexOf("Deutsch")));
    panel->ok();
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->strings().languageCode() == "de"; }, 2000));
    EXPECT_EQ(storage().getCoreData(StorageKeys::languageCode), "de");
    EXPECT_EQ(screen->reportState().value("tiles").toArray().at(0).toString(), app->strings().text("parent_control"));
    // The comparison above would also hold if nothing had been translated, since both sides read
    // the same strings. This one shows that the text really changed.
    EXPECT_NE(app->strings().text("parent_control"), "Parental Control");

    // Puts the app itself back to English and waits for it, because another test expects "en"
    // without switching to it.
    app->localizationBloc().selectLanguage("en");
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->strings().languageCode() == "en"; }, 2000));
}

TEST_F(SettingScreenTest, LiveDialogIsOneListOfSixAndOkSetsTheFlags)
{
    screen->activate(SettingScreen::LiveStreamFormat);
    auto *live = qobject_cast<SettingLiveWidget *>(dialogs().panel());
    ASSERT_TRUE(live);
    // Rows 0-2 are the formats and rows 3-5 the sort orders, under one highlight. Two Downs and
    // Enter check format 2; three more Downs reach row 5, where Space checks sort 5 - 3 = 2 and
    // leaves the format alone.
    for (Key key : {Key::Down, Key::Down, Key::Enter, Key::Down, Key::Down, Key::Down, Key::Space})
        dialogs().panelKey(key);
    EXPECT_EQ(live->highlighted(), 5);
    EXPECT_EQ(live->format(), 2);
    EXPECT_EQ(live->sort(), 2);
    live->setAutoPlay(false);
    live->setArchiveIcon(true);
    live->ok();
    EXPECT_FALSE(dialogs().panel());
    EXPECT_EQ(storage().getCoreData(StorageKeys::streamFormat), "2");
    EXPECT_EQ(storage().getCoreData(StorageKeys::sortChannelType), "z-a");
    EXPECT_EQ(storage().getCoreData(StorageKeys::channelAutoPlay), "0");
    EXPECT_EQ(storage().getCoreData(StorageKeys::visibleArchiveIcon), "1");
    // "OK" has to change the running app as well as the store, so both the app's flag and the
    // shared configuration are read here.
    EXPECT_FALSE(app->liveAutoPlay());
    EXPECT_TRUE(AppConfig::instance().showArchiveIcon);
    // This flag lives in the app, and emptying the stored key in SetUp() does not bring it back.
    app->setLiveAutoPlay(true);

    screen->activate(SettingScreen::LiveStreamFormat);
    EXPECT_EQ(panelState().value("format").toString(), "HLS(.m3u8)") << "opens on what was stored";
    dialogs().closePanel();
}

TEST_F(SettingScreenTest, SubtitleSizeStaysOnItsStepsWithin20And100)
{
    // Stored sizes are brought into the range on opening (10 becomes 20), a decimal such as "40.0"
    // is read as 40, and an absent value gives 40. setSize() applies the same limits (130 becomes
    // 100, 0 becomes 20) and moves 64 to the step at 60.
    const struct {
        const char *stored;
        int opensAt;
        int set;
        int becomes;
    } cases[] = {
        {"10", 20, 0, 20},
        {"40.0", 40, 130, 100},
        {"", 40, 64, 60},
        {"100", 100, 20, 20},
    };
    for (const auto &c : cases) {
        storage().saveCoreData(StorageKeys::subtitleSize, QString::fromLatin1(c.stored));
        screen->activate(SettingScreen::SubtitleSettings);
        auto *subtitle = qobject_cast<SettingSubtitleWidget *>(dialogs().panel());
        ASSERT_TRUE(subtitle);
        EXPECT_EQ(subtitle->size(), c.opensAt) << c.stored;
        subtitle->setSize(c.set);
        EXPECT_EQ(subtitle->size(), c.becomes) << c.set;
        dialogs().closePanel();
    }
}

TEST_F(SettingScreenTest, SubtitleOkStoresTheFourValuesAndThePickerChangesAtOnce)
{
    screen->activate(SettingScreen::SubtitleSettings);
    auto *subtitle = qobject_cast<SettingSubtitleWidget *>(dialogs().panel());
    ASSERT_TRUE(subtitle);
    // pick() names the colour that the next picked() changes: the background first, then the text
    // colour.
    subtitle->pick("background");
    subtitle->picked(QColor::fromRgba(0x80112233));
    EXPECT_EQ(subtitle->background().rgba(), 0x80112233u) << "applied while the picker is open";
    subtitle->pick("");
    subtitle->pick("color");
    subtitle->picked(QColor(Qt::yellow));
    subtitle->pick("");
    subtitle->setEnabled(false);
    subtitle->setSize(70);
    // Colours picked at once were applied to the dialog, not to the store, so Cancel still drops
    // them.
    subtitle->cancel();
    EXPECT_EQ(storage().getCoreData(StorageKeys::subtitleColor), "") << "Cancel keeps the stored values";

    screen->activate(SettingScreen::SubtitleSettings);
    // The earlier pointer belongs to the dialog that Cancel closed, so the new one has to be
    // fetched before use.
    subtitle = qobject_cast<SettingSubtitleWidget *>(dialogs().panel());
    subtitle->setColor(QColor(Qt::yellow));
    subtitle->setBackground(QColor::fromRgba(0x80112233));
    subtitle->setEnabled(false);
    subtitle->setSize(70);
    subtitle->ok();
    // Colours are stored as the decimal text of the unsigned ARGB value, with alpha in the top
    // byte: 0x80112233 becomes "2148606515".
    EXPECT_EQ(storage().getCoreData(StorageKeys::subtitleColor), QString::number(0xFFFFFF00u));
    EXPECT_EQ(storage().getCoreData(StorageKeys::subtitleBackgroundColor), QString::number(0x80112233u));
    EXPECT_EQ(storage().getCoreData(StorageKeys::subtitleEnabled), "0");
    // The size is written with one decimal, the same form as the "40.0" that the dialog reads back
    // in the test above.
    EXPECT_EQ(storage().getCoreData(StorageKeys::subtitleSize), "70.0");
}

TEST(ColorWheel, HueGoesRoundTheCircleAndSaturationOutwards)
{
    // Screen y grows downwards, so {0, -100} is straight up. Hue starts with red on the right and
    // grows counterclockwise: 90 degrees at the top, 180 on the left, 270 at the bottom.
    // Saturation is distance / radius: 50 / 100 gives half-strength red, the centre gives white,
    // and 300 is held at 1. A value of 0 gives black at full saturation too.
    const struct {
        QPointF offset;
        double value;
        QRgb rgb;
    } cases[] = {
        {{100, 0}, 1.0, 0xFFFF0000}, {{0, -100}, 1.0, 0xFF80FF00}, {{-100, 0}, 1.0, 0xFF00FFFF},
        {{0, 100}, 1.0, 0xFF7F00FF}, {{0, 0}, 1.0, 0xFFFFFFFF},    {{100, 0}, 0.0, 0xFF000000},
        {{300, 0}, 1.0, 0xFFFF0000}, // beyond the rim: the rim's colour
        {{50, 0}, 1.0, 0xFFFF7F7F},
    };
    for (const auto &c : cases) {
        const QColor color = ColorWheel::colorAt(c.offset, 100, c.value, 1.0);
        // Half tones fall between two whole numbers, such as 127.5, so a channel may be off by up
        // to 2.
        EXPECT_NEAR(color.red(), qRed(c.rgb), 2) << c.offset.x() << "," << c.offset.y();
        EXPECT_NEAR(color.green(), qGreen(c.rgb), 2) << c.offset.x() << "," << c.offset.y();
        EXPECT_NEAR(color.blue(), qBlue(c.rgb), 2) << c.offset.x() << "," << c.offset.y();
    }
    // An alpha of 0.5 is 0.5 * 255 = 127.5, which rounds up to 128.
    EXPECT_EQ(ColorWheel::colorAt({100, 0}, 100, 1.0, 0.5).alpha(), 128) << "keeps the colour's alpha";
}

} // namespace
