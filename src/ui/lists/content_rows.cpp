/*
 * Serves movie or series records to a grid, reading each field from the shared record on request.
 * A new list resets the model, and an equal one goes through refreshMarks(), which makes views
 * read the two changeable fields again.
 */
#include "ui/lists/content_rows.h"

void ContentRows::set(const QList<ContentModelPtr> &items)
{
    if (items == m_items) {
        refreshMarks();
        return;
    }
    beginResetModel();
    m_items = items;
    endResetModel();
}

void ContentRows::refreshMarks()
{
    // Records keep no trace of what changed, so the signal spans all rows but names only two
    // roles; titles and posters are not asked for again.
    if (!m_items.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_items.size()) - 1), {LikedRole, ProgressRole});
}

int ContentRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ContentRows::data(const QModelIndex &index, int role) const
{
    // An index outside the list, or with a parent, gets an empty value, which keeps the row access
    // below in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ContentModel &item = *m_items[index.row()];
    switch (role) {
    case IdRole:
        return item.id;
    case TitleRole:
        return item.title;
    case IconRole:
        return item.icon.toString();
    case RatingRole:
        return item.rating;
    case LikedRole:
        return item.liked;
    case ProgressRole:
        return item.progress;
    default:
        return {};
    }
}

QHash<int, QByteArray> ContentRows::roleNames() const
{
    return {{IdRole, "itemId"},     {TitleRole, "title"}, {IconRole, "icon"},
            {RatingRole, "rating"}, {LikedRole, "liked"}, {ProgressRole, "progress"}};
}
