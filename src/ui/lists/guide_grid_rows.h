#pragma once

#include "records/channel_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The guide grid's rows: one per channel of the category, with its number (place in the
// list, from 1), logo, name and its cells over the window the screen shows. Cells are
// made when a delegate asks, so only the rows on screen cost anything; the screen says
// when a row's cells or every row's changed.
class GuideGridRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the guide screen")
public:
    enum Role { NumberRole = Qt::UserRole + 1, IdRole, TitleRole, IconRole, CellsRole, AnsweredRole };
    Q_ENUM(Role)

    // A row's cells as the view draws them, and whether its guide answer has come.
    struct RowCells {
        QVariantList cells;
        bool answered = false;
    };
    using CellsOf = std::function<RowCells(int row)>;

    explicit GuideGridRows(CellsOf cellsOf, QObject *parent = nullptr);

    void set(const QList<ChannelModelPtr> &channels);
    const QList<ChannelModelPtr> &channels() const { return m_channels; }
    // These rows' cells are out of date: their delegates ask again.
    void cellsChanged(int first, int last);
    void allCellsChanged();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    CellsOf m_cellsOf;
    QList<ChannelModelPtr> m_channels;
};
