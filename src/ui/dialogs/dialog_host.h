#pragma once

#include "runtime/view_context.h"
#include "ui/dialogs/choice_dialog.h"
#include "ui/dialogs/load_failure_dialog.h"
#include "ui/dialogs/panel_content.h"
#include "ui/dialogs/pin_code_widget.h"
#include "ui/dialogs/toast_queue.h"
#include "ui/dialogs/yes_no_dialog.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AppStrings;
class QJSEngine;
class QQmlEngine;
class ServiceRegistry;

// The app's view context: what repositories and screen controllers ask to show.
// It holds the open dialogs as objects that QML draws (Dialogs.yesNo, ...), so
// the logic behind each dialog is reachable without a window. UI thread only;
// the app shell owns the one instance.
class DialogHost : public QObject, public ViewContext {
    Q_OBJECT
    QML_NAMED_ELEMENT(Dialogs)
    QML_SINGLETON
    Q_PROPERTY(ToastQueue *toasts READ toasts CONSTANT)
    Q_PROPERTY(bool noConnectVisible READ noConnectVisible NOTIFY noConnectVisibleChanged)
    Q_PROPERTY(YesNoDialog *yesNo READ yesNo NOTIFY yesNoChanged)
    Q_PROPERTY(LoadFailureDialog *loadFailure READ loadFailure NOTIFY loadFailureChanged)
    Q_PROPERTY(ChoiceDialog *choice READ choice NOTIFY choiceChanged)
    Q_PROPERTY(bool progressVisible READ progressVisible NOTIFY progressVisibleChanged)
    Q_PROPERTY(PinCodeWidget *pin READ pin NOTIFY pinChanged)
    Q_PROPERTY(PanelContent *panel READ panel NOTIFY panelChanged)
    Q_PROPERTY(QString panelTitle READ panelTitle NOTIFY panelChanged)
    Q_PROPERTY(QSize panelSize READ panelSize NOTIFY panelChanged)
    Q_PROPERTY(QUrl panelView READ panelView NOTIFY panelChanged)
public:
    // How a settings dialog is framed: its title, its size (width by height) and the
    // QML view that draws its content ("settings/XView.qml" in the module).
    struct PanelFrame {
        QString title;
        QSize size;
        QString view;
    };

    // strings: the buttons' and prompts' texts; services: the PIN and its attempts.
    // No default argument: QML must take the shell's instance from create(), not make its own.
    DialogHost(const AppStrings &strings, ServiceRegistry &services, QObject *parent);
    static DialogHost *create(QQmlEngine *, QJSEngine *);

    ToastQueue *toasts() { return &m_toasts; }
    bool noConnectVisible() const { return bool(m_reload); }
    YesNoDialog *yesNo() const { return m_yesNo; }
    LoadFailureDialog *loadFailure() const { return m_loadFailure; }
    ChoiceDialog *choice() const { return m_choice; }
    bool progressVisible() const { return m_progressVisible; }
    PinCodeWidget *pin() const { return m_pin; }
    PanelContent *panel() const { return m_panel; }
    QString panelTitle() const { return m_panelFrame.title; }
    QSize panelSize() const { return m_panelFrame.size; }
    QUrl panelView() const;
    // The text of the yes/no dialog's first button.
    QString cancelTitle() const;

    void showToast(const QString &message) override;
    void showNoConnectAlert(std::function<void()> reload) override;
    void showChoiceDialog(const ChoiceDialogRequest &request, std::function<void(int)> onChosen) override;
    // The yes/no question; yesTitle "" means "Yes".
    void showYesNoAlertDialog(std::function<void()> yes, const QString &message, const QString &yesTitle = QString(),
                              const QString &yesIcon = QString());
    // The player's question: logo and title over the message, "Yes" and "Cancel".
    void showPlayerAlert(const QString &title, const QString &message, std::function<void()> yes);
    // The message of a playlist that could not be loaded, with Retry and Change Playlist.
    void showLoadFailure(const LoadFailure &failure, std::function<void()> retry, std::function<void()> changePlaylist);
    void showProgressing();
    Q_INVOKABLE void closeProgressing();
    // The parental PIN prompt; onUnlocked runs once the right PIN was entered.
    void showLockAlert(std::function<void()> onUnlocked);
    // Runs action at once, or, when locked, after the right PIN: the rule every browser
    // applies before something adult becomes current or opens.
    void afterPinIf(bool locked, std::function<void()> action);
    // Shows a settings dialog in the alert frame; the host owns content from here on and
    // lets it go when it asks to close or another one replaces it.
    void showPanel(PanelContent *content, PanelFrame frame);
    // Escape closes without storing; every other key is the content's.
    Q_INVOKABLE bool panelKey(int key);
    // Escape, a click outside, or the content's own request.
    Q_INVOKABLE void closePanel();

    // The no-connection view's buttons.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void exitApp();

Q_SIGNALS:
    void noConnectVisibleChanged();
    void yesNoChanged();
    void loadFailureChanged();
    void choiceChanged();
    void progressVisibleChanged();
    void pinChanged();
    void panelChanged();
    // Asks the shell to end the process.
    void exitRequested();

private:
    template <class Dialog> void hold(QPointer<Dialog> &slot, Dialog *dialog, void (DialogHost::*changed)());

    const AppStrings &m_strings;
    ServiceRegistry &m_services;
    ToastQueue m_toasts;
    std::function<void()> m_reload;
    QPointer<YesNoDialog> m_yesNo;
    QPointer<LoadFailureDialog> m_loadFailure;
    QPointer<ChoiceDialog> m_choice;
    QPointer<PinCodeWidget> m_pin;
    QPointer<PanelContent> m_panel;
    PanelFrame m_panelFrame;
    bool m_progressVisible = false;
};
