#pragma once

#include "ui/dialogs/panel_content.h"
#include "ui/settings/check_list_cursor.h"

#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AppStrings;

// A dialog of rows the user ticks any number of, with "OK", the middle button that
// chooses every row or none, and "Cancel". Down and Up move the highlight without
// wrapping, from the last row on to the buttons (Left and Right along them); Enter,
// Space or a click toggle a row or press a button. What "OK" does with the chosen ids
// is the kind's business (accept). UI thread only.
class MultiChoiceList : public PanelContent {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through the dialog host")
    Q_PROPERTY(QStringList titles READ titles CONSTANT)
    Q_PROPERTY(QList<bool> checkedRows READ checkedRows NOTIFY chosenChanged)
    Q_PROPERTY(int highlighted READ highlighted NOTIFY highlightedChanged)
    Q_PROPERTY(int button READ button NOTIFY highlightedChanged)
    Q_PROPERTY(QString middleTitle READ middleTitle NOTIFY chosenChanged)
public:
    enum Button { OkButton, MiddleButton, CancelButton, kButtons };
    Q_ENUM(Button)

    struct Row {
        QString id;
        QString title;
    };

    // chosen: ids ticked at the start; ids of no row are kept as they are.
    MultiChoiceList(const AppStrings &strings, QList<Row> rows, QStringList chosen, QObject *parent = nullptr);

    QStringList titles() const;
    QList<bool> checkedRows() const;
    // The highlighted row, -1 while a button is.
    int highlighted() const { return m_cursor.button() < 0 ? m_cursor.row() : -1; }
    // The highlighted Button, -1 while a row is.
    int button() const { return m_cursor.button(); }
    QStringList chosenIds() const { return m_chosen; }
    // Every row ticked (and there is a row): the middle button then takes them all off.
    bool allChosen() const;
    // "Deselect All" when every row is ticked, else "Select All".
    QString middleTitle() const;

    bool handleKeyboard(int key) override;
    QJsonObject reportState() const override;

    Q_INVOKABLE void toggle(int row);
    // The middle button.
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void ok();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void chosenChanged();
    void highlightedChanged();

protected:
    // "OK": the chosen ids, in the order they were ticked.
    virtual void accept(const QStringList &chosenIds) = 0;

private:
    bool isChosen(int row) const { return m_chosen.contains(m_rows[row].id); }
    void close();

    const AppStrings &m_strings;
    QList<Row> m_rows;
    QStringList m_chosen;
    CheckListCursor m_cursor;
    bool m_closed = false;
};
