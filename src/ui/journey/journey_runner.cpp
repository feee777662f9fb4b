/*
 * Plays a journey script on the live window, one step at a time, by sending key and mouse events,
 * waiting for conditions, taking pictures and writing state lines. run() waits for the window to
 * be exposed and hands each step to runStep(); an empty string back means success, and the first
 * reason for failure ends the run. Input steps end with settle(), which waits for a fresh frame,
 * so that the next step meets the result of the last. Meanwhile the frame signals connected in the
 * constructor note when a pushed page or a key press got its first frame, and state() copies those
 * times into m_world for JourneyReport.
 */
#include "ui/journey/journey_runner.h"

#include "playback/playback_watch.h"
#include "runtime/single_instance.h"
#include "ui/journey/journey_report.h"
#include "ui/journey/pressable_controls.h"
#include "ui/navigation/router.h"
#include "ui/screens/screen_controller.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QIODevice>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// Twelve moves 20 ms apart make a drag last about 240 ms, with one more 20 ms pause before the
// release.
constexpr int kDragSteps = 12;
constexpr int kDragStepMs = 20;
constexpr int kPollMs = 20;
constexpr int kFrameWaitMs = 1000;
constexpr int kFramePollMs = 5;
constexpr auto kFirstFrameWait = 10000ms;

// At most four significant digits, without trailing zeros: 2.5 gives "2.5 s" and 10 gives "10 s".
QString secondsText(double seconds)
{
    return QString::number(seconds, 'g', 4) + QStringLiteral(" s");
}

} // namespace

JourneyRunner::JourneyRunner(JourneyScript script, JourneyWorld world, QIODevice &report, QObject *parent)
    : QObject(parent), m_script(std::move(script)), m_world(world), m_report(report)
{
    // Frames are swapped on the render thread; the count is kept here, on ours.
    connect(
        &m_world.window, &QQuickWindow::frameSwapped, this, [this] { ++m_framesSwapped; }, Qt::QueuedConnection);
    // A page is shown with the first frame after its push: timed where the frame is swapped.
    connect(&m_world.router, &Router::pushed, this, [this] { m_pageShownNs = 0; });
    // A direct connection runs on the thread that swaps the frame, so the time is not delayed by a
    // busy UI thread.
    connect(
        &m_world.window, &QQuickWindow::frameSwapped, this,
        [this] {
            qint64 none = 0;
            // Succeeds only while the value is still 0, so the first frame after a reset is kept
            // and later ones leave it alone. The push handler above does the reset for pages,
            // key() for key presses.
            m_pageShownNs.compare_exchange_strong(none, std::chrono::steady_clock::now().time_since_epoch().count());
            qint64 noKeyFrame = 0;
            if (m_syncedSinceKey)
                m_keyFrameNs.compare_exchange_strong(noKeyFrame,
                                                     std::chrono::steady_clock::now().time_since_epoch().count());
        },
        Qt::DirectConnection);
    // A frame already being drawn when a key comes cannot show it: only one synchronised
    // after the key does.
    connect(
        &m_world.window, &QQuickWindow::beforeSynchronizing, this, [this] { m_syncedSinceKey = true; },
        Qt::DirectConnection);
}

// The runner, the window and the router must live until this task ends. The elapsed time includes
// the wait for the window, and stepsRun counts only steps that succeeded.
QCoro::Task<JourneyRunner::Outcome> JourneyRunner::run()
{
    QElapsedTimer clock;
    clock.start();
    Outcome outcome;
    // The journey starts on the window as a person first sees it.
    while (!m_world.window.isExposed() && clock.elapsed() < kFirstFrameWait.count())
        co_await pause(kPollMs);
    // Reached after ten seconds even if the window was never exposed; settle() then returns
    // without waiting for a frame.
    m_world.window.requestActivate();
    co_await settle();

    for (const JourneyStep &step : m_script.steps) {
        const QString reason = co_await runStep(step);
        if (!reason.isEmpty()) {
            outcome.failure = QStringLiteral("line %1: %2: %3 (top page: %4)")
                                  .arg(step.line)
                                  .arg(step.source, reason, m_world.router.top());
            outcome.elapsedMs = clock.elapsed();
            co_return outcome;
        }
        ++outcome.stepsRun;
    }
    outcome.passed = true;
    outcome.elapsedMs = clock.elapsed();
    co_return outcome;
}

// Gives an empty string when the step succeeded, otherwise the reason, to which run() adds the
// line and the top page. The step is held by reference across suspensions, which works because it
// lives in m_script.
QCoro::Task<QString> JourneyRunner::runStep(const JourneyStep &step)
{
    switch (step.kind) {
    case JourneyStep::Key:
        co_return co_await key(step);
    case JourneyStep::Type:
        co_return co_await type(step.text);
    case JourneyStep::Click:
        co_return co_await click(step.from);
    case JourneyStep::Drag:
        co_return co_await drag(step.from, step.to, step.seconds);
    case JourneyStep::Press:
        co_return co_await press(step.text);
    case JourneyStep::Wait:
        co_await pause(int(step.seconds * 1000));
        co_await settle();
        co_return QString();
    case JourneyStep::Until:
    case JourneyStep::UntilPlaying:
    case JourneyStep::UntilStatus:
    case JourneyStep::UntilScreen:
    case JourneyStep::UntilRaised:
        co_return co_await until(step);
    case JourneyStep::Shot:
        co_return co_await shot(step.text);
    case JourneyStep::State:
        // Does not settle first: the line shows things as the step before left them.
        co_return state(step);
    case JourneyStep::Open:
        if (!m_world.router.push(step.text, step.arguments))
            co_return QStringLiteral("no page named %1").arg(step.text);
        co_await settle();
        co_return QString();
    }
    co_return QStringLiteral("unknown step");
}

QCoro::Task<QString> JourneyRunner::key(const JourneyStep &step)
{
    for (int i = 0; i < step.repeat; ++i) {
        // Keys reach a window only while it is active; without a window manager we ask ourselves.
        m_world.window.requestActivate();
        const QString text = step.key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        // Reset before the press so that the first frame synchronised after it is the one timed.
        // With a repeat of 3 each press starts afresh, and a later state() reports the last one.
        m_keyFrameNs = 0;
        m_syncedSinceKey = false;
        m_world.lastKeyAt = std::chrono::steady_clock::now();
        sendKey(QEvent::KeyPress, step.key, step.modifiers, text);
        co_await pause(kKeyHoldMs);
        sendKey(QEvent::KeyRelease, step.key, step.modifiers, text);
        co_await pause(kKeyGapMs);
        co_await settle();
    }
    co_return QString();
}

QCoro::Task<QString> JourneyRunner::type(const QString &text)
{
    m_world.window.requestActivate();
    for (const QChar character : text) {
        // For ASCII letters and digits Qt's key code equals the upper-case character: 'a' becomes
        // 65, which is Qt::Key_A. Other characters, such as 'é', go out with key 0 and are carried
        // by the text alone.
        const int key = character.isLetterOrNumber() && character.unicode() < 128 ? character.toUpper().unicode() : 0;
        sendKey(QEvent::KeyPress, key, 0, QString(character));
        sendKey(QEvent::KeyRelease, key, 0, QString(character));
        co_await pause(kKeyHoldMs);
    }
    co_await settle();
    co_return QString();
}

QCoro::Task<QString> JourneyRunner::click(QPointF at)
{
    // The pointer arrives first, so that hover reacts as it does under a hand.
    sendMouse(QEvent::MouseMove, at);
    co_await settle();
    sendMouse(QEvent::MouseButtonPress, at, true);
    co_await pause(kKeyHoldMs);
    sendMouse(QEvent::MouseButtonRelease, at);
    co_await pause(kKeyGapMs);
    co_await settle();
    co_return QString();
}

QCoro::Task<QString> JourneyRunner::drag(QPointF from, QPointF to, double holdSeconds)
{
    sendMouse(QEvent::MouseMove, from);
    sendMouse(QEvent::MouseButtonPress, from, true);
    // The hold comes before the first move, so an item that reacts to a long press sees the
    // pointer resting.
    if (holdSeconds > 0)
        co_await pause(int(holdSeconds * 1000));
    for (int step = 1; step <= kDragSteps; ++step) {
        co_await pause(kDragStepMs);
        // Counting from 1 to 12 makes the last move land exactly on `to`: from x 0 to 120 the
        // pointer goes 10, 20 and so on up to 120.
        sendMouse(QEvent::MouseMove, from + (to - from) * step / kDragSteps, true);
    }
    co_await pause(kDragStepMs);
    sendMouse(QEvent::MouseButtonRelease, to);
    co_await pause(kKeyGapMs);
    co_await settle();
    co_return QString();
}

QCoro::Task<QString> JourneyRunner::press(const QString &text)
{
    const QList<PressableControl> controls = PressableControls::named(m_world.window, text);
    if (controls.isEmpty()) {
        QStringList names;
        // Lists what could have been pressed, so that a misspelt name can be corrected from the
        // message alone.
        for (const PressableControl &control : PressableControls::all(m_world.window))
            names << QLatin1Char('"') + control.name + QLatin1Char('"');
        co_return QStringLiteral("no visible, enabled control named or showing \"%1\"; there are %2")
            .arg(text, names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", ")));
    }
    // Two matches fail the step instead of clicking the first, so the outcome never depends on the
    // order of the controls.
    if (controls.size() > 1)
        co_return QStringLiteral("%1 controls are named or show \"%2\"").arg(controls.size()).arg(text);
    co_return co_await click(controls.first().centre);
}

QCoro::Task<QString> JourneyRunner::until(const JourneyStep &step)
{
    const bool page = step.kind == JourneyStep::Until;
    const auto reached = [this, page, &step] {
        if (page)
            return m_world.router.top() == step.text;
        if (step.kind == JourneyStep::UntilRaised)
            return m_world.instance && m_world.instance->raiseRequests() > 0;
        // Looked up again at each poll, because the top page can change while the step waits.
        const ScreenController *controller = m_world.topController();
        if (step.kind == JourneyStep::UntilStatus)
            return controller && controller->overlayStatus() == step.text;
        if (step.kind == JourneyStep::UntilScreen) {
            // Needs at least one argument, as firstKey() requires a map that is not empty. Values
            // are compared as text, so a number 3 in the state matches "3" and a true matches
            // "true".
            const QString field = step.arguments.firstKey();
            const QJsonValue value = controller ? controller->reportState().value(field) : QJsonValue();
            return value.toVariant().toString() == step.arguments.first().toString();
        }
        const PlaybackWatch *watch = controller ? controller->playback() : nullptr;
        return watch && watch->firstFrameShown();
    };
    QElapsedTimer waited;
    waited.start();
    // The condition is tested before the clock, so a limit of 0 still gets one look and a change
    // during the last pause still counts.
    while (!reached()) {
        if (waited.elapsed() >= qint64(step.seconds * 1000))
            co_return (page                                    ? QStringLiteral("not reached in %1")
                       : step.kind == JourneyStep::UntilStatus ? QStringLiteral("status not reached in %1")
                       : step.kind == JourneyStep::UntilScreen ? QStringLiteral("the screen did not say so in %1")
                       : step.kind == JourneyStep::UntilRaised
                           ? QStringLiteral("no later start raised the window in %1")
                           : QStringLiteral("no picture in %1"))
                .arg(secondsText(step.seconds));
        co_await pause(kPollMs);
    }
    co_await settle();
    co_return QString();
}

QCoro::Task<QString> JourneyRunner::shot(const QString &file)
{
    // Lets the changes of the last step be drawn before the picture is taken.
    co_await settle();
    if (!m_world.window.grabWindow().save(file, "PNG"))
        co_return QStringLiteral("cannot write %1").arg(file);
    co_return QString();
}

QString JourneyRunner::state(const JourneyStep &step)
{
    // 0 means no frame since the last push. The older time then stays in m_world, and
    // JourneyReport leaves it out because it is not later than the push; the key frame below works
    // the same way.
    if (const qint64 shown = m_pageShownNs; shown > 0)
        m_world.pageShownAt = std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(shown));
    if (const qint64 shown = m_keyFrameNs; shown > 0)
        m_world.keyFrameAt = std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(shown));
    QJsonObject line = JourneyReport::build(m_world);
    line.insert(QStringLiteral("line"), step.line);
    // Compact JSON has no line breaks, so each state step is exactly one line of the report.
    const QByteArray text = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    if (m_report.write(text) != text.size())
        return QStringLiteral("cannot write the report");
    return QString();
}

QCoro::Task<> JourneyRunner::settle()
{
    // Delivers what is already queued first, so that its effects are in the frame asked for below.
    QCoreApplication::sendPostedEvents();
    // A window that is not exposed draws no frames, and waiting for one would cost the full second
    // each time.
    if (!m_world.window.isExposed())
        co_return;
    // Read before update(), so that the new frame cannot be missed. The count goes up through a
    // queued connection, so it changes only while pause() lets the event loop run; after a second
    // without a frame the journey goes on anyway.
    const quint64 before = m_framesSwapped;
    m_world.window.update();
    QElapsedTimer waited;
    waited.start();
    while (m_framesSwapped == before && waited.elapsed() < kFrameWaitMs)
        co_await pause(kFramePollMs);
}

QCoro::Task<> JourneyRunner::pause(int ms)
{
    // Precise: a coarse timer may fire early or late by 5 %.
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(ms);
    co_await qCoro(timer).waitForTimeout();
}

void JourneyRunner::sendKey(int type, int key, int modifiers, const QString &text)
{
    QKeyEvent event(QEvent::Type(type), key, Qt::KeyboardModifiers(modifiers), text);
    // sendEvent() delivers before it returns, so the event can live on the stack and its handlers
    // have run when the caller goes on.
    QCoreApplication::sendEvent(&m_world.window, &event);
}

void JourneyRunner::sendMouse(int type, QPointF at, bool buttonDown)
{
    const auto eventType = QEvent::Type(type);
    // Follows Qt's convention: a move names no button of its own and only lists those held, while
    // a release names the left button but no longer counts it as held.
    const Qt::MouseButton button = eventType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = buttonDown ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(eventType, at, m_world.window.mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_world.window, &event);
}
