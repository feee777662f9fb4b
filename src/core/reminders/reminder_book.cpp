/*
 * Keeps one playlist's reminders sorted by start, mirrors them to storage and holds a single
 * wake-up for the first of them. Each change to the list follows the same path: alter m_reminders,
 * save, arm the clock again, then emit changed. When the clock calls back, fireDue takes the due
 * entries off the front and announces them. The sort order is what lets arm look at the first
 * entry alone, so code that inserts must keep it.
 */
#include "reminders/reminder_book.h"

#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

// The stored form: a list of objects with these fields. Fields a later version adds are
// ignored, and an entry without a channel or a start is skipped.
const QString kStreamId = QStringLiteral("streamId");
const QString kChannel = QStringLiteral("channel");
const QString kTitle = QStringLiteral("title");
const QString kStart = QStringLiteral("start");
const QString kStop = QStringLiteral("stop");

QByteArray toJson(const QList<Reminder> &reminders)
{
    QJsonArray list;
    for (const Reminder &reminder : reminders)
        list.append(QJsonObject{{kStreamId, reminder.streamId},
                                {kChannel, reminder.channelTitle},
                                {kTitle, reminder.title},
                                {kStart, reminder.start},
                                {kStop, reminder.stop}});
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

// Bytes that are empty or not a JSON array give an empty list, because array() of such a document
// is empty. Elements that are not objects become empty entries and fail the check below.
QList<Reminder> fromJson(const QByteArray &stored)
{
    QList<Reminder> reminders;
    const QJsonArray list = QJsonDocument::fromJson(stored).array();
    for (const QJsonValue &value : list) {
        const QJsonObject entry = value.toObject();
        Reminder reminder{entry.value(kStreamId).toString(), entry.value(kChannel).toString(),
                          entry.value(kTitle).toString(), entry.value(kStart).toInteger(),
                          entry.value(kStop).toInteger()};
        if (!reminder.streamId.isEmpty() && reminder.start > 0)
            reminders.append(std::move(reminder));
    }
    return reminders;
}

// The channel breaks ties between programmes that start together, so the order does not depend on
// when each was added.
bool earlier(const Reminder &a, const Reminder &b)
{
    return std::tie(a.start, a.streamId) < std::tie(b.start, b.streamId);
}

// Turns seconds into the clock's milliseconds: a start of 1000 is due at (1000 - 60) * 1000 =
// 940000.
qint64 dueMs(const Reminder &reminder)
{
    return (reminder.start - ReminderBook::kLeadSeconds) * 1000;
}

} // namespace

ReminderBook::ReminderBook(StorageRepository &storage, std::unique_ptr<ReminderClock> clock, QObject *parent)
    : QObject(parent), m_storage(storage), m_clock(std::move(clock))
{
    reload();
}

// The pending wake-up holds a pointer to this book, so it must not outlive it.
ReminderBook::~ReminderBook()
{
    m_clock->cancel();
}

// Channel and start together identify a reminder; title and stop play no part.
bool ReminderBook::contains(const QString &streamId, qint64 start) const
{
    return std::any_of(m_reminders.begin(), m_reminders.end(), [&](const Reminder &reminder) {
        return reminder.streamId == streamId && reminder.start == start;
    });
}

void ReminderBook::add(const Reminder &reminder)
{
    // A programme that has begun is watched, not awaited.
    if (reminder.streamId.isEmpty() || contains(reminder.streamId, reminder.start)
        || reminder.start * 1000 <= m_clock->now())
        return;
    // Inserts at the sorted place, using the same order as the sort in reload.
    m_reminders.insert(std::upper_bound(m_reminders.begin(), m_reminders.end(), reminder, earlier), reminder);
    save();
    arm();
    Q_EMIT changed();
}

void ReminderBook::remove(const QString &streamId, qint64 start)
{
    const qsizetype removed = m_reminders.removeIf(
        [&](const Reminder &reminder) { return reminder.streamId == streamId && reminder.start == start; });
    // Nothing matched, so there is no write, no new wake-up and no signal.
    if (removed == 0)
        return;
    save();
    arm();
    Q_EMIT changed();
}

QList<Reminder> ReminderBook::reminders() const
{
    return m_reminders;
}

void ReminderBook::reload()
{
    m_reminders.clear();
    // Remembers which box the list came from; save compares it with the open one before writing.
    m_box = m_storage.hasPlaylistBox() ? m_storage.playlistBox() : QString();
    if (!m_box.isEmpty()) {
        m_reminders = fromJson(m_storage.getStringBytes(StorageKeys::reminders));
        std::sort(m_reminders.begin(), m_reminders.end(), earlier);
        // Started while the app was closed: too late to remind of.
        const qint64 now = m_clock->now();
        // Writes back only when something was dropped. This runs after the sort, which removal
        // leaves intact.
        if (m_reminders.removeIf([now](const Reminder &reminder) { return reminder.start * 1000 <= now; }) > 0)
            save();
    }
    // Runs for an empty list too, which cancels the wake-up set for the previous playlist.
    arm();
    Q_EMIT changed();
}

void ReminderBook::save()
{
    // Never into another playlist's box, whichever is open now.
    if (m_box.isEmpty() || !m_storage.hasPlaylistBox() || m_storage.playlistBox() != m_box)
        return;
    m_storage.saveStringBytes(StorageKeys::reminders, toJson(m_reminders));
}

// Replaces the earlier wake-up with one for the first reminder, or cancels it when none is left.
// Must follow each change to the front of the list.
void ReminderBook::arm()
{
    if (m_reminders.isEmpty()) {
        m_clock->cancel();
        return;
    }
    // One added within its last minute is due now.
    m_clock->wakeAt(std::max(dueMs(m_reminders.first()), m_clock->now()), [this] { fireDue(); });
}

void ReminderBook::fireDue()
{
    const qint64 now = m_clock->now();
    // Due times rise with the starts, so the due reminders are exactly those before the first
    // later one.
    const auto firstLater =
        std::find_if(m_reminders.begin(), m_reminders.end(), [now](const Reminder &r) { return dueMs(r) > now; });
    // Nothing is due by the clock's present time, for example after it was set back: wait again.
    if (firstLater == m_reminders.begin()) {
        arm();
        return;
    }
    // Copied out and erased before any signal, so a slot that calls add, remove or reload changes
    // m_reminders and not the list being walked below.
    QList<Reminder> fired(m_reminders.begin(), firstLater);
    m_reminders.erase(m_reminders.begin(), firstLater);
    // A wake-up late past a programme's end (the machine slept through it) reminds of nothing.
    fired.removeIf([now](const Reminder &reminder) { return reminder.stop > 0 && reminder.stop * 1000 <= now; });
    // Saved before due is emitted, so a reminder announced once is not read again from storage.
    save();
    arm();
    Q_EMIT changed();
    for (const Reminder &reminder : fired)
        Q_EMIT due(reminder);
}
