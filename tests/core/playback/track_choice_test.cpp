// Choosing an audio or subtitle track: toast or dialog, rows, the marked row and what "OK" does.
#include "runtime/view_context.h"
#include "l10n/app_localizations.h"
#include "playback/track_choice_list.h"
#include "repositories/player_repository.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "support/fake_player_engine.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records what the repository asked the screen to show.
struct RecordingView : ViewContext {
    QStringList toasts;
    QList<ChoiceDialogRequest> dialogs;
    // The callback of the latest dialog, kept so that a test can press "OK" after the repository
    // call has returned. It is empty until a dialog is shown, and calling it then would throw.
    std::function<void(int)> onChosen;

    void showToast(const QString &message) override { toasts.append(message); }
    void showNoConnectAlert(std::function<void()>) override {}
    void showChoiceDialog(const ChoiceDialogRequest &request, std::function<void(int)> chosen) override
    {
        dialogs.append(request);
        onChosen = std::move(chosen);
    }
};

// An absent title (nullopt) and an empty one are different inputs, and the row tests use both.
MediaTrack track(const char *id, std::optional<QString> title = std::nullopt,
                 std::optional<QString> language = std::nullopt)
{
    return {QString::fromLatin1(id), std::move(title), std::move(language)};
}

const QList<MediaTrack> kPseudo{MediaTrack::autoTrack(), MediaTrack::no()};

// The member order matters: storage needs the directory's path and the repository needs storage.
// Destruction runs the other way round, so the directory goes last.
struct TrackChoice : ::testing::Test {
    QTemporaryDir dir;
    StorageRepository storage{dir.path()};
    PlayerRepository repository{storage};
    FakePlayerEngine engine;
    RecordingView view;
    QList<MediaTrack> chosen;

    void SetUp() override { QCoro::waitFor(storage.initCoreStorage()); }
    // The action captures the fixture and appends to chosen, so it must not be called after the
    // test has ended.
    PlayerRepository::TrackAction record()
    {
        return [this](const MediaTrack &t) { chosen.append(t); };
    }
};

// Three lists, each tried for audio and then for subtitles, give 3 * 2 = 6 toasts. That order
// makes the first toast the audio text and the last one the subtitle text.
TEST_F(TrackChoice, NothingToChooseGivesTheToastOnly)
{
    const QList<QList<MediaTrack>> lists{{}, kPseudo, {MediaTrack::no()}};
    for (const auto &tracks : lists) {
        engine.setTracksState(tracks, tracks);
        repository.setAutioTrack(view, engine, record());
        repository.setSubtitle(view, engine, record());
    }
    EXPECT_TRUE(view.dialogs.isEmpty());
    EXPECT_EQ(view.toasts.size(), 6);
    EXPECT_EQ(view.toasts.first(), QStringLiteral("No audio tracks or not loading yet"));
    EXPECT_EQ(view.toasts.last(), QStringLiteral("No subtitle or not loading yet"));
}

TEST_F(TrackChoice, RowsKeepNamedTracksInEngineOrder)
{
    // Track 1 shows its title rather than its language, and track 2 falls back to its language.
    // Tracks 3 and 4 have neither, absent in one and empty in the other, and both lose their row.
    engine.setTracksState(kPseudo
                              + QList<MediaTrack>{track("1", QStringLiteral("English"), QStringLiteral("eng")),
                                                  track("2", std::nullopt, QStringLiteral("deu")), track("3"),
                                                  track("4", QString(), QString()),
                                                  track("5", QStringLiteral("Director's cut"))},
                          {});
    engine.audioValue = track("2", std::nullopt, QStringLiteral("deu"));
    repository.setAutioTrack(view, engine, record());
    ASSERT_EQ(view.dialogs.size(), 1);
    const ChoiceDialogRequest &dialog = view.dialogs.first();
    EXPECT_EQ(dialog.title, QStringLiteral("Audio Track"));
    EXPECT_EQ(dialog.rows, (QStringList{"AUTO", "OFF", "ENGLISH", "DEU", "DIRECTOR'S CUT"}));
    EXPECT_EQ(dialog.markedIndex, 3);
    EXPECT_EQ(dialog.width, 400);
    EXPECT_EQ(dialog.height, 5 * 50 + 250);

    // The index counts the rows shown, not the engine's tracks. Row 4 is track 5 because tracks 3
    // and 4 were dropped; index 4 of the engine's own list would be track 3.
    view.onChosen(4);
    EXPECT_EQ(chosen, (QList<MediaTrack>{track("5", QStringLiteral("Director's cut"))}));
}

TEST_F(TrackChoice, ManyTracksCapTheHeightAndOkWithoutMarkDoesNothing)
{
    QList<MediaTrack> subtitles = kPseudo;
    // Eight tracks and the two pseudo tracks make ten rows. By the rule of 50 a row plus 250 that
    // would be 750, so the height stops at 600. The temporary byte array lives until the statement
    // ends, long enough for track() to copy the text.
    for (int i = 1; i <= 8; ++i)
        subtitles.append(track(QByteArray::number(i).constData(), QStringLiteral("Track %1").arg(i)));
    engine.setTracksState({}, subtitles);
    engine.subtitleValue = track("42"); // not among them: nothing marked
    repository.setSubtitle(view, engine, record());
    ASSERT_EQ(view.dialogs.size(), 1);
    EXPECT_EQ(view.dialogs.first().title, QStringLiteral("Subtitle Track"));
    EXPECT_EQ(view.dialogs.first().height, 600);
    EXPECT_EQ(view.dialogs.first().markedIndex, -1);
    // With no row marked, "OK" reports -1, which must reach neither the action nor the engine.
    view.onChosen(-1);
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(engine.subtitleChoices.isEmpty());
}

TEST_F(TrackChoice, TextsComeFromTheStoredLanguage)
{
    // The repository already exists when the language is saved, so it cannot rely on a language
    // read at construction.
    storage.saveCoreData(StorageKeys::languageCode, QStringLiteral("de"));
    const AppLocalizations &german = AppLocalizations::lookupAppLocalizations(LocaleId::parse(u"de"));
    // An unnamed track still makes a choice, but gets no row of its own.
    engine.setTracksState(kPseudo + QList<MediaTrack>{track("1", QString(), QString())}, {});
    repository.setAutioTrack(view, engine, record());
    ASSERT_EQ(view.dialogs.size(), 1);
    EXPECT_EQ(view.dialogs.first().title, german.text(QStringLiteral("audio_track")));
    EXPECT_EQ(view.dialogs.first().rows, (QStringList{german.text(QStringLiteral("auto")).toUpper(),
                                                      german.text(QStringLiteral("off")).toUpper()}));
    EXPECT_EQ(view.dialogs.first().markedIndex, 0); // the engine starts on "auto"
    // rowText still has a text for an unnamed track, even though the dialog gives such a track no
    // row.
    EXPECT_EQ(TrackChoiceList::rowText(track("1"), german), german.text(QStringLiteral("unknown")).toUpper());
}

// Up to index 7 the list stays at the top. From index 8 the first visible row is the marked one
// minus three, so 8 gives 5 and 12 gives 9. No mark (-1) also starts at the top.
TEST(TrackDialogScroll, MarkedRowsBeyondTheEighthStartThreeBelowTheTop)
{
    const int cases[][2] = {{-1, 0}, {0, 0}, {7, 0}, {8, 5}, {12, 9}};
    for (const auto &c : cases)
        EXPECT_EQ(TrackChoiceList::firstVisibleRow(c[0]), c[1]) << c[0];
}

} // namespace
