/*
 * Reacts to the book's due signal by showing a toast and, if there is a notification object, a
 * desktop message with the same text. Either button ends in watchRequested, which leaves opening
 * the channel to whoever is connected. Separately, a listener on the playlist bloc reloads the
 * book when another playlist is selected.
 */
#include "ui/shell/reminder_alerts.h"

#include "blocs/playlist_bloc.h"
#include "reminders/reminder_book.h"
#include "ui/desktop/desktop_notifications.h"
#include "ui/shell/clock_format.h"
#include "ui/shell/my_app.h"

#include <QDateTime>

ReminderAlerts::ReminderAlerts(MyApp &app, ReminderBook &book, DesktopNotifications *desktop,
                               std::function<void(const QByteArray &)> raise, QObject *parent)
    : QObject(parent), m_app(app), m_book(book), m_desktop(desktop), m_raise(std::move(raise))
{
    connect(&m_book, &ReminderBook::due, this, &ReminderAlerts::alert);
    // The selection is recorded once the playlist's box is open: its reminders can be read.
    m_playlistId = m_app.playListBloc()->state().selectedPlaylistId;
    m_playListListener = m_app.playListBloc()->listen([this](const PlayListState &state) {
        // The listener also hears state changes that keep the selection; those must not reload the
        // book.
        if (state.selectedPlaylistId == m_playlistId)
            return;
        m_playlistId = state.selectedPlaylistId;
        m_book.reload();
    });
}

ReminderAlerts::~ReminderAlerts()
{
    m_app.playListBloc()->unlisten(m_playListListener);
}

QString ReminderAlerts::message(const Reminder &reminder) const
{
    const QString at = ClockFormat().timeText(QDateTime::fromSecsSinceEpoch(reminder.start));
    // The three values are filled in with one call, so a title that itself contains "%2" is not
    // replaced again.
    return m_app.strings().text(QStringLiteral("reminder_message")).arg(reminder.title, at, reminder.channelTitle);
}

void ReminderAlerts::alert(const Reminder &reminder)
{
    const QString watch = m_app.strings().text(QStringLiteral("reminder_watch"));
    // The reminder is captured by value because the button may be pressed long after the signal's
    // reference has ended.
    m_app.dialogs().toasts()->show(message(reminder), watch, [this, reminder] { Q_EMIT watchRequested(reminder); });
    if (!m_desktop)
        return;
    m_desktop->show(m_app.strings().text(QStringLiteral("reminder_title")), message(reminder), watch,
                    [this, reminder](const QByteArray &token) {
                        // The window is raised first, while the activation token is at hand, and
                        // then the channel is asked for. An empty function is skipped, since
                        // calling it would throw.
                        if (m_raise)
                            m_raise(token);
                        Q_EMIT watchRequested(reminder);
                    });
}
