/*
 * Keeps the page stack as plain data and tells listeners of each change by signals. The entries
 * are altered before anything is emitted, so a handler already sees the new top, and the specific
 * signal goes out before stackChanged.
 */
#include "ui/navigation/router.h"

#include "ui/navigation/page_table.h"
#include "ui/shell/my_app.h"

#include <QJSEngine>

Router *Router::create(QQmlEngine *, QJSEngine *)
{
    Router *router = &MyApp::instance()->router();
    // Without this the QML engine would take the singleton as its own and delete it, though the
    // app shell owns it.
    QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
    return router;
}

QStringList Router::stack() const
{
    QStringList pages;
    for (const Entry &entry : m_entries)
        pages << entry.page;
    return pages;
}

bool Router::push(const QString &page, const QVariantMap &arguments)
{
    if (!PageTable::find(page))
        return false;
    m_lastPushAt = std::chrono::steady_clock::now();
    m_entries.append({page, arguments});
    Q_EMIT pushed(page, arguments);
    Q_EMIT stackChanged();
    return true;
}

void Router::pop()
{
    if (m_entries.size() <= 1)
        return;
    const QString page = m_entries.takeLast().page;
    Q_EMIT popped(page);
    Q_EMIT stackChanged();
}

void Router::popToBottom()
{
    // One pop at a time, so each page sends its own popped signal and its whenPopped() callbacks
    // run.
    while (m_entries.size() > 1)
        pop();
}

bool Router::replaceAll(const QString &page, const QVariantMap &arguments)
{
    if (!PageTable::find(page))
        return false;
    m_entries = {{page, arguments}};
    Q_EMIT replacedAll(page, arguments);
    Q_EMIT stackChanged();
    return true;
}

QUrl Router::viewOf(const QString &page) const
{
    return PageTable::viewUrl(page);
}

void Router::whenPopped(const QString &page, QObject *context, std::function<void()> then)
{
    // The lambda must cut its own connection, which exists only once connect() returns, so both
    // share this holder.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        connect(this, &Router::popped, context, [page, connection, then = std::move(then)](const QString &gone) {
            if (gone != page)
                return;
            // Cut before the call, so that then() may open and pop the same page without running
            // again.
            disconnect(*connection);
            then();
        });
}
