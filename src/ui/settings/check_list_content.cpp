/*
 * Keeps a list of checkable rows apart from the ids chosen in it, so a row's tick is worked out by
 * looking up its id. Keys and direct calls both end in toggle(), which changes the choice and
 * signals it. ok() hands the ids to accept() and then closes; cancel() closes without handing
 * anything over.
 */
#include "ui/settings/check_list_content.h"

#include "ui/focus/physical_key.h"
#include "ui/shell/app_strings.h"

#include <QJsonArray>
#include <algorithm>

CheckListContent::CheckListContent(const AppStrings &strings, QList<Row> rows, QStringList chosen, QObject *parent)
    : PanelContent(parent), m_strings(strings), m_rows(std::move(rows)), m_chosen(std::move(chosen))
{
    // A stored empty list reads as one empty id, which names no row.
    m_chosen.removeAll(QString());
}

QStringList CheckListContent::titles() const
{
    QStringList titles;
    titles.reserve(m_rows.size());
    for (const Row &row : m_rows)
        titles << row.title;
    return titles;
}

// One flag per row in row order, so index i here belongs to index i of titles().
QList<bool> CheckListContent::checkedRows() const
{
    QList<bool> checked;
    checked.reserve(m_rows.size());
    for (int row = 0; row < m_rows.size(); ++row)
        checked << isChosen(row);
    return checked;
}

bool CheckListContent::allChosen() const
{
    // all_of is true for an empty range, so without this test a list with no rows would offer
    // "clear_all".
    if (m_rows.isEmpty())
        return false;
    return std::all_of(m_rows.cbegin(), m_rows.cend(), [this](const Row &row) { return m_chosen.contains(row.id); });
}

QString CheckListContent::middleTitle() const
{
    return m_strings.text(allChosen() ? QStringLiteral("clear_all") : QStringLiteral("select_all"));
}

bool CheckListContent::handleKeyboard(int key)
{
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Down:
    case PhysicalKey::Up: {
        const int next = m_highlighted + (key == PhysicalKey::Down ? 1 : -1);
        if (next >= 0 && next < m_rows.size()) {
            m_highlighted = next;
            Q_EMIT highlightedChanged();
        }
        // The key counts as handled at either end of the list too, though the highlight stays put
        // and no signal goes out.
        return true;
    }
    case PhysicalKey::Enter:
    case PhysicalKey::Space:
        toggle(m_highlighted);
        return true;
    default:
        return false;
    }
}

// The range check also covers Enter on an empty list, where the highlight names no row.
void CheckListContent::toggle(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    if (row != m_highlighted) {
        m_highlighted = row;
        Q_EMIT highlightedChanged();
    }
    if (isChosen(row))
        m_chosen.removeAll(m_rows[row].id);
    else
        m_chosen << m_rows[row].id;
    Q_EMIT chosenChanged();
}

void CheckListContent::toggleAll()
{
    // Must be read before the clear, which would make it false for any list. With rows a, b, c and
    // only b chosen, the first call gives a, b, c in row order and the next gives none.
    const bool chooseEvery = !allChosen();
    m_chosen.clear();
    if (chooseEvery)
        for (const Row &row : m_rows)
            m_chosen << row.id;
    Q_EMIT chosenChanged();
}

void CheckListContent::ok()
{
    if (m_closed)
        return;
    accept(m_chosen);
    close();
}

void CheckListContent::cancel()
{
    if (!m_closed)
        close();
}

void CheckListContent::close()
{
    // Set before the signal, so a slot that calls ok() or cancel() again finds the dialog closed
    // and does nothing.
    m_closed = true;
    Q_EMIT closeRequested();
}

QJsonObject CheckListContent::reportState() const
{
    return {{QStringLiteral("rows"), QJsonArray::fromStringList(titles())},
            {QStringLiteral("checked"), QJsonArray::fromStringList(m_chosen)},
            {QStringLiteral("highlighted"), m_highlighted},
            {QStringLiteral("middle"), middleTitle()}};
}
