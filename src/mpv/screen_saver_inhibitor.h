#pragma once

#include <QObject>

// Keeps the desktop's screen saver and display sleep off while any video is shown, through
// the session bus's org.freedesktop.ScreenSaver. Counted: the first acquire inhibits, the
// last release lifts it. Without a session bus or that service it does nothing. Calls are
// asynchronous; UI thread only.
class ScreenSaverInhibitor : public QObject {
    Q_OBJECT
public:
    static ScreenSaverInhibitor &instance();

    void acquire();
    void release();
    bool inhibited() const { return m_cookie != 0; }

private:
    ScreenSaverInhibitor() = default;
    void inhibit();
    void lift();

    int m_users = 0;
    quint32 m_cookie = 0;
    bool m_pending = false;
};
