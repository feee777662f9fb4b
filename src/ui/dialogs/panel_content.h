#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What a settings dialog holds beside its frame: its own key map, its state for
// journeys, and the request to close. The dialog host shows one at a time in the
// alert frame, with the title and size its opener gives; the content's view (a QML
// item with a `content` property) draws it. UI thread only.
class PanelContent : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    using QObject::QObject;

    // key is a PhysicalKey::Key; true when the content used it.
    Q_INVOKABLE virtual bool handleKeyboard(int key)
    {
        Q_UNUSED(key);
        return false;
    }
    // Rows, checked values, field errors... never a secret's text.
    virtual QJsonObject reportState() const = 0;

Q_SIGNALS:
    // "OK" after storing, or "Cancel": the host closes the dialog.
    void closeRequested();
};
