/*
 * Runs a list in which one row at a time is checked. The cursor tracks the highlight and calls
 * back into check(), ok() or cancel(), while m_checked holds the choice apart from it. Nothing
 * leaves the dialog until ok() gives the checked value to the store callback.
 */
#include "ui/settings/single_choice_list.h"

#include <QJsonArray>
#include <QJsonObject>

// The cursor takes its size from m_rows because rows has been moved from by then; m_rows must stay
// declared before m_cursor. A highlightRow of -1 becomes row 0.
SingleChoiceList::SingleChoiceList(QList<Row> rows, int checkedRow, int highlightRow, Store store, QObject *parent)
    : PanelContent(parent), m_rows(std::move(rows)), m_checked(checkedRow),
      m_cursor(int(m_rows.size()), qBound(0, highlightRow, int(m_rows.size()) - 1), kButtons), m_store(std::move(store))
{
}

// With duplicate values the first row wins.
int SingleChoiceList::rowOf(const QList<Row> &rows, const QString &value, Qt::CaseSensitivity cs)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].value.compare(value, cs) == 0)
            return i;
    }
    return -1;
}

QStringList SingleChoiceList::rows() const
{
    QStringList titles;
    for (const Row &row : m_rows)
        titles << row.title;
    return titles;
}

bool SingleChoiceList::handleKeyboard(int key)
{
    return m_cursor.handle(
        key, [this] { Q_EMIT highlightedChanged(); }, [this](int row) { check(row); },
        [this](int button) {
            if (button == OkButton)
                ok();
            else
                cancel();
        });
}

void SingleChoiceList::check(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // A click can check a row the highlight is not on, so the highlight follows, also back from a
    // button.
    if (m_cursor.row() != row || m_cursor.button() >= 0) {
        m_cursor.setRow(row);
        Q_EMIT highlightedChanged();
    }
    if (m_checked != row) {
        m_checked = row;
        Q_EMIT checkedChanged();
    }
}

void SingleChoiceList::ok()
{
    // Nothing checked (a stored value none of the rows has) leaves the setting as it is.
    if (m_checked >= 0 && m_store)
        m_store(m_rows[m_checked].value);
    Q_EMIT closeRequested();
}

void SingleChoiceList::cancel()
{
    Q_EMIT closeRequested();
}

QJsonObject SingleChoiceList::reportState() const
{
    // With no row checked, the title and the value are reported as null.
    const auto titleOf = [this](int row) { return row >= 0 ? QJsonValue(m_rows[row].title) : QJsonValue(); };
    return {{QStringLiteral("rows"), QJsonArray::fromStringList(rows())},
            {QStringLiteral("checked"), titleOf(m_checked)},
            {QStringLiteral("checkedValue"), m_checked >= 0 ? QJsonValue(m_rows[m_checked].value) : QJsonValue()},
            {QStringLiteral("highlighted"), highlighted()},
            {QStringLiteral("button"), buttonReport<Button>(button())}};
}
