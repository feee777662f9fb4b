/*
 * Gives the main window its first size, place and maximised state, and holds it to its minimum
 * size from then on.
 */
#include "ui/window_setup.h"

#include <QScreen>
#include <QWindow>

namespace {
// Without a window manager nobody honours the minimum size hint, so the window
// grows back itself.
void keepMinimumSize(QWindow &window)
{
    auto enforce = [&window] {
        // A window shrunk to 1000 x 800 becomes 1280 x 800; the comparison ends the round that
        // resize itself starts through these signals.
        const QSize current = window.size();
        const QSize bounded = current.expandedTo(window.minimumSize());
        if (bounded != current)
            window.resize(bounded);
    };
    QObject::connect(&window, &QWindow::widthChanged, &window, enforce);
    QObject::connect(&window, &QWindow::heightChanged, &window, enforce);
}
} // namespace

void WindowSetup::apply(QWindow &window)
{
    window.setMinimumSize(kMinimumSize);
    keepMinimumSize(window);
    window.resize(kMinimumSize);
    if (const QScreen *screen = window.screen()) {
        const QRect available = screen->availableGeometry();
        // With 1920 x 1080 available at the origin the centre is 959, 539, so the corner lands at
        // 319, 179.
        window.setPosition(available.center() - QPoint(kMinimumSize.width() / 2, kMinimumSize.height() / 2));
    }
    window.showMaximized();
}

void WindowSetup::raise(QWindow &window)
{
    if (window.windowStates() & Qt::WindowMinimized)
        window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.requestActivate();
}
