#include "ui/lists/channel_rows.h"

void ChannelRows::set(const QList<ChannelModelPtr> &channels)
{
    if (channels == m_channels) {
        // The same records; a favourite mark may have changed in place.
        if (!m_channels.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_channels.size()) - 1), {LikedRole});
        return;
    }
    beginResetModel();
    m_channels = channels;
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
        return channel.tvArchive;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChannelRows::roleNames() const
{
    return {{NumberRole, "number"}, {IdRole, "channelId"}, {TitleRole, "title"},
            {IconRole, "icon"},     {LikedRole, "liked"},  {ArchiveRole, "archive"}};
}
