/*
 * Serves channel records by row, reading them afresh on each request instead of keeping copies of
 * their fields. A different list resets the model, while an equal one only announces the marks
 * that may differ.
 */
#include "ui/lists/channel_rows.h"

void ChannelRows::set(const QList<ChannelModelPtr> &channels, bool showArchive)
{
    if (channels == m_channels) {
        // The same records; a favourite mark may have changed in place, the archive
        // mark's setting too.
        const bool archiveChanged = showArchive != m_showArchive;
        // Stored before the signal, because views may call data() again while it is being sent.
        m_showArchive = showArchive;
        // The liked mark is announced every time: the records are shared, so no old value is left
        // here to compare with.
        if (!m_channels.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_channels.size()) - 1),
                               archiveChanged ? QList<int>{LikedRole, ArchiveRole} : QList<int>{LikedRole});
        return;
    }
    beginResetModel();
    m_channels = channels;
    m_showArchive = showArchive;
    endResetModel();
}

int ChannelRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_channels.size());
}

QVariant ChannelRows::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChannelModel &channel = *m_channels[index.row()];
    switch (role) {
    case NumberRole:
        // Taken from the position, so row 0 shows 1 and a reordered list renumbers itself.
        return index.row() + 1;
    case IdRole:
        return channel.id;
    case TitleRole:
        return channel.title;
    case IconRole:
        return channel.icon.toString();
    case LikedRole:
        return channel.liked;
    case ArchiveRole:
        return m_showArchive && channel.tvArchive;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChannelRows::roleNames() const
{
    return {{NumberRole, "number"}, {IdRole, "channelId"}, {TitleRole, "title"},
            {IconRole, "icon"},     {LikedRole, "liked"},  {ArchiveRole, "archive"}};
}
