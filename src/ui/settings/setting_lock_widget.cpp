/*
 * Changes the parental PIN in two stages. changeLockCode() tests the three fields and shows the
 * first failure; when none fails it starts sync(), a coroutine that sends the new PIN to the
 * backend and stores it locally only on success. m_syncing spans the wait and turns away a second
 * "OK". The fields, their invalid marks and the focus are indexed by the Focus enum, whose first
 * three values are the fields.
 */
#include "ui/settings/setting_lock_widget.h"

#include "repositories/playlist_repository.h"
#include "repositories/util_repository.h"
#include "runtime/service_registry.h"
#include "storage/pin_attempts.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/focus/physical_key.h"
#include "ui/shell/my_app.h"

#include <QJsonArray>
#include <QPointer>

SettingLockWidget::SettingLockWidget(MyApp &app, QObject *parent) : PanelContent(parent), m_app(app) {}

DialogHost::PanelFrame SettingLockWidget::frame(const AppStrings &strings)
{
    return {strings.text(QStringLiteral("parent_control")), QSize(750, 450),
            QStringLiteral("settings/SettingLockWidgetView.qml")};
}

// Longer input is cut to the first four characters, so "12345" is kept as "1234".
void SettingLockWidget::setText(int field, const QString &text)
{
    const QString kept = text.left(kMaxLength);
    if (kept == m_texts[field])
        return;
    m_texts[field] = kept;
    Q_EMIT textsChanged();
}

// Out-of-range values are dropped, so the key handler can pass m_focused plus or minus 1
// unchecked: Up on the first field and Down on "Cancel" stay put. reportState() relies on this
// range when it indexes focusNames.
void SettingLockWidget::setFocused(int focus)
{
    if (focus < CurrentField || focus > CancelButton || focus == m_focused)
        return;
    m_focused = focus;
    Q_EMIT focusedChanged();
}

bool SettingLockWidget::handleKeyboard(int key)
{
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Down:
    case PhysicalKey::Tab:
        setFocused(m_focused + 1);
        return true;
    case PhysicalKey::Up:
        setFocused(m_focused - 1);
        return true;
    case PhysicalKey::Enter:
        if (m_focused == OkButton)
            changeLockCode();
        else if (m_focused == CancelButton)
            cancel();
        else // a finished field hands over to the next one
            setFocused(m_focused + 1);
        return true;
    default:
        return false;
    }
}

void SettingLockWidget::changeLockCode()
{
    if (m_syncing)
        return;
    const QString pin = m_app.services().get<UtilRepository>().getLockCode();
    const QString &current = m_texts[CurrentField];
    const QString &fresh = m_texts[NewField];
    const QString &confirm = m_texts[ConfirmField];
    // The current PIN is a guess like any other: it goes through the same brake as the prompt.
    PinAttempts attempts(m_app.services().get<StorageRepository>());
    // An empty field is not run through the attempts check; it counts as Right here and is caught
    // by the first entry of the table below.
    const auto verdict = current.isEmpty() ? PinAttempts::Verdict::Right : attempts.check(current, pin);
    // In order; the first failure is the one shown.
    const struct {
        bool failed;
        QList<Focus> marked;
        const char *messageKey;
    } checks[] = {
        {current.isEmpty(), {CurrentField}, "current_password_is_required"},
        {verdict == PinAttempts::Verdict::Refused, {CurrentField}, "pin_wait"},
        {verdict == PinAttempts::Verdict::Wrong, {CurrentField}, "current_password_does_not_match"},
        {fresh.isEmpty(), {NewField}, "new_password_is_required"},
        {confirm.isEmpty(), {ConfirmField}, "password_confirm_is_required"},
        {fresh != confirm, {NewField, ConfirmField}, "password_not_match"},
    };
    // Marks and message of the previous "OK" go first, so checked() also clears them on the screen
    // when this one passes.
    m_invalid.fill(false);
    m_message.clear();
    for (const auto &check : checks) {
        if (!check.failed)
            continue;
        for (const Focus field : check.marked)
            m_invalid[field] = true;
        m_message = m_app.strings().text(QString::fromLatin1(check.messageKey));
        // Refused can only come from a non-empty current field, so the message is the "pin_wait"
        // text here and takes the remaining wait as its argument.
        if (verdict == PinAttempts::Verdict::Refused)
            m_message = m_message.arg(UtilRepository::getTimeStrFromSeconds(attempts.secondsLeft()));
        break;
    }
    Q_EMIT checked();
    // An empty message is the sign that no check failed, so each key in the table needs a
    // non-empty text.
    if (!m_message.isEmpty()) {
        m_app.dialogs().showToast(m_message);
        return;
    }
    sync(fresh);
}

// newPin is taken by value because the coroutine outlives the caller's reference into m_texts. The
// panel itself may be destroyed during the wait, hence the guarded pointer and the local app
// reference: after co_await no member may be touched until self has been tested.
QCoro::Task<> SettingLockWidget::sync(QString newPin)
{
    // Set before the first suspension, so it already holds when changeLockCode() returns to the
    // event loop.
    m_syncing = true;
    QPointer<SettingLockWidget> self(this);
    MyApp &app = m_app;
    app.dialogs().showProgressing();
    const bool synced = co_await app.services().get<PlaylistRepository>().updatePin(newPin);
    app.dialogs().closeProgressing();
    // The backend keeps a copy: a PIN it did not take would not survive the next sign-in.
    if (synced)
        app.services().get<StorageRepository>().saveCoreData(StorageKeys::lockCode, newPin);
    app.dialogs().showToast(app.strings().text(synced ? QStringLiteral("parent_pass_changed")
                                                      : QStringLiteral("parent_account_password_changed")));
    // Storing, the toast and closing the progress display come before this test, so they happen
    // even when the panel is gone. What follows needs the panel, and it runs whether or not the
    // backend took the PIN.
    if (!self)
        co_return;
    m_syncing = false;
    for (QString &text : m_texts)
        text.clear();
    Q_EMIT textsChanged();
    Q_EMIT closeRequested();
}

void SettingLockWidget::cancel()
{
    Q_EMIT closeRequested();
}

QJsonObject SettingLockWidget::reportState() const
{
    // Only the names of the filled fields are reported, which keeps the typed digits out of the
    // report.
    static const char *const names[kFieldCount] = {"current", "new", "confirm"};
    QJsonArray filled;
    QJsonArray invalid;
    for (int field = 0; field < kFieldCount; ++field) {
        if (!m_texts[field].isEmpty())
            filled.append(QString::fromLatin1(names[field]));
        if (m_invalid[field])
            invalid.append(QString::fromLatin1(names[field]));
    }
    static const char *const focusNames[] = {"current", "new", "confirm", "ok", "cancel"};
    return {{QStringLiteral("filled"), filled},
            {QStringLiteral("invalid"), invalid},
            {QStringLiteral("message"), m_message},
            {QStringLiteral("focused"), QString::fromLatin1(focusNames[m_focused])}};
}
