#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QSize>
#include <QWindow>

#include <array>

// The app window as a player arranges it: full screen, the two aspect sizes, and the
// small always-on-top picture-in-picture window in a corner of the primary screen's
// free area. Where the windowing system places windows itself (Wayland: no client
// positions, no stay-on-top), the small window goes where the compositor puts it and
// the user moves it. The window outlives every player; without one every call does
// nothing. UI thread only.
class PlayerWindow {
public:
    enum Corner { BottomRight, TopRight, TopLeft, BottomLeft };
    enum Aspect { SixteenByNine, FourByThree };

    static constexpr QSize kNormalSize{1280, 720};
    static constexpr QSize kFourByThreeSize{1080, 800};
    static constexpr QSize kPictureSize{350, 220};
    static constexpr QSize kPictureMinimum{200, 150};
    static constexpr QSize kPictureMaximum{1200, 800};

    PlayerWindow() = default;
    PlayerWindow(const PlayerWindow &) = delete;
    PlayerWindow &operator=(const PlayerWindow &) = delete;
    ~PlayerWindow();

    void setWindow(QWindow *window) { m_window = window; }
    QWindow *window() const { return m_window.data(); }

    bool isFullScreen() const;
    void setFullScreen(bool on);

    // 1280 x 720 or 1080 x 800, centred; the minimum size follows, so that 4 : 3 fits.
    void setAspect(Aspect aspect);

    void enterPictureInPicture(Corner corner);
    // Back to a normal 1280 x 720 window, centred, no longer on top.
    void leavePictureInPicture();

    // The stored corner number: 1 top right, 2 top left, 3 bottom left, anything else bottom right.
    static Corner cornerOf(int stored);
    // Whether the app may place its window and keep it on top (X11), or only the
    // compositor does (Wayland).
    static bool placesWindows();

private:
    QRect available() const;
    void resizeCentred(QSize size);
    void setStaysOnTop(bool on);
    // Wayland: out of the maximized or full-screen state, at size, then free between minimum and maximum.
    void leaveMaximizedAt(QSize size, QSize minimum, QSize maximum);
    void forgetPendingSize();

    QPointer<QWindow> m_window;
    std::array<QMetaObject::Connection, 2> m_pendingSize; // width and height changes
    QWindow::Visibility m_beforeFullScreen = QWindow::Windowed;
};
