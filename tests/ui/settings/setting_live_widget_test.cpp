// The player's rows of the live channel settings without a window: hardware decoding
// and the other player set by keys alone, what "OK" stores, and the next player made
// following the stored choice.
#include "ui/test_app_shell.h"

#include "repositories/player_repository.h"
#include "runtime/service_registry.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "support/fake_player_engine.h"
#include "support/stand_in_player.h"
#include "ui/focus/physical_key.h"
#include "ui/settings/setting_live_widget.h"

#include <gtest/gtest.h>

namespace {

using Key = PhysicalKey::Key;

struct SettingLiveWidgetTest : ::testing::Test {
    MyApp *app = testAppShell();
    StandInPlayer mpv{QStringLiteral("mpv")};
    StandInPlayer vlc{QStringLiteral("vlc")};
    // Declared after the two players, so it is destroyed before them.
    std::unique_ptr<SearchPathOverride> path;

    StorageRepository &storage() { return app->services().get<StorageRepository>(); }

    void SetUp() override
    {
        ASSERT_TRUE(app);
        // The mpv folder comes first and the tests rely on it: the first player found is the one
        // an empty setting stands for.
        path = std::make_unique<SearchPathOverride>(mpv.folder() + ':' + vlc.folder(), true);
        storage().saveCoreData(StorageKeys::hardwareDecoding, QString());
        storage().saveCoreData(StorageKeys::externalPlayer, QString());
    }
    // Takes out the factory nextPlayersConfiguration() leaves installed, whose lambda refers to a
    // local of that finished call.
    void TearDown() override { app->setPlayerFactory({}); }

    // The configuration the app gives the next player it makes.
    PlayerConfiguration nextPlayersConfiguration()
    {
        PlayerConfiguration made;
        app->setPlayerFactory([&made](const PlayerConfiguration &configuration) {
            made = configuration;
            return std::make_unique<FakePlayerEngine>();
        });
        // The factory has to run inside this call, since its copy of the configuration is returned
        // right after. The fake engine means no real player starts.
        app->createPlayer(PlayerConfiguration::liveConfiguration());
        return made;
    }
};

TEST_F(SettingLiveWidgetTest, PlayerRowsAreSetByKeysStoredByOkAndFollowedByTheNextPlayer)
{
    EXPECT_TRUE(nextPlayersConfiguration().hardwareDecoding) << "on while nothing is stored";
    SettingLiveWidget live(*app);
    EXPECT_EQ(live.installedPlayers(), (QStringList{mpv.program(), vlc.program()}));
    EXPECT_TRUE(live.hardwareDecoding());
    EXPECT_EQ(live.otherPlayer(), QString()) << "nothing typed: the first found plays";
    // One Down per row: the enum value serves as the number of presses, which holds only while the
    // highlight starts on row 0.
    for (int i = 0; i < SettingLiveWidget::HardwareDecodingRow; ++i)
        live.handleKeyboard(Key::Down);
    ASSERT_EQ(live.highlighted(), SettingLiveWidget::HardwareDecodingRow);
    live.handleKeyboard(Key::Enter);
    EXPECT_FALSE(live.hardwareDecoding()) << "Enter flips the switch";

    live.handleKeyboard(Key::Down);
    ASSERT_EQ(live.highlighted(), SettingLiveWidget::OtherPlayerRow);
    // Left and Right step through the players found, from the first (which nothing typed stands for).
    const struct {
        Key key;
        QString program;
    } steps[] = {{Key::Right, vlc.program()},
                 {Key::Right, vlc.program()},
                 {Key::Left, mpv.program()},
                 {Key::Left, mpv.program()},
                 {Key::Right, vlc.program()}};
    // The empty field counts as mpv, so the first Right gives vlc. The second Right stays on vlc
    // and the second Left on mpv: the ends do not wrap.
    for (const auto &step : steps) {
        EXPECT_TRUE(live.handleKeyboard(step.key));
        EXPECT_EQ(live.otherPlayer(), step.program);
    }

    // Enter puts the keys in the field; its own keys stay there until Enter, Up or Down.
    live.handleKeyboard(Key::Enter);
    EXPECT_TRUE(live.editing());
    // False means the widget left the key to the text field.
    EXPECT_FALSE(live.handleKeyboard(Key::Left)) << "the field moves its cursor";
    EXPECT_FALSE(live.handleKeyboard(Key::Space));
    // The outer spaces are deliberate: the widget keeps them as typed, and only "OK" stores the
    // path trimmed.
    live.setOtherPlayer(QStringLiteral("  /opt/players/celluloid "));
    live.handleKeyboard(Key::Enter);
    EXPECT_FALSE(live.editing());
    EXPECT_EQ(live.highlighted(), SettingLiveWidget::OtherPlayerRow);
    live.handleKeyboard(Key::Enter);
    EXPECT_TRUE(live.editing());
    live.handleKeyboard(Key::Down);
    EXPECT_FALSE(live.editing());
    EXPECT_EQ(live.highlighted(), SettingLiveWidget::AutoPlayRow) << "Down leaves the field and moves on";
    EXPECT_EQ(live.reportState().value("otherPlayer").toString(), QStringLiteral("  /opt/players/celluloid "));

    live.handleKeyboard(Key::Down);
    live.handleKeyboard(Key::Down);
    ASSERT_EQ(live.button(), SettingLiveWidget::OkButton);
    live.handleKeyboard(Key::Enter);
    // Off is stored as "no"; switching it on again below stores "auto".
    EXPECT_EQ(storage().getCoreData(StorageKeys::hardwareDecoding), QStringLiteral("no"));
    EXPECT_EQ(storage().getCoreData(StorageKeys::externalPlayer), QStringLiteral("/opt/players/celluloid"));
    EXPECT_EQ(app->services().get<PlayerRepository>().getExternalPlayer(), QStringLiteral("/opt/players/celluloid"));
    EXPECT_FALSE(nextPlayersConfiguration().hardwareDecoding);

    SettingLiveWidget again(*app);
    EXPECT_FALSE(again.hardwareDecoding()) << "opens on what was stored";
    EXPECT_EQ(again.otherPlayer(), QStringLiteral("/opt/players/celluloid"));
    again.setHardwareDecoding(true);
    // With the field emptied, the repository falls back to the first player found, mpv.
    again.setOtherPlayer(QString());
    again.ok();
    EXPECT_EQ(storage().getCoreData(StorageKeys::hardwareDecoding), QStringLiteral("auto"));
    EXPECT_EQ(app->services().get<PlayerRepository>().getExternalPlayer(), mpv.program());
    EXPECT_TRUE(nextPlayersConfiguration().hardwareDecoding);
}

TEST_F(SettingLiveWidgetTest, CancelKeepsWhatWasStored)
{
    SettingLiveWidget live(*app);
    // Both values differ from the defaults, so a cancel that stored either one would show.
    live.setHardwareDecoding(false);
    live.setOtherPlayer(vlc.program());
    live.cancel();
    EXPECT_EQ(storage().getCoreData(StorageKeys::hardwareDecoding), QString());
    EXPECT_EQ(storage().getCoreData(StorageKeys::externalPlayer), QString());
    EXPECT_TRUE(nextPlayersConfiguration().hardwareDecoding);
}

} // namespace
