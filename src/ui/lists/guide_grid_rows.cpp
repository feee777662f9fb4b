/*
 * Serves channel fields from the stored list, but gets each row's cells from a callback and keeps
 * none of them. The owner therefore has to announce cell changes itself through cellsChanged() or
 * allCellsChanged().
 */
#include "ui/lists/guide_grid_rows.h"

GuideGridRows::GuideGridRows(CellsOf cellsOf, QObject *parent)
    : QAbstractListModel(parent), m_cellsOf(std::move(cellsOf))
{
}

void GuideGridRows::set(const QList<ChannelModelPtr> &channels)
{
    // An equal list sends no signal at all, so a change in the cells alone is not noticed here.
    if (channels == m_channels)
        return;
    beginResetModel();
    m_channels = channels;
    endResetModel();
}

void GuideGridRows::cellsChanged(int first, int last)
{
    // With 10 channels, -2 to 14 is cut to 0 to 9, while 12 to 15 becomes 12 to 9 and is dropped
    // by the test below. An empty list ends at -1 and sends nothing.
    first = std::max(first, 0);
    last = std::min(last, int(m_channels.size()) - 1);
    if (first <= last)
        Q_EMIT dataChanged(index(first), index(last), {CellsRole, AnsweredRole});
}

void GuideGridRows::allCellsChanged()
{
    cellsChanged(0, int(m_channels.size()) - 1);
}

int GuideGridRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_channels.size());
}

QVariant GuideGridRows::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChannelModel &channel = *m_channels[index.row()];
    switch (role) {
    case NumberRole:
        return index.row() + 1;
    case IdRole:
        return channel.id;
    case TitleRole:
        return channel.title;
    case IconRole:
        return channel.icon.toString();
    case CellsRole:
        // The callback runs anew for this role and for the answered one, so reading both calls it
        // twice; it should stay cheap.
        return m_cellsOf(index.row()).cells;
    case AnsweredRole:
        return m_cellsOf(index.row()).answered;
    default:
        return {};
    }
}

QHash<int, QByteArray> GuideGridRows::roleNames() const
{
    return {{NumberRole, "number"}, {IdRole, "channelId"}, {TitleRole, "title"},
            {IconRole, "icon"},     {CellsRole, "cells"},  {AnsweredRole, "answered"}};
}
