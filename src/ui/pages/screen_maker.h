#pragma once

#include "ui/screens/screen_context.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Makes the screen of a page as it opens: the controller class the page table names
// for the page, given the app and the page's arguments, so that no screen has to
// look either up. Main.qml hands what it makes to the page's frame, which owns it.
// UI thread only.
class ScreenMaker : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Screens)
    QML_SINGLETON
public:
    // No default argument: QML must take the one create() makes.
    ScreenMaker(MyApp &app, QObject *parent);
    static ScreenMaker *create(QQmlEngine *, QJSEngine *);

    // Null for a name that is no page. The caller owns the screen.
    static QObject *screenFor(const QString &page, const ScreenContext &context);
    Q_INVOKABLE QObject *make(const QString &page, const QVariantMap &arguments) const;

private:
    MyApp &m_app;
};
