#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The item every page's view is drawn in (PageView.qml builds on it): a focus scope
// that takes the page's controller, made before the view, and owns it from then on,
// so that the controller goes when the page goes. UI thread only.
class PageFrame : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *controller READ controller WRITE setController NOTIFY controllerChanged)
public:
    explicit PageFrame(QQuickItem *parent = nullptr);

    QObject *controller() const { return m_controller; }
    // The frame becomes the controller's parent.
    void setController(QObject *controller);

Q_SIGNALS:
    void controllerChanged();

private:
    QPointer<QObject> m_controller;
};
