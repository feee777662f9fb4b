// The reminders of the selected playlist: kept in its box on disk, one wake-up for the next
// due one, due a minute before start, dropped when their start passed while the app was
// closed. A clock moved by hand stands in for the system's.
#include "reminders/reminder_book.h"

#include "storage/storage_keys.h"
#include "support/hand_clock.h"
#include "storage/storage_repository.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Reminder times are in seconds, while the clock's wake-ups are in milliseconds, hence the factor
// 1000 in the checks.
constexpr qint64 kHour = 3600;
// 2024-03-31 00:30 UTC.
constexpr qint64 kT0 = 1711845000;

// The programme lasts one hour, so stop is always start + kHour; the tests about a programme's end
// rely on it.
Reminder programme(const QString &streamId, qint64 start, const QString &title = QStringLiteral("News"))
{
    return {streamId, QStringLiteral("Channel ") + streamId, title, start, start + kHour};
}

// Members are destroyed in reverse order: the spy and the book go before the storage the book was
// built on, and the temporary directory goes last.
struct ReminderBookTest : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<StorageRepository> storage;
    // Valid only until the next startApp, which destroys the book and sets this to the new clock.
    HandClock *clock = nullptr; // owned by the book
    std::unique_ptr<ReminderBook> book;
    std::unique_ptr<QSignalSpy> dueSpy;

    void SetUp() override { startApp(QStringLiteral("1"), kT0); }

    // A start of the app at `now` with the playlist selected: the store read from disk.
    void startApp(const QString &playlistId, qint64 now)
    {
        // The book goes first, because it was built on the storage replaced below. The flush then
        // puts pending writes on disk, where the new repository must find them; without it a
        // restart would lose what the test just added.
        book.reset();
        if (storage)
            storage->flush();
        storage = std::make_unique<StorageRepository>(dir.path());
        // Blocks until the coroutine has finished, so that the playlist's box is open before the
        // book is created.
        QCoro::waitFor(storage->initCoreStorage());
        QCoro::waitFor(storage->initDataStroage(playlistId));
        auto owned = std::make_unique<HandClock>(now);
        // The raw pointer has to be taken before ownership moves to the book.
        clock = owned.get();
        book = std::make_unique<ReminderBook>(*storage, std::move(owned));
        // Attached after construction, so it records only what rings later, when a test moves the
        // clock.
        dueSpy = std::make_unique<QSignalSpy>(book.get(), &ReminderBook::due);
    }
    void selectPlaylist(const QString &playlistId)
    {
        // Switches playlists inside the running app, with the same book and clock. The box has to
        // be open before reload, or the book would read the previous playlist's list.
        QCoro::waitFor(storage->initDataStroage(playlistId));
        book->reload();
    }
    QList<Reminder> fired() const
    {
        QList<Reminder> reminders;
        for (const QList<QVariant> &call : *dueSpy)
            reminders.append(call.first().value<Reminder>());
        return reminders;
    }
};

TEST_F(ReminderBookTest, DueAMinuteBeforeStartOrAtOnceWhenAddedLater)
{
    struct Case {
        const char *name;
        qint64 startsIn;             // seconds after the reminder is added
        std::optional<qint64> dueIn; // nothing: not kept
    };
    // The due time is start minus 60 seconds but never before now: an hour ahead gives 3540, and
    // half a minute ahead would give -30 and becomes 0. A start that is now or earlier is refused.
    const Case cases[] = {
        {"an hour ahead", kHour, kHour - 60},  {"exactly a minute ahead", 60, 0}, {"half a minute ahead", 30, 0},
        {"already on air", -10, std::nullopt}, {"starting now", 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startApp(QStringLiteral("1"), kT0);
        const Reminder reminder = programme(QStringLiteral("7"), kT0 + c.startsIn);
        book->add(reminder);
        EXPECT_EQ(book->contains(reminder.streamId, reminder.start), c.dueIn.has_value());
        if (!c.dueIn) {
            EXPECT_FALSE(clock->wakeAtMs);
            continue;
        }
        // One wake-up, for the due time itself: no polling.
        ASSERT_TRUE(clock->wakeAtMs);
        EXPECT_EQ(*clock->wakeAtMs, (kT0 + *c.dueIn) * 1000);
        // Checks one second before the due time that nothing has rung. When dueIn is 0 there is no
        // such moment to test.
        if (*c.dueIn > 0) {
            clock->moveTo(kT0 + *c.dueIn - 1);
            EXPECT_TRUE(fired().isEmpty());
        }
        clock->moveTo(kT0 + *c.dueIn);
        EXPECT_EQ(fired(), QList<Reminder>{reminder});
        EXPECT_FALSE(book->contains(reminder.streamId, reminder.start)) << "a fired reminder is gone";
        EXPECT_FALSE(clock->wakeAtMs);
        // The restart is still before the programme's start, so a reminder left on disk would be
        // loaded again; an empty list proves that firing removed it there too.
        startApp(QStringLiteral("1"), kT0 + *c.dueIn);
        EXPECT_TRUE(book->reminders().isEmpty()) << "and gone from the store";
    }
}

TEST_F(ReminderBookTest, OneWakeUpForTheNextAndTheSameProgrammeOnce)
{
    const Reminder late = programme(QStringLiteral("3"), kT0 + 3 * kHour);
    const Reminder early = programme(QStringLiteral("9"), kT0 + kHour);
    const Reminder sameTimeElsewhere = programme(QStringLiteral("2"), kT0 + kHour, QStringLiteral("Film"));
    QSignalSpy changed(book.get(), &ReminderBook::changed);
    book->add(late);
    book->add(early);
    book->add(early);
    book->add(sameTimeElsewhere);
    // Four adds give three changes: the second add of the same stream and start is ignored and
    // emits nothing.
    EXPECT_EQ(changed.count(), 3);
    // With equal starts stream 2 comes before stream 9, although it was added later.
    EXPECT_EQ(book->reminders(), (QList<Reminder>{sameTimeElsewhere, early, late})) << "by start";
    EXPECT_EQ(*clock->wakeAtMs, (kT0 + kHour - 60) * 1000);

    book->remove(early.streamId, early.start);
    book->remove(early.streamId, early.start);
    // Only the first remove finds an entry, so the count rises by one, from 3 to 4.
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(*clock->wakeAtMs, (kT0 + kHour - 60) * 1000) << "the other one at that time remains";
    book->remove(sameTimeElsewhere.streamId, sameTimeElsewhere.start);
    EXPECT_EQ(*clock->wakeAtMs, (kT0 + 3 * kHour - 60) * 1000);

    book->add(early);
    book->add(sameTimeElsewhere);
    // The clock jumps a minute past the due time, to the start itself. A running app still reminds
    // then, unlike one that is opened at that moment, and a single wake-up delivers both
    // reminders.
    clock->moveTo(kT0 + kHour);
    EXPECT_EQ(fired(), (QList<Reminder>{sameTimeElsewhere, early})) << "both due at once";
    EXPECT_EQ(book->reminders(), QList<Reminder>{late});
    EXPECT_EQ(*clock->wakeAtMs, (kT0 + 3 * kHour - 60) * 1000);
}

TEST_F(ReminderBookTest, KeptPerPlaylistAcrossSwitchesAndRestarts)
{
    const Reminder first = programme(QStringLiteral("7"), kT0 + kHour);
    const Reminder other = programme(QStringLiteral("8"), kT0 + 2 * kHour);
    book->add(first);

    selectPlaylist(QStringLiteral("2"));
    EXPECT_TRUE(book->reminders().isEmpty());
    EXPECT_FALSE(clock->wakeAtMs) << "the other playlist's reminder does not ring here";
    book->add(other);

    selectPlaylist(QStringLiteral("1"));
    EXPECT_EQ(book->reminders(), QList<Reminder>{first});
    // A restart straight into playlist 2 shows that its list came from disk and not from the
    // book's memory; the restart into playlist 1 does the same for the other list.
    startApp(QStringLiteral("2"), kT0 + 10);
    EXPECT_EQ(book->reminders(), QList<Reminder>{other});
    startApp(QStringLiteral("1"), kT0 + 20);
    EXPECT_EQ(book->reminders(), QList<Reminder>{first});
    EXPECT_EQ(*clock->wakeAtMs, (first.start - 60) * 1000);
}

TEST_F(ReminderBookTest, AtStartThoseWhoseStartPassedAreDroppedQuietly)
{
    struct Case {
        const char *name;
        qint64 reopenedBeforeStart; // seconds; negative: after it
        bool kept;
        bool dueAtOnce;
    };
    // With -2 * kHour the app opens two hours after the start, one hour after the end. With 40 it
    // opens after the due time but before the start, so the reminder is kept and is due at once.
    const Case cases[] = {
        {"started while closed", -30, false, false},    {"ended while closed", -2 * kHour, false, false},
        {"starting as the app opens", 0, false, false}, {"within its last minute", 40, true, true},
        {"still ahead", 10 * 60, true, false},
    };
    const qint64 start = kT0 + kHour;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startApp(QStringLiteral("1"), kT0);
        book->add(programme(QStringLiteral("7"), start));
        startApp(QStringLiteral("1"), start - c.reopenedBeforeStart);
        EXPECT_EQ(book->contains(QStringLiteral("7"), start), c.kept);
        if (c.dueAtOnce) {
            EXPECT_EQ(*clock->wakeAtMs, clock->nowMs);
        }
        // Time does not advance here; the call only lets a wake-up that is already due run.
        clock->moveTo(start - c.reopenedBeforeStart);
        EXPECT_EQ(fired().size(), c.dueAtOnce ? 1 : 0);
        if (!c.kept) {
            // This start first flushes the previous one's writes, so the check sees the list saved
            // when the reminder was dropped.
            startApp(QStringLiteral("1"), start + 1);
            EXPECT_EQ(storage->getStringBytes(StorageKeys::reminders), "[]") << "dropped from the store too";
        }
    }
}

TEST_F(ReminderBookTest, ALateWakeUpPastTheProgrammesEndRemindsOfNothing)
{
    const Reminder news = programme(QStringLiteral("7"), kT0 + kHour);
    book->add(news);
    // The machine slept through the whole programme.
    clock->nowMs = (news.stop + 5) * 1000;
    // The wake-up was set for a minute before the start but runs five seconds after the stop. The
    // reminder is then removed without a signal, since there is nothing left to watch.
    clock->moveTo(news.stop + 5);
    EXPECT_TRUE(fired().isEmpty());
    EXPECT_TRUE(book->reminders().isEmpty());
}

TEST_F(ReminderBookTest, ReadsTheStoredListAndWhatALaterVersionAdds)
{
    // Written directly to the store, so the book knows nothing of it until reload. Both complete
    // entries start more than an hour after kT0 and are therefore not dropped as past.
    storage->saveStringBytes(StorageKeys::reminders,
                             R"([{"streamId":"12","channel":"Arte","title":"Opera","start":1711850000,"stop":1711857200,
                                  "repeat":"weekly","colour":3},
                                 {"channel":"no stream id","start":1711850000},
                                 {"streamId":"13","title":"no start"},
                                 "a later kind of entry",
                                 {"streamId":"5","channel":"ZDF","title":"Krimi","start":1711849000,"stop":1711852600}])");
    book->reload();
    // Unknown keys are ignored, and entries without a stream id or a start, or that are no object,
    // are skipped without losing the rest. The result is sorted by start, so stream 5 comes first
    // although it was stored last.
    EXPECT_EQ(book->reminders(),
              (QList<Reminder>{
                  {QStringLiteral("5"), QStringLiteral("ZDF"), QStringLiteral("Krimi"), 1711849000, 1711852600},
                  {QStringLiteral("12"), QStringLiteral("Arte"), QStringLiteral("Opera"), 1711850000, 1711857200}}));
}

} // namespace
