#pragma once

#include "ui/focus/physical_key.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The yes/no question: its texts, which button is selected and its key map.
// Button 0 is "Cancel", button 1 the confirming one (selected at opening).
// UI thread only.
class YesNoDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through the dialog host")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString yesTitle READ yesTitle CONSTANT)
    Q_PROPERTY(QString yesIcon READ yesIcon CONSTANT)
    Q_PROPERTY(int selected READ selected NOTIFY selectedChanged)
public:
    // A title makes it the player's question (logo and title over the message).
    YesNoDialog(QString message, QString yesTitle, QString yesIcon, std::function<void()> yes,
                QObject *parent = nullptr, QString title = QString());

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QString yesTitle() const { return m_yesTitle; }
    QString yesIcon() const { return m_yesIcon; }
    int selected() const { return m_selected; }
    // Button 0's own action, run after the dialog closed: for a question whose first
    // answer does more than cancel.
    void setNoAction(std::function<void()> no) { m_no = std::move(no); }

    // The dialog's key map; true when the key meant something here.
    Q_INVOKABLE bool handleKey(int key);
    Q_INVOKABLE void onSelectBtn(int index);
    // Closes the dialog; button 1 then runs the yes action, button 0 the no action.
    Q_INVOKABLE void onClickBtn(int index);

Q_SIGNALS:
    void selectedChanged();
    void closed();

private:
    QString m_title;
    QString m_message;
    QString m_yesTitle;
    QString m_yesIcon;
    std::function<void()> m_yes;
    std::function<void()> m_no;
    int m_selected = 1;
    bool m_closed = false;
};
