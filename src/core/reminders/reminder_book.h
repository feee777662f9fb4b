#pragma once

#include "reminders/reminder.h"
#include "reminders/reminder_clock.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class StorageRepository;

// The selected playlist's reminders, kept in its box at once (a small JSON list). One wake-up
// for the next due reminder: `due` a minute before its start (at once for one added later than
// that), then it is gone from the book. Reminders whose start passed while the app was closed
// are dropped quietly when the playlist's reminders are read.
// UI thread only; the storage outlives the book.
class ReminderBook : public QObject {
    Q_OBJECT
public:
    // How long before its start a reminder is due, in seconds.
    static constexpr qint64 kLeadSeconds = 60;

    explicit ReminderBook(StorageRepository &storage, std::unique_ptr<ReminderClock> clock = ReminderClock::system(),
                          QObject *parent = nullptr);
    ~ReminderBook() override;

    bool contains(const QString &streamId, qint64 start) const;
    // Kept with the playlist at once; a programme already in the book stays once.
    void add(const Reminder &reminder);
    void remove(const QString &streamId, qint64 start);
    // By start.
    QList<Reminder> reminders() const;

    // Reads the reminders of the playlist whose box is open now (after a playlist selection);
    // none before one.
    void reload();

Q_SIGNALS:
    void changed();
    void due(const Reminder &reminder);

private:
    void save();
    void arm();
    void fireDue();

    StorageRepository &m_storage;
    std::unique_ptr<ReminderClock> m_clock;
    QList<Reminder> m_reminders; // by start
    QString m_box;               // the playlist box they belong to
};
