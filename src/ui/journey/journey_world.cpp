/*
 * Finds the page now on top by locating the item named "pages" and reading its current item, then
 * that page's controller. Both are looked up afresh on each call, so navigation between calls is
 * seen.
 */
#include "ui/journey/journey_world.h"

#include "ui/screens/screen_controller.h"

#include <QQuickItem>
#include <QQuickWindow>

QQuickItem *JourneyWorld::topView() const
{
    auto *pages = window.contentItem()->findChild<QQuickItem *>(QStringLiteral("pages"));
    if (!pages) {
        // StackView's items have no parent object; look through the item tree.
        const auto search = [](auto &self, QQuickItem *item) -> QQuickItem * {
            // Depth first, the first match wins; the lambda receives itself as self because it
            // cannot name itself.
            for (QQuickItem *child : item->childItems()) {
                if (child->objectName() == u"pages")
                    return child;
                if (QQuickItem *found = self(self, child))
                    return found;
            }
            return nullptr;
        };
        pages = search(search, window.contentItem());
    }
    return pages ? pages->property("currentItem").value<QQuickItem *>() : nullptr;
}

ScreenController *JourneyWorld::topController() const
{
    QQuickItem *view = topView();
    return view ? qobject_cast<ScreenController *>(view->property("controller").value<QObject *>()) : nullptr;
}
