#pragma once

#include "ui/focus/physical_key.h"

#include <QJsonValue>
#include <QMetaEnum>

// The highlight of a settings dialog: a vertical list of check rows, then its row of
// buttons ("OK", "Cancel"...), so that a remote reaches everything. Down and Up move
// by one without wrap, Down from the last row onto the first button and Up from the
// buttons back to the last row; Left and Right move along the buttons; Enter and
// Space ask to check the highlighted row or to press the highlighted button.
class CheckListCursor {
public:
    CheckListCursor(int count, int row, int buttons = 0) : m_count(count), m_row(row), m_buttons(buttons) {}

    // The highlighted row (the last one highlighted while a button is).
    int row() const { return m_row; }
    // The highlighted button, -1 while a row is.
    int button() const { return m_button; }
    // The key map of every such dialog: moved() runs when the highlight moved,
    // check(row) and press(button) on Enter or Space. False when the key means
    // nothing here.
    template <class Moved, class Check, class Press> bool handle(int key, Moved moved, Check check, Press press)
    {
        const int row = m_row;
        const int button = m_button;
        switch (this->key(key)) {
        case Action::Moved:
            if (m_row != row || m_button != button)
                moved();
            return true;
        case Action::Check:
            check(m_row);
            return true;
        case Action::Press:
            press(m_button);
            return true;
        case Action::None:
            return false;
        }
        return false;
    }
    // A row chosen with the mouse takes the highlight, from the buttons too.
    void setRow(int row)
    {
        m_row = row;
        m_button = -1;
    }

private:
    enum class Action { None, Moved, Check, Press };

    Action key(int key)
    {
        switch (PhysicalKey::Key(key)) {
        case PhysicalKey::Down:
            if (m_button < 0 && m_row + 1 >= m_count && m_buttons > 0)
                m_button = 0;
            else if (m_button < 0)
                moveTo(m_row + 1);
            return Action::Moved;
        case PhysicalKey::Up:
            if (m_button >= 0)
                m_button = -1;
            else
                moveTo(m_row - 1);
            return Action::Moved;
        case PhysicalKey::Left:
        case PhysicalKey::Right:
            if (m_button < 0)
                return Action::None;
            m_button = qBound(0, m_button + (key == PhysicalKey::Right ? 1 : -1), m_buttons - 1);
            return Action::Moved;
        case PhysicalKey::Enter:
        case PhysicalKey::Space:
            return m_button < 0 ? Action::Check : Action::Press;
        default:
            return Action::None;
        }
    }
    void moveTo(int row)
    {
        if (row >= 0 && row < m_count)
            m_row = row;
    }

    int m_count;
    int m_row;
    int m_buttons;
    int m_button = -1;
};

// A highlighted button in a dialog's state report: its name in the dialog's button
// enumeration, null while a row is highlighted.
template <class ButtonEnum> QJsonValue buttonReport(int button)
{
    return button < 0 ? QJsonValue()
                      : QJsonValue(QString::fromLatin1(QMetaEnum::fromType<ButtonEnum>().valueToKey(button)));
}
