#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The application's layout direction, which the shell sets from the interface
// language, for the views: Main.qml mirrors the window by it, as KeyTools trades
// the Left and Right keys by it.
class WritingDirection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY rightToLeftChanged)
public:
    explicit WritingDirection(QObject *parent = nullptr);

    bool rightToLeft() const;

Q_SIGNALS:
    void rightToLeftChanged();
};
