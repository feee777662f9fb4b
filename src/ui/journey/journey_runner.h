#pragma once

#include "ui/journey/journey_script.h"
#include "ui/journey/journey_world.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <atomic>

class QIODevice;

// Runs a journey in the app's own window, one step after another. A step starts
// when the previous one's handlers have run and the window has drawn what they
// changed; keys are pressed and released the way a person does, with a pause
// after each that is longer than the screens' own focus steps, so that the event
// loop (which fires due timers in the order they fall due) keeps their order
// however loaded the machine is. UI thread only.
class JourneyRunner : public QObject {
    Q_OBJECT
public:
    // A key is held this long...
    static constexpr int kKeyHoldMs = 40;
    // ...and the next step waits this long after its release.
    static constexpr int kKeyGapMs = 100;

    struct Outcome {
        bool passed = false;
        // "line 12: until ContentScreen: not reached in 10 s (top page: HomeScreen)"
        QString failure;
        int stepsRun = 0;
        qint64 elapsedMs = 0;
    };

    // report receives the `state` lines; it must stay open for the run.
    JourneyRunner(JourneyScript script, JourneyWorld world, QIODevice &report, QObject *parent = nullptr);

    QCoro::Task<Outcome> run();

private:
    // Each answers "" when the step did its part, else why not.
    QCoro::Task<QString> runStep(const JourneyStep &step);
    QCoro::Task<QString> key(const JourneyStep &step);
    QCoro::Task<QString> type(const QString &text);
    QCoro::Task<QString> click(QPointF at);
    QCoro::Task<QString> drag(QPointF from, QPointF to, double holdSeconds);
    QCoro::Task<QString> press(const QString &text);
    QCoro::Task<QString> until(const JourneyStep &step);
    QCoro::Task<QString> shot(const QString &file);
    QString state(const JourneyStep &step);

    // Lets queued handlers run, then waits for the window to draw.
    QCoro::Task<> settle();
    QCoro::Task<> pause(int ms);
    void sendKey(int type, int key, int modifiers, const QString &text);
    void sendMouse(int type, QPointF at, bool buttonDown = false);

    JourneyScript m_script;
    JourneyWorld m_world;
    QIODevice &m_report;
    quint64 m_framesSwapped = 0;
    // The first frame swapped after the last push, in steady-clock nanoseconds (0: not
    // yet); written on the render thread.
    std::atomic<qint64> m_pageShownNs{0};
    // The first frame drawn from a scene synchronised after the last key press.
    std::atomic<bool> m_syncedSinceKey{false};
    std::atomic<qint64> m_keyFrameNs{0};
};
