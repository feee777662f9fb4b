#pragma once

#include "runtime/view_context.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

// A dialog of check rows with "OK" and "Cancel": the marked row, the
// highlighted row for the keys (Down and Up move, Enter or Space marks) and the
// first row to show so that the marked one is in view. UI thread only.
class ChoiceDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through the dialog host")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList rows READ rows CONSTANT)
    Q_PROPERTY(int dialogWidth READ dialogWidth CONSTANT)
    Q_PROPERTY(int dialogHeight READ dialogHeight CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(int marked READ marked NOTIFY markedChanged)
    Q_PROPERTY(int highlighted READ highlighted NOTIFY highlightedChanged)
    Q_PROPERTY(int firstVisibleRow READ firstVisibleRow CONSTANT)
    Q_PROPERTY(bool choosesAtOnce READ choosesAtOnce CONSTANT)
public:
    // Beyond this marked row the list opens scrolled, three rows above the marked one.
    static constexpr int kScrollAfter = 7;

    ChoiceDialog(ChoiceDialogRequest request, std::function<void(int)> onChosen, QObject *parent = nullptr);

    QString title() const { return m_request.title; }
    QStringList rows() const { return m_request.rows; }
    int dialogWidth() const { return m_request.width; }
    int dialogHeight() const { return m_request.height; }
    QColor background() const { return m_request.background; }
    int marked() const { return m_marked; }
    int highlighted() const { return m_highlighted; }
    bool choosesAtOnce() const { return m_request.choosesAtOnce; }
    int firstVisibleRow() const { return m_request.markedIndex > kScrollAfter ? m_request.markedIndex - 3 : 0; }

    Q_INVOKABLE bool handleKey(int key);
    // Marks the row; in a dialog that chooses at once, also closes and reports it.
    Q_INVOKABLE void mark(int row);
    // "OK": closes, then reports the marked row (nothing when none is marked).
    Q_INVOKABLE void ok();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void markedChanged();
    void highlightedChanged();
    void closed();

private:
    void close();

    ChoiceDialogRequest m_request;
    std::function<void(int)> m_onChosen;
    int m_marked;
    int m_highlighted;
    bool m_closed = false;
};
