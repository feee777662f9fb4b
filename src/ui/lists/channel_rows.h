#pragma once

#include "records/channel_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The rows of the live channel list: display number (place in the list, from 1),
// id, title, logo, favourite and archive marks. Delegates are made only for the
// rows on screen, so a category of 50,000 channels costs what a screenful does.
// Setting the same channels again only refreshes their marks.
class ChannelRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens")
public:
    enum Role { NumberRole = Qt::UserRole + 1, IdRole, TitleRole, IconRole, LikedRole, ArchiveRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    // showArchive: the archive mark's setting; off, no row shows the mark.
    void set(const QList<ChannelModelPtr> &channels, bool showArchive);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<ChannelModelPtr> m_channels;
    bool m_showArchive = true;
};
