/*
 * Serves category records joined with a separate table of counts, looked up by category id on each
 * read. A different list resets the model; an equal one at most announces new counts.
 */
#include "ui/lists/category_rows.h"

void CategoryRows::set(const QList<CategoryModelPtr> &categories, const QHash<QString, int> &counts)
{
    if (categories == m_categories) {
        if (counts != m_counts) {
            m_counts = counts;
            // An empty list has no first or last row to name in the signal.
            if (!m_categories.isEmpty())
                Q_EMIT dataChanged(index(0), index(int(m_categories.size()) - 1), {CountRole});
        }
        return;
    }
    // Both members change inside the reset, so a view never reads new categories with old counts.
    beginResetModel();
    m_categories = categories;
    m_counts = counts;
    endResetModel();
}

int CategoryRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_categories.size());
}

QVariant CategoryRows::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CategoryModel &category = *m_categories[index.row()];
    switch (role) {
    case IdRole:
        return category.id;
    case TitleRole:
        return category.title;
    case CountRole:
        // A category with no entry in the table shows 0.
        return m_counts.value(category.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoryRows::roleNames() const
{
    return {{IdRole, "categoryId"}, {TitleRole, "title"}, {CountRole, "count"}};
}
