#include "ui/player/player_window.h"

#include <QGuiApplication>
#include <QScreen>

PlayerWindow::~PlayerWindow()
{
    forgetPendingSize();
}

bool PlayerWindow::isFullScreen() const
{
    return m_window && m_window->visibility() == QWindow::FullScreen;
}

void PlayerWindow::setFullScreen(bool on)
{
    if (!m_window || on == isFullScreen())
        return;
    if (on) {
        m_beforeFullScreen = m_window->visibility();
        m_window->showFullScreen();
    } else if (m_beforeFullScreen == QWindow::Maximized) {
        m_window->showMaximized();
    } else {
        m_window->showNormal();
    }
}

void PlayerWindow::setAspect(Aspect aspect)
{
    if (!m_window)
        return;
    const QSize size = aspect == FourByThree ? kFourByThreeSize : kNormalSize;
    if (!placesWindows() && (m_window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        leaveMaximizedAt(size, size.boundedTo(kNormalSize), m_window->maximumSize());
        return;
    }
    m_window->setMinimumSize(size.boundedTo(kNormalSize));
    resizeCentred(size);
}

void PlayerWindow::enterPictureInPicture(Corner corner)
{
    if (!m_window)
        return;
    if (!placesWindows()) {
        leaveMaximizedAt(kPictureSize, kPictureMinimum, kPictureMaximum);
        return;
    }
    m_window->showNormal();
    m_window->setMinimumSize(kPictureMinimum);
    m_window->setMaximumSize(kPictureMaximum);
    m_window->resize(kPictureSize);
    const QRect area = available();
    const bool right = corner == BottomRight || corner == TopRight;
    const bool bottom = corner == BottomRight || corner == BottomLeft;
    m_window->setPosition(right ? area.right() + 1 - kPictureSize.width() : area.left(),
                          bottom ? area.bottom() + 1 - kPictureSize.height() : area.top());
    setStaysOnTop(true);
}

void PlayerWindow::leavePictureInPicture()
{
    if (!m_window)
        return;
    forgetPendingSize();
    setStaysOnTop(false);
    m_window->setMaximumSize(available().size().expandedTo(kNormalSize));
    m_window->setMinimumSize(kNormalSize);
    resizeCentred(kNormalSize);
    m_window->showNormal();
}

PlayerWindow::Corner PlayerWindow::cornerOf(int stored)
{
    switch (stored) {
    case TopRight:
    case TopLeft:
    case BottomLeft:
        return Corner(stored);
    default:
        return BottomRight;
    }
}

void PlayerWindow::leaveMaximizedAt(QSize size, QSize minimum, QSize maximum)
{
    // A maximized or full-screen Wayland window has the compositor's size until the compositor has
    // taken it out of that state; a size of its own committed before then is a protocol error that
    // ends the app, and Qt 6.4 commits it. So the window leaves the state with its size hints held
    // at the size wanted, which the compositor's answer gives it, and the hints open up once it
    // has that size. A window already out of such a state is simply sized.
    forgetPendingSize();
    if (!(m_window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        m_window->setMinimumSize(minimum);
        m_window->setMaximumSize(maximum);
        m_window->resize(size);
        return;
    }
    m_window->setMinimumSize(size);
    m_window->setMaximumSize(size);
    const auto reached = [this, size, minimum, maximum] {
        if (m_window->size() != size)
            return;
        forgetPendingSize();
        m_window->setMinimumSize(minimum);
        m_window->setMaximumSize(maximum);
    };
    m_pendingSize = {QObject::connect(m_window, &QWindow::widthChanged, m_window, reached),
                     QObject::connect(m_window, &QWindow::heightChanged, m_window, reached)};
    m_window->showNormal();
}

void PlayerWindow::forgetPendingSize()
{
    for (const QMetaObject::Connection &connection : m_pendingSize)
        QObject::disconnect(connection);
}

bool PlayerWindow::placesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRect PlayerWindow::available() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kNormalSize);
}

void PlayerWindow::resizeCentred(QSize size)
{
    m_window->resize(size);
    const QRect area = available();
    m_window->setPosition(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void PlayerWindow::setStaysOnTop(bool on)
{
    // A Wayland compositor keeps no client above the others; the flag would only change the surface.
    if (!placesWindows())
        return;
    const bool wasVisible = m_window->isVisible();
    m_window->setFlag(Qt::WindowStaysOnTopHint, on);
    // Changing the flags of a shown window hides it on X11.
    if (wasVisible && !m_window->isVisible())
        m_window->show();
}
