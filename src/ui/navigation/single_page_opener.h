#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

class Router;

// The pages a screen opens, one at a time: while the page it opened is up, another
// open does nothing (two quick clicks open one player). The flag clears when that
// page is popped. UI thread only.
class SinglePageOpener {
public:
    // context: the screen; it must outlive this opener's use of the router.
    SinglePageOpener(Router &router, QObject *context) : m_router(router), m_context(context) {}

    bool isOpen() const { return m_open; }
    QObject *context() const { return m_context; }
    // False when a page is open already or the router refused the page.
    bool open(const QString &page, const QVariantMap &arguments = {});

private:
    Router &m_router;
    QObject *m_context;
    bool m_open = false;
};
