/*
 * Holds what is open as state that QML reads, and signals each change. Yes/no, choice, PIN and
 * load failure dialogs share hold(), which fills a slot and empties it when the dialog closes. The
 * panel has its own path because it comes with a frame, and the no-connection view is visible for
 * as long as a reload callback is stored.
 */
#include "ui/dialogs/dialog_host.h"

#include "repositories/util_repository.h"
#include "runtime/service_registry.h"
#include "storage/storage_repository.h"
#include "ui/focus/physical_key.h"
#include "ui/navigation/page_table.h"
#include "ui/shell/app_strings.h"
#include "ui/shell/my_app.h"

#include <QJSEngine>

DialogHost::DialogHost(const AppStrings &strings, ServiceRegistry &services, QObject *parent)
    : QObject(parent), m_strings(strings), m_services(services)
{
}

DialogHost *DialogHost::create(QQmlEngine *, QJSEngine *)
{
    DialogHost *host = &MyApp::instance()->dialogs();
    // Without this the QML engine would take ownership of the singleton and delete an object that
    // the shell owns.
    QJSEngine::setObjectOwnership(host, QJSEngine::CppOwnership);
    return host;
}

void DialogHost::showToast(const QString &message)
{
    m_toasts.show(message);
}

void DialogHost::showNoConnectAlert(std::function<void()> reload)
{
    // The callback is also the visible flag, so an empty one shows no view.
    m_reload = std::move(reload);
    Q_EMIT noConnectVisibleChanged();
}

void DialogHost::reload()
{
    // Taken out and cleared before it runs: if the retry fails at once and shows the alert again,
    // the new callback is not wiped afterwards.
    std::function<void()> reload = std::move(m_reload);
    m_reload = nullptr;
    Q_EMIT noConnectVisibleChanged();
    if (reload)
        reload();
}

void DialogHost::exitApp()
{
    Q_EMIT exitRequested();
}

// One dialog of a kind at a time: a new one replaces the one held; a closed one is let go.
template <class Dialog> void DialogHost::hold(QPointer<Dialog> &slot, Dialog *dialog, void (DialogHost::*changed)())
{
    // Deleted later, not now, since the replacement may be asked for from within the old dialog's
    // own code.
    if (slot)
        slot->deleteLater();
    connect(dialog, &Dialog::closed, this, [this, &slot, dialog, changed] {
        // A replaced dialog can still close before its deletion; it must not empty the slot that
        // now holds its successor.
        if (slot == dialog) {
            slot = nullptr;
            Q_EMIT(this->*changed)();
        }
        dialog->deleteLater();
    });
    slot = dialog;
    Q_EMIT(this->*changed)();
}

void DialogHost::showChoiceDialog(const ChoiceDialogRequest &request, std::function<void(int)> onChosen)
{
    hold(m_choice, new ChoiceDialog(request, std::move(onChosen), this), &DialogHost::choiceChanged);
}

void DialogHost::showLockAlert(std::function<void()> onUnlocked)
{
    // The PIN is read as the prompt opens, so each prompt gets the code stored at that moment.
    const QString pin = m_services.get<UtilRepository>().getLockCode();
    hold(m_pin,
         new PinCodeWidget(PinAttempts(m_services.get<StorageRepository>()), pin,
                           m_strings.text(QStringLiteral("pin_wait")), std::move(onUnlocked), this),
         &DialogHost::pinChanged);
}

void DialogHost::showYesNoAlertDialog(std::function<void()> yes, const QString &message, const QString &yesTitle,
                                      const QString &yesIcon)
{
    const QString title = yesTitle.isEmpty() ? m_strings.text(QStringLiteral("yes")) : yesTitle;
    hold(m_yesNo, new YesNoDialog(message, title, yesIcon, std::move(yes), this), &DialogHost::yesNoChanged);
}

void DialogHost::showPlayerAlert(const QString &title, const QString &message, std::function<void()> yes)
{
    // Shares the slot of the plain yes/no question, so either kind replaces the other.
    hold(m_yesNo,
         new YesNoDialog(message, m_strings.text(QStringLiteral("yes")), QString(), std::move(yes), this, title),
         &DialogHost::yesNoChanged);
}

void DialogHost::showLoadFailure(const LoadFailure &failure, std::function<void()> retry,
                                 std::function<void()> changePlaylist)
{
    hold(m_loadFailure, new LoadFailureDialog(failure, m_strings, std::move(retry), std::move(changePlaylist), this),
         &DialogHost::loadFailureChanged);
}

QString DialogHost::cancelTitle() const
{
    return m_strings.text(QStringLiteral("cancel"));
}

void DialogHost::showProgressing()
{
    // A flag and not a count: after two calls to show, one close hides it.
    m_progressVisible = true;
    Q_EMIT progressVisibleChanged();
}

void DialogHost::closeProgressing()
{
    m_progressVisible = false;
    Q_EMIT progressVisibleChanged();
}

void DialogHost::afterPinIf(bool locked, std::function<void()> action)
{
    // When locked, the action is handed to the prompt and this returns at once; otherwise it has
    // already run on return.
    if (locked)
        showLockAlert(std::move(action));
    else
        action();
}

void DialogHost::showPanel(PanelContent *content, PanelFrame frame)
{
    if (m_panel)
        m_panel->deleteLater();
    content->setParent(this);
    // A request from a panel that was replaced and awaits deletion is ignored, or it would close
    // the new one.
    connect(content, &PanelContent::closeRequested, this, [this, content] {
        if (m_panel == content)
            closePanel();
    });
    m_panel = content;
    // Set before the signal, because title, size and view are read again on the same panelChanged.
    m_panelFrame = std::move(frame);
    Q_EMIT panelChanged();
}

QUrl DialogHost::panelView() const
{
    return m_panel ? PageTable::moduleUrl(m_panelFrame.view) : QUrl();
}

bool DialogHost::panelKey(int key)
{
    if (!m_panel)
        return false;
    if (PhysicalKey::Key(key) == PhysicalKey::Escape) {
        closePanel();
        return true;
    }
    return m_panel->handleKeyboard(key);
}

void DialogHost::closePanel()
{
    if (!m_panel)
        return;
    // The content may itself have asked to close and still be running, hence the late deletion.
    // The pointer is cleared now, so QML stops seeing the panel before it is gone.
    m_panel->deleteLater();
    m_panel = nullptr;
    m_panelFrame = {};
    Q_EMIT panelChanged();
}
