#pragma once

#include <QSize>

class QWindow;

// The main window's first arrangement: never smaller than 1280 x 720, opened at
// that size centred on its screen, then maximised and shown.
class WindowSetup {
public:
    static constexpr QSize kMinimumSize{1280, 720};

    static void apply(QWindow &window);
    // Brings the window to the front, out of the task bar if it was minimised.
    static void raise(QWindow &window);
};
