#include "ui/dialogs/dialog_host.h"

#include "repositories/util_repository.h"
#include "runtime/service_registry.h"

#include "ui/shell/my_app.h"

#include <QJSEngine>

DialogHost::DialogHost(QObject *parent) : QObject(parent) {}

DialogHost *DialogHost::create(QQmlEngine *, QJSEngine *)
{
    DialogHost *host = &MyApp::instance()->dialogs();
    QJSEngine::setObjectOwnership(host, QJSEngine::CppOwnership);
    return host;
}

void DialogHost::showToast(const QString &message)
{
    m_toasts.show(message);
}

void DialogHost::showNoConnectAlert(std::function<void()> reload)
{
    m_reload = std::move(reload);
    Q_EMIT noConnectVisibleChanged();
}

void DialogHost::reload()
{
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

void DialogHost::showChoiceDialog(const ChoiceDialogRequest &request, std::function<void(int)> onChosen)
{
    if (m_choice)
        m_choice->deleteLater();
    auto *dialog = new ChoiceDialog(request, std::move(onChosen), this);
    connect(dialog, &ChoiceDialog::closed, this, [this, dialog] {
        if (m_choice == dialog) {
            m_choice = nullptr;
            Q_EMIT choiceChanged();
        }
        dialog->deleteLater();
    });
    m_choice = dialog;
    Q_EMIT choiceChanged();
}

void DialogHost::showLockAlert(std::function<void()> onUnlocked)
{
    if (m_pin)
        m_pin->deleteLater();
    const QString pin = MyApp::instance()->services().get<UtilRepository>().getLockCode();
    auto *dialog = new PinCodeWidget(pin, std::move(onUnlocked), this);
    connect(dialog, &PinCodeWidget::closed, this, [this, dialog] {
        if (m_pin == dialog) {
            m_pin = nullptr;
            Q_EMIT pinChanged();
        }
        dialog->deleteLater();
    });
    m_pin = dialog;
    Q_EMIT pinChanged();
}

void DialogHost::showYesNoAlertDialog(std::function<void()> yes, const QString &message, const QString &yesTitle,
                                      const QString &yesIcon)
{
    const QString title = yesTitle.isEmpty() ? MyApp::instance()->strings().text(QStringLiteral("yes")) : yesTitle;
    openYesNo(new YesNoDialog(message, title, yesIcon, std::move(yes), this));
}

void DialogHost::showPlayerAlert(const QString &title, const QString &message, std::function<void()> yes)
{
    openYesNo(new YesNoDialog(message, MyApp::instance()->strings().text(QStringLiteral("yes")), QString(),
                              std::move(yes), this, title));
}

void DialogHost::openYesNo(YesNoDialog *dialog)
{
    if (m_yesNo)
        m_yesNo->deleteLater();
    connect(dialog, &YesNoDialog::closed, this, [this, dialog] {
        if (m_yesNo == dialog) {
            m_yesNo = nullptr;
            Q_EMIT yesNoChanged();
        }
        dialog->deleteLater();
    });
    m_yesNo = dialog;
    Q_EMIT yesNoChanged();
}

QString DialogHost::cancelTitle() const
{
    return MyApp::instance()->strings().text(QStringLiteral("cancel"));
}

void DialogHost::showProgressing()
{
    m_progressVisible = true;
    Q_EMIT progressVisibleChanged();
}

void DialogHost::closeProgressing()
{
    m_progressVisible = false;
    Q_EMIT progressVisibleChanged();
}
