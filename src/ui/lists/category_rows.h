#pragma once

#include "records/category_model.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The rows of a browser's category list: id, title and the count shown beside it.
// Setting the same categories again only refreshes the counts, so the list keeps
// its delegates and scroll position.
class CategoryRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens")
public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, CountRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    void set(const QList<CategoryModelPtr> &categories, const QHash<QString, int> &counts);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<CategoryModelPtr> m_categories;
    QHash<QString, int> m_counts;
};
