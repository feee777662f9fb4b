#include "ui/navigation/router.h"

#include "ui/shell/my_app.h"

#include <QJSEngine>

Router *Router::create(QQmlEngine *, QJSEngine *)
{
    Router *router = &MyApp::instance()->router();
    QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
    return router;
}

void Router::push(const QString &screen)
{
    m_stack.append(screen);
    Q_EMIT pushed(screen);
    Q_EMIT stackChanged();
}

void Router::pop()
{
    if (m_stack.size() <= 1)
        return;
    const QString screen = m_stack.takeLast();
    Q_EMIT popped(screen);
    Q_EMIT stackChanged();
}

void Router::replaceAll(const QString &screen)
{
    m_stack = {screen};
    Q_EMIT replacedAll(screen);
    Q_EMIT stackChanged();
}
