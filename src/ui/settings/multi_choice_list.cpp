/*
 * Joins a set of chosen ids with a cursor that runs over the rows and then the buttons. The cursor
 * decides what a key means and calls back into toggle(), toggleAll(), ok() or cancel(), the same
 * methods QML can call. A choice reaches the subclass only through accept(), just before the
 * dialog closes.
 */
#include "ui/settings/multi_choice_list.h"

#include "ui/shell/app_strings.h"

#include <QJsonArray>
#include <algorithm>

// The cursor counts m_rows, not the parameter, which has been moved from by then; m_rows must
// therefore stay declared before m_cursor.
MultiChoiceList::MultiChoiceList(const AppStrings &strings, QList<Row> rows, QStringList chosen, QObject *parent)
    : PanelContent(parent), m_strings(strings), m_rows(std::move(rows)), m_chosen(std::move(chosen)),
      m_cursor(int(m_rows.size()), 0, kButtons)
{
    // A stored empty list reads as one empty id, which names no row.
    m_chosen.removeAll(QString());
}

QStringList MultiChoiceList::titles() const
{
    QStringList titles;
    titles.reserve(m_rows.size());
    for (const Row &row : m_rows)
        titles << row.title;
    return titles;
}

QList<bool> MultiChoiceList::checkedRows() const
{
    QList<bool> checked;
    checked.reserve(m_rows.size());
    for (int row = 0; row < m_rows.size(); ++row)
        checked << isChosen(row);
    return checked;
}

bool MultiChoiceList::allChosen() const
{
    if (m_rows.isEmpty())
        return false;
    return std::all_of(m_rows.cbegin(), m_rows.cend(), [this](const Row &row) { return m_chosen.contains(row.id); });
}

QString MultiChoiceList::middleTitle() const
{
    return m_strings.text(allChosen() ? QStringLiteral("clear_all") : QStringLiteral("select_all"));
}

bool MultiChoiceList::handleKeyboard(int key)
{
    // With no rows, Down goes straight to the first button, and Enter before that calls toggle(0),
    // which its range check ignores.
    return m_cursor.handle(
        key, [this] { Q_EMIT highlightedChanged(); }, [this](int row) { toggle(row); },
        [this](int button) {
            if (button == OkButton)
                ok();
            else if (button == MiddleButton)
                toggleAll();
            else
                cancel();
        });
}

void MultiChoiceList::toggle(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // highlighted() is -1 while a button has the highlight, so clicking even the row last
    // highlighted brings it back from the buttons.
    if (row != highlighted()) {
        m_cursor.setRow(row);
        Q_EMIT highlightedChanged();
    }
    // Ticks belong to ids: rows sharing an id change together, and removeAll also drops repeated
    // entries.
    if (isChosen(row))
        m_chosen.removeAll(m_rows[row].id);
    else
        m_chosen << m_rows[row].id;
    Q_EMIT chosenChanged();
}

void MultiChoiceList::toggleAll()
{
    const bool chooseEvery = !allChosen();
    // Also drops ids that name no row, which single toggles leave alone.
    m_chosen.clear();
    if (chooseEvery)
        for (const Row &row : m_rows)
            m_chosen << row.id;
    Q_EMIT chosenChanged();
}

void MultiChoiceList::ok()
{
    if (m_closed)
        return;
    // Runs before close(), so the choice is handed over before closeRequested() can reach the
    // host.
    accept(m_chosen);
    close();
}

void MultiChoiceList::cancel()
{
    if (!m_closed)
        close();
}

void MultiChoiceList::close()
{
    m_closed = true;
    Q_EMIT closeRequested();
}

QJsonObject MultiChoiceList::reportState() const
{
    return {{QStringLiteral("rows"), QJsonArray::fromStringList(titles())},
            {QStringLiteral("checked"), QJsonArray::fromStringList(m_chosen)},
            {QStringLiteral("highlighted"), highlighted()},
            {QStringLiteral("button"), buttonReport<Button>(button())},
            {QStringLiteral("middle"), middleTitle()}};
}
