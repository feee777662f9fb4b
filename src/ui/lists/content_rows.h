#pragma once

#include "records/content_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The cells of the movies or series grid: id, title, poster, rating text, favourite
// mark and watched fraction. Delegates are made only for the cells on screen, so a
// category of 150,000 movies costs what a screenful does. Setting the same records
// again only refreshes their marks (a favourite or a progress changed in place).
class ContentRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens")
public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, IconRole, RatingRole, LikedRole, ProgressRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    void set(const QList<ContentModelPtr> &items);
    // The marks of every row again, for flags changed in place.
    void refreshMarks();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<ContentModelPtr> m_items;
};
