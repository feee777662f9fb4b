#pragma once

#include "playback/player_engine.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <utility>

// Work a channel switch leaves until the new stream shows its first picture, so that it
// does not take the processor from the engine while the stream opens (the guide request,
// the list's selection, the history). It runs after the engine's first frame, a failure
// to open, a patience of its own, or at once on flush(). UI thread only.
class AfterFirstFrame : public QObject {
    Q_OBJECT
public:
    static constexpr int kPatienceMs = 1500;

    explicit AfterFirstFrame(PlayerEngine &engine, QObject *parent = nullptr);

    // Work under a name: later work under the same name replaces it (a guide request for
    // a channel already left), work under other names runs in the order it came.
    void defer(const QString &name, std::function<void()> work);
    // Runs what waits now: before reading what it would change.
    void flush();
    bool waiting() const { return !m_work.isEmpty(); }

private:
    QList<std::pair<QString, std::function<void()>>> m_work;
    QTimer m_patience;
};
