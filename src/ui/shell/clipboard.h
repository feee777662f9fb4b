#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The system clipboard for QML, which has no API of its own for it.
// UI thread only; the toast needs MyApp.
class Clipboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Clipboard(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void setText(const QString &text);
    Q_INVOKABLE QString text() const;
    // Copies text and, when toastText is not empty, tells the user with a toast.
    Q_INVOKABLE void copy(const QString &text, const QString &toastText);
};
