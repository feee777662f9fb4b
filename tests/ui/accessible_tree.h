#pragma once

#include <QAccessible>
#include <vector>

// What an assistive tool sees of a window: every shown interface below parent.
inline std::vector<QAccessibleInterface *> shownInterfaces(QAccessibleInterface *parent)
{
    std::vector<QAccessibleInterface *> shown;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        if (!child || !child->isValid() || child->state().invisible)
            continue;
        shown.push_back(child);
        const std::vector<QAccessibleInterface *> below = shownInterfaces(child);
        shown.insert(shown.end(), below.begin(), below.end());
    }
    return shown;
}
