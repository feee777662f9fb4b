/*
 * Holds which button is selected and closes the question once. handleKey() turns keys into
 * selections or clicks, and Escape and Enter both end in onClickBtn(), which emits closed() before
 * running the chosen button's action.
 */
#include "ui/dialogs/yes_no_dialog.h"

YesNoDialog::YesNoDialog(QString message, QString yesTitle, QString yesIcon, std::function<void()> yes, QObject *parent,
                         QString title)
    : QObject(parent), m_title(std::move(title)), m_message(std::move(message)), m_yesTitle(std::move(yesTitle)),
      m_yesIcon(std::move(yesIcon)), m_yes(std::move(yes))
{
}

bool YesNoDialog::handleKey(int key)
{
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Escape:
        onClickBtn(0);
        return true;
    // Only Right leads to button 1; the other three arrows select button 0.
    case PhysicalKey::Down:
    case PhysicalKey::Up:
    case PhysicalKey::Left:
        onSelectBtn(0);
        return true;
    case PhysicalKey::Right:
        onSelectBtn(1);
        return true;
    case PhysicalKey::Enter:
        onClickBtn(m_selected);
        return true;
    default:
        return false;
    }
}

void YesNoDialog::onSelectBtn(int index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    Q_EMIT selectedChanged();
}

void YesNoDialog::onClickBtn(int index)
{
    if (m_closed)
        return;
    // Set before the signal, so a click made from a closed() handler is ignored.
    m_closed = true;
    Q_EMIT closed();
    if (index == 1 && m_yes)
        m_yes();
    else if (index == 0 && m_no)
        m_no();
}
