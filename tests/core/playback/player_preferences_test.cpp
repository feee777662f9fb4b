// Subtitle, picture-in-picture and player preferences as stored by the settings screen, and odd values.
#include "repositories/player_repository.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "support/stand_in_player.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The order of the members matters: each is built from the one above it and destroyed before it,
// so the folder outlives the storage that uses it.
struct PlayerPreferences : ::testing::Test {
    QTemporaryDir dir;
    StorageRepository storage{dir.path()};
    PlayerRepository player{storage};

    // Waits until the core store is open, so that the values a test saves are there for the
    // getters to read.
    void SetUp() override { QCoro::waitFor(storage.initCoreStorage()); }
    void store(QLatin1String key, const char *value) { storage.saveCoreData(key, QString::fromUtf8(value)); }
};

// Each text goes under all five keys, so one row shows how every getter reads the same value in
// its own way.
TEST_F(PlayerPreferences, SubtitleLookAndCorner)
{
    const struct {
        const char *value;
        double size;
        // Colours are 32-bit with alpha in the top byte. A signed value wraps: -65536 + 4294967296
        // = 4294901760, which is 0xFFFF0000. Zero is a valid colour but not a valid size, and
        // "28.5" is a size but not a colour; what can't be read falls back to the default.
        quint32 color, background;
        // On for "" and "1", off for the other texts here, even unreadable ones.
        bool enabled;
        // 1 and 3 are kept, while 7, text and large or negative numbers give corner 0.
        int corner;
    } cases[] = {
        {"", 40, 0xFFFFFFFF, 0xDD000000, true, 0},
        {"1", 1, 1, 1, true, 1},
        {"3", 3, 3, 3, false, 3},
        {"4294901760", 4294901760.0, 0xFFFF0000, 0xFFFF0000, false, 0}, // opaque red
        {"-65536", 40, 0xFFFF0000, 0xFFFF0000, false, 0},               // the same colour, signed
        {"0", 40, 0, 0, false, 0},
        {"28.5", 28.5, 0xFFFFFFFF, 0xDD000000, false, 0},
        {"abc", 40, 0xFFFFFFFF, 0xDD000000, false, 0},
        {" 7 ", 7, 7, 7, false, 0},
    };
    for (const auto &c : cases) {
        for (QLatin1String key :
             {StorageKeys::subtitleSize, StorageKeys::subtitleColor, StorageKeys::subtitleBackgroundColor,
              StorageKeys::subtitleEnabled, StorageKeys::pipPosition})
            store(key, c.value);
        EXPECT_EQ(player.getSubtitleSize(), c.size) << '"' << c.value << '"';
        EXPECT_EQ(player.getSubtitleColor(false), c.color) << '"' << c.value << '"';
        EXPECT_EQ(player.getSubtitleColor(true), c.background) << '"' << c.value << '"';
        EXPECT_EQ(player.getSubtitleEnabled(), c.enabled) << '"' << c.value << '"';
        EXPECT_EQ(player.getPicturePostion(), c.corner) << '"' << c.value << '"';
    }
}

TEST_F(PlayerPreferences, TextColourAndBackgroundAreReadSeparately)
{
    // Only the text colour is stored, 0xFF00FF00 in decimal; the background must stay at its own
    // default and not pick this up.
    store(StorageKeys::subtitleColor, "4278255360"); // opaque green
    EXPECT_EQ(player.getSubtitleColor(false), 0xFF00FF00u);
    EXPECT_EQ(player.getSubtitleColor(true), 0xDD000000u);
}

// Of these values only "no" switches it off, so an unknown text leaves decoding on.
TEST_F(PlayerPreferences, HardwareDecodingIsOnUnlessStoredOff)
{
    const struct {
        const char *value;
        bool on;
    } cases[] = {{"", true}, {"auto", true}, {"no", false}, {"anything", true}};
    for (const auto &c : cases) {
        store(StorageKeys::hardwareDecoding, c.value);
        EXPECT_EQ(player.getHardwareDecoding(), c.on) << '"' << c.value << '"';
    }
}

TEST_F(PlayerPreferences, TheOtherPlayerIsTheStoredProgramElseTheFirstFound)
{
    StandInPlayer vlc(QStringLiteral("vlc"));
    const SearchPathOverride path(vlc.folder(), true);
    store(StorageKeys::externalPlayer, "");
    EXPECT_EQ(player.getExternalPlayer(), vlc.program());
    // The stored path wins even though vlc can be found on the search path, and comes back exactly
    // as stored.
    store(StorageKeys::externalPlayer, "/opt/players/bin/mpv");
    EXPECT_EQ(player.getExternalPlayer(), "/opt/players/bin/mpv");
    // Hides vlc while the first override is still in scope. With nothing stored and nothing found
    // the answer is an empty string.
    const SearchPathOverride nothing(QDir::temp().filePath("no-such-folder-here"), true);
    store(StorageKeys::externalPlayer, "");
    EXPECT_EQ(player.getExternalPlayer(), QString());
}

// A plain test and not one of the fixture's, because the fixture's SetUp would open the store.
TEST(PlayerPreferencesWithoutStore, DefaultsApply)
{
    QTemporaryDir dir;
    StorageRepository storage{dir.path()}; // core box never opened
    PlayerRepository player{storage};
    EXPECT_EQ(player.getSubtitleSize(), 40);
    EXPECT_TRUE(player.getSubtitleEnabled());
    EXPECT_EQ(player.getPicturePostion(), 0);
    EXPECT_TRUE(player.getHardwareDecoding());
    EXPECT_EQ(player.setPlayerTheme().seekBarAreaHeight, 36);
}

} // namespace
