#pragma once

#include <QJsonObject>
#include <QObject>

#include <atomic>
#include <memory>

class ContentBloc;
class QQuickWindow;
class Router;

// The app's start-up as a user lives it, each moment in milliseconds from the start of
// the process: the window made (its views loaded), its first frame (the splash), the
// first frame with home on top, the catalogue loaded. Made when the window is, before
// it draws. Frames are noted on the render thread; the rest on the UI thread.
class StartUpWatch : public QObject {
public:
    StartUpWatch(QQuickWindow &window, Router &router, std::shared_ptr<ContentBloc> content);
    ~StartUpWatch() override;

    // {"windowMs", "firstFrameMs", "homeFirstFrameMs", "catalogueLoadedMs"}, each only
    // once it happened.
    QJsonObject report() const;

    // Milliseconds since the kernel started this process. The start is the fork, which
    // exec keeps: the launcher, the dynamic linking and the static initialisers before
    // main all count. The kernel gives it in clock ticks (10 ms), so this reads
    // up to one tick high.
    static double sinceExecMs();

private:
    std::shared_ptr<ContentBloc> m_content;
    int m_contentListener = 0;
    // Boot-clock nanoseconds; 0 until it happened.
    qint64 m_windowNs = 0;
    qint64 m_catalogueNs = 0;
    std::atomic<qint64> m_firstFrameNs{0};
    std::atomic<qint64> m_homeFrameNs{0};
    // Home is on top of the stack, then in the scene the render thread took.
    std::atomic<bool> m_homeOnTop{false};
    std::atomic<bool> m_homeSynced{false};
};
