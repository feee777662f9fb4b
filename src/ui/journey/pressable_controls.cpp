/*
 * Lists the controls a mouse press could reach at this moment. It walks the window's accessibility
 * tree for roles that take a press, then checks each candidate against the item tree: it must be
 * shown, and a click at its centre must land on it or on something inside it. Searching by text
 * filters that same list, so a covered or hidden control is not found by name either.
 */
#include "ui/journey/pressable_controls.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

namespace {

bool takesPress(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::ComboBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
        return true;
    default:
        return false;
    }
}

bool shownEffectively(const QQuickItem *item)
{
    // An item keeps its own opacity when a parent fades out, so the whole parent chain has to be
    // checked.
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0)
            return false;
    }
    return item->isEnabled() && item->width() > 0 && item->height() > 0;
}

// The item a click at this scene point reaches: the top-most visible item under it
// that takes mouse buttons.
QQuickItem *mouseTargetAt(QQuickItem *item, QPointF scenePoint)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return nullptr;
    // A point outside an item rules out its children only when the item clips; otherwise children
    // may reach beyond its bounds and are still searched.
    const bool inside = item->contains(item->mapFromScene(scenePoint));
    if (item->clip() && !inside)
        return nullptr;
    QList<QQuickItem *> children = item->childItems();
    // Siblings with equal z are painted in list order, so the sort must be stable. A, B and C with
    // z 0, 1 and 0 sort to A, C, B, and the reverse walk tries B, then C, then A.
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (QQuickItem *target = mouseTargetAt(*child, scenePoint))
            return target;
    }
    // The popup overlay takes every press to watch for its popups, but passes it on when none is open.
    const bool passesOn = item->inherits("QQuickOverlay");
    return inside && !passesOn && item->isEnabled() && item->acceptedMouseButtons() != Qt::NoButton ? item : nullptr;
}

bool isWithin(const QQuickItem *item, const QQuickItem *ancestor)
{
    // The click often lands on a mouse area inside the control, which counts as the control
    // itself. A null item, when nothing takes the click, answers false.
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (at == ancestor)
            return true;
    }
    return false;
}

bool showsText(const QQuickItem *item, const QString &text)
{
    for (const QQuickItem *child : item->childItems()) {
        if (!child->isVisible())
            continue;
        // Compared by class name because these Qt Quick classes have no public headers; types
        // derived from them match too. The text must be equal in full, including case.
        if (child->inherits("QQuickText") || child->inherits("QQuickTextEdit") || child->inherits("QQuickTextInput")) {
            if (child->property("text").toString() == text)
                return true;
        }
        if (showsText(child, text))
            return true;
    }
    return false;
}

void collect(QAccessibleInterface *node, QQuickWindow &window, QList<PressableControl> &found)
{
    if (!node)
        return;
    auto *item = qobject_cast<QQuickItem *>(node->object());
    if (item && takesPress(node->role()) && !node->state().invisible && !node->state().disabled
        && shownEffectively(item)) {
        // A control of 100 by 40 with its corner at (10, 20) is tested and later pressed at (60,
        // 40). One whose centre is scrolled out of the window is left out even if an edge still
        // shows.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        const QRectF inWindow(QPointF(0, 0), QSizeF(window.size()));
        if (inWindow.contains(centre) && isWithin(mouseTargetAt(window.contentItem(), centre), item))
            found.append({item, node->text(QAccessible::Name), centre});
    }
    // Children are visited whether or not this node qualified, since a pressable control may sit
    // inside a plain container or inside another control.
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), window, found);
}

} // namespace

QList<PressableControl> PressableControls::all(QQuickWindow &window)
{
    // The tree is built on demand; without an assistive technology it must be asked for.
    if (!QAccessible::isActive())
        QAccessible::setActive(true);
    QList<PressableControl> found;
    collect(QAccessible::queryAccessibleInterface(&window), window, found);
    return found;
}

QList<PressableControl> PressableControls::named(QQuickWindow &window, const QString &text)
{
    QList<PressableControl> matching;
    for (const PressableControl &control : all(window)) {
        // A list item matches through the text of a button inside it, so both can be returned, the
        // outer one first.
        if (control.name == text || showsText(control.item, text))
            matching.append(control);
    }
    return matching;
}
