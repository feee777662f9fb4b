#pragma once

#include <chrono>

class DialogHost;
class QQuickItem;
class QQuickWindow;
class Router;
class ScreenController;
class SingleInstance;
class StartUpWatch;

// What a journey acts on and looks at: the app's window, its navigation stack
// and its dialogs. The top page's view is the current item of the window's page
// stack (the StackView named "pages"). UI thread only.
struct JourneyWorld {
    QQuickWindow &window;
    Router &router;
    DialogHost &dialogs;
    // When the journey last pressed a key; what a key's effect is timed from.
    std::chrono::steady_clock::time_point lastKeyAt{};
    // The first frame swapped after the top page was pushed; what its user first saw.
    std::chrono::steady_clock::time_point pageShownAt{};
    // The first frame that could show the last key press's effect.
    std::chrono::steady_clock::time_point keyFrameAt{};
    // The app's start-up moments; null when nobody watched them.
    const StartUpWatch *startUp = nullptr;
    // The app's hold on its store, which later starts ask to raise the window; null when none.
    const SingleInstance *instance = nullptr;

    QQuickItem *topView() const;
    // Null for a page without a controller (a placeholder).
    ScreenController *topController() const;
};
