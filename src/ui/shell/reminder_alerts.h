#pragma once

#include "reminders/reminder.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class DesktopNotifications;
class MyApp;
class ReminderBook;

// A due reminder in front of the user: a toast in the window and, where the desktop has a
// notification server, a message on the desktop, both offering "Watch", which asks for the
// programme's channel. Keeps the book on the selected playlist's reminders.
// UI thread only; the app, the book and the notifications outlive it.
class ReminderAlerts : public QObject {
    Q_OBJECT
public:
    // desktop may be null (no desktop messages); raise brings the window forward with the
    // desktop's activation token before a "Watch" from the desktop is acted on.
    ReminderAlerts(MyApp &app, ReminderBook &book, DesktopNotifications *desktop,
                   std::function<void(const QByteArray &activationToken)> raise, QObject *parent = nullptr);
    ~ReminderAlerts() override;

    // "News starts at 20:00 on Channel One", in the interface language and time format.
    QString message(const Reminder &reminder) const;

Q_SIGNALS:
    // "Watch" on the toast or the desktop's message.
    void watchRequested(const Reminder &reminder);

private:
    void alert(const Reminder &reminder);

    MyApp &m_app;
    ReminderBook &m_book;
    DesktopNotifications *m_desktop;
    std::function<void(const QByteArray &)> m_raise;
    QString m_playlistId;
    int m_playListListener = 0;
};
