#pragma once

#include "ui/dialogs/panel_content.h"
#include "ui/dialogs/dialog_host.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <array>

class AppStrings;
class MyApp;

// The parental PIN change: the current PIN, the new one and its confirmation. "OK"
// checks them in order and marks the field(s) of the first failure; a passing change
// goes to the account service first and is kept only when the service took it.
// Up, Down and Tab walk the fields and the two buttons. UI thread only.
class SettingLockWidget : public PanelContent {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through the dialog host")
    Q_PROPERTY(QString currentText READ currentText WRITE setCurrentText NOTIFY textsChanged)
    Q_PROPERTY(QString newText READ newText WRITE setNewText NOTIFY textsChanged)
    Q_PROPERTY(QString confirmText READ confirmText WRITE setConfirmText NOTIFY textsChanged)
    Q_PROPERTY(bool currentInvalid READ currentInvalid NOTIFY checked)
    Q_PROPERTY(bool newInvalid READ newInvalid NOTIFY checked)
    Q_PROPERTY(bool confirmInvalid READ confirmInvalid NOTIFY checked)
    Q_PROPERTY(QString message READ message NOTIFY checked)
    Q_PROPERTY(int focused READ focused WRITE setFocused NOTIFY focusedChanged)
public:
    // The fields and buttons in key order.
    enum Focus { CurrentField, NewField, ConfirmField, OkButton, CancelButton };
    Q_ENUM(Focus)
    static constexpr int kMaxLength = 4;

    explicit SettingLockWidget(MyApp &app, QObject *parent = nullptr);

    static DialogHost::PanelFrame frame(const AppStrings &strings);

    QString currentText() const { return m_texts[CurrentField]; }
    QString newText() const { return m_texts[NewField]; }
    QString confirmText() const { return m_texts[ConfirmField]; }
    void setCurrentText(const QString &text) { setText(CurrentField, text); }
    void setNewText(const QString &text) { setText(NewField, text); }
    void setConfirmText(const QString &text) { setText(ConfirmField, text); }
    bool currentInvalid() const { return m_invalid[CurrentField]; }
    bool newInvalid() const { return m_invalid[NewField]; }
    bool confirmInvalid() const { return m_invalid[ConfirmField]; }
    QString message() const { return m_message; }
    int focused() const { return m_focused; }
    void setFocused(int focus);

    bool handleKeyboard(int key) override;
    QJsonObject reportState() const override;

    // "OK".
    Q_INVOKABLE void changeLockCode();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void textsChanged();
    void checked();
    void focusedChanged();

private:
    static constexpr int kFieldCount = 3;

    void setText(int field, const QString &text);
    QCoro::Task<> sync(QString newPin);

    MyApp &m_app;
    std::array<QString, kFieldCount> m_texts;
    std::array<bool, kFieldCount> m_invalid{};
    QString m_message;
    int m_focused = CurrentField;
    bool m_syncing = false;
};
