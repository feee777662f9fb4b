#pragma once

#include <QByteArray>
#include <QSize>

class QWindow;

// The main window's first arrangement: never smaller than 1280 x 720, opened at
// that size centred on its screen, then maximised and shown.
class WindowSetup {
public:
    static constexpr QSize kMinimumSize{1280, 720};

    static void apply(QWindow &window);
    // Brings the window back in front of the user, as a second start of the app asks:
    // out of the taskbar, on top and with the keys. The token is that start's Wayland
    // activation token, without which a compositor may refuse the focus.
    static void raise(QWindow &window, const QByteArray &activationToken = {});
};
