#pragma once

#include "ui/dialogs/panel_content.h"
#include "ui/settings/check_list_cursor.h"

#include <QStringList>
#include <functional>

// A settings dialog of rows of which one is chosen, with "OK" and "Cancel": the
// highlight moves with the keys, from the rows on to the buttons; Enter, Space or a
// click checks a row (unchecking the one before) or presses a button; "OK" hands the
// checked row's value on (nothing when no row is checked) and closes.
class SingleChoiceList : public PanelContent {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the settings screen")
    Q_PROPERTY(QStringList rows READ rows CONSTANT)
    Q_PROPERTY(int checked READ checked NOTIFY checkedChanged)
    Q_PROPERTY(int highlighted READ highlighted NOTIFY highlightedChanged)
    Q_PROPERTY(int button READ button NOTIFY highlightedChanged)
    Q_PROPERTY(int firstVisibleRow READ firstVisibleRow CONSTANT)
public:
    enum Button { OkButton, CancelButton, kButtons };
    Q_ENUM(Button)

    struct Row {
        QString title;
        QString value;
    };
    using Store = std::function<void(const QString &value)>;

    // checkedRow -1 checks none; the highlight starts on highlightRow.
    SingleChoiceList(QList<Row> rows, int checkedRow, int highlightRow, Store store, QObject *parent = nullptr);

    // The row whose value is value, by the given case rule; -1 when none is.
    static int rowOf(const QList<Row> &rows, const QString &value, Qt::CaseSensitivity cs = Qt::CaseSensitive);

    QStringList rows() const;
    int checked() const { return m_checked; }
    // The highlighted row, -1 while a button is.
    int highlighted() const { return m_cursor.button() < 0 ? m_cursor.row() : -1; }
    // The highlighted Button, -1 while a row is.
    int button() const { return m_cursor.button(); }
    // A checked row far down opens scrolled to three rows above it.
    int firstVisibleRow() const { return m_checked > kScrollAfter ? m_checked - 3 : 0; }

    bool handleKeyboard(int key) override;
    Q_INVOKABLE void check(int row);
    Q_INVOKABLE void ok();
    Q_INVOKABLE void cancel();

    QJsonObject reportState() const override;

    static constexpr int kScrollAfter = 5;

Q_SIGNALS:
    void checkedChanged();
    void highlightedChanged();

private:
    QList<Row> m_rows;
    int m_checked;
    CheckListCursor m_cursor;
    Store m_store;
};
