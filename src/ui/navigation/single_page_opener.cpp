/*
 * A flag set only after the router accepts a push blocks further ones until the whenPopped()
 * callback clears it.
 */
#include "ui/navigation/single_page_opener.h"

#include "ui/navigation/router.h"

bool SinglePageOpener::open(const QString &page, const QVariantMap &arguments)
{
    if (m_open || !m_router.push(page, arguments))
        return false;
    m_open = true;
    m_router.whenPopped(page, m_context, [this] { m_open = false; });
    return true;
}
