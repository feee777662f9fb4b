/*
 * Keeps two rows apart: the highlighted one, which the keys move, and the marked one, which is
 * reported. Closing happens once, by ok() or cancel(), and only ok() calls back.
 */
#include "ui/dialogs/choice_dialog.h"

#include "ui/focus/physical_key.h"

// With no row marked (a negative index) the highlight starts on row 0.
ChoiceDialog::ChoiceDialog(ChoiceDialogRequest request, std::function<void(int)> onChosen, QObject *parent)
    : QObject(parent), m_request(std::move(request)), m_onChosen(std::move(onChosen)), m_marked(m_request.markedIndex),
      m_highlighted(qMax(0, m_request.markedIndex))
{
}

bool ChoiceDialog::handleKey(int key)
{
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Down:
        if (m_highlighted + 1 < m_request.rows.size()) {
            ++m_highlighted;
            Q_EMIT highlightedChanged();
        }
        return true;
    case PhysicalKey::Up:
        if (m_highlighted > 0) {
            --m_highlighted;
            Q_EMIT highlightedChanged();
        }
        return true;
    case PhysicalKey::Enter:
    case PhysicalKey::Space:
        mark(m_highlighted);
        return true;
    case PhysicalKey::Escape:
        cancel();
        return true;
    default:
        return false;
    }
}

void ChoiceDialog::mark(int row)
{
    // Also catches Enter in an empty list, where the highlight is 0 but there is no row 0.
    if (row < 0 || row >= m_request.rows.size())
        return;
    if (row != m_marked) {
        m_marked = row;
        m_highlighted = row;
        Q_EMIT markedChanged();
        Q_EMIT highlightedChanged();
    }
    if (m_request.choosesAtOnce)
        ok();
}

void ChoiceDialog::ok()
{
    if (m_closed)
        return;
    // Closes before reporting, so the callback can open another dialog with this one already let
    // go.
    close();
    if (m_marked >= 0 && m_onChosen)
        m_onChosen(m_marked);
}

void ChoiceDialog::cancel()
{
    if (!m_closed)
        close();
}

void ChoiceDialog::close()
{
    m_closed = true;
    Q_EMIT closed();
}
