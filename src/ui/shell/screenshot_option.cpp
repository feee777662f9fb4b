/*
 * Takes a picture of the window from the command line, after optional key presses and a mouse
 * drag. parse() reads and checks the arguments; schedule() turns them into timers laid out in
 * advance on one time line: keys, drag, then the picture. The timers fire in the event loop, so
 * schedule() returns at once. The last one saves the file, prints the top page's name and ends the
 * application.
 */
#include "ui/shell/screenshot_option.h"

#include "ui/navigation/router.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int kKeyGapMs = 250;
constexpr int kSettleMs = 500;
constexpr int kDragSteps = 12;
constexpr int kDragStepMs = 20;

// Returns 0 for a name that is not exactly one known key; parse() relies on this to reject it
// before anything is scheduled.
int keyCode(const QString &name)
{
    const QKeySequence sequence = QKeySequence::fromString(name);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return 0;
    return sequence[0].key();
}

void sendKey(QQuickWindow &window, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    // sendEvent() delivers at once and does not take ownership, so both events can live on the
    // stack.
    QCoreApplication::sendEvent(&window, &press);
    QCoreApplication::sendEvent(&window, &release);
}

void sendMouse(QQuickWindow &window, QEvent::Type type, QPointF at)
{
    // Qt expects the buttons held after the event: none on release, the left one on press and
    // move. A move is caused by no button, so its own button is NoButton.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, window.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

// Press, a steady move and release, as a hand would drag; returns how long it takes.
int scheduleDrag(QQuickWindow &window, int start, QPointF from, QPointF to)
{
    QTimer::singleShot(start, Qt::PreciseTimer, &window,
                       [&window, from] { sendMouse(window, QEvent::MouseButtonPress, from); });
    for (int step = 1; step <= kDragSteps; ++step) {
        // Evenly spaced points that end exactly on the target: from (0,0) to (120,60), step 3 of
        // 12 is (30,15), sent 60 ms after the press.
        const QPointF at = from + (to - from) * step / kDragSteps;
        QTimer::singleShot(start + step * kDragStepMs, Qt::PreciseTimer, &window,
                           [&window, at] { sendMouse(window, QEvent::MouseMove, at); });
    }
    // The release comes one step after the last move, 13 * 20 = 260 ms after the press.
    const int end = start + (kDragSteps + 1) * kDragStepMs;
    QTimer::singleShot(end, Qt::PreciseTimer, &window,
                       [&window, to] { sendMouse(window, QEvent::MouseButtonRelease, to); });
    return end - start;
}

} // namespace

// No value means that no picture was asked for, and the other options are then ignored. On bad
// arguments an option is still returned, so the caller has to look at *error, which is written on
// failure but not cleared here; a later problem overwrites an earlier one.
std::optional<ScreenshotOption> ScreenshotOption::parse(const QStringList &arguments, QString *error)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--screenshot"));
    if (at < 0)
        return std::nullopt;
    ScreenshotOption option;
    if (at + 1 >= arguments.size()) {
        *error = QStringLiteral("--screenshot needs a file name");
        return option;
    }
    option.file = arguments[at + 1];
    if (const qsizetype after = arguments.indexOf(QStringLiteral("--after")); after >= 0) {
        bool ok = false;
        // A missing number leaves ok false, so it is reported just like text that is not a number.
        option.afterSeconds = after + 1 < arguments.size() ? arguments[after + 1].toDouble(&ok) : 0;
        if (!ok || option.afterSeconds < 0)
            *error = QStringLiteral("--after needs a number of seconds");
    }
    if (const qsizetype keys = arguments.indexOf(QStringLiteral("--keys")); keys >= 0) {
        if (keys + 1 >= arguments.size()) {
            *error = QStringLiteral("--keys needs a list like \"Down,Down,Return\"");
        } else {
            // Empty parts are dropped: "Down,,Return" gives two keys, not three.
            option.keys = arguments[keys + 1].split(u',', Qt::SkipEmptyParts);
            for (const QString &key : option.keys) {
                if (!keyCode(key.trimmed()))
                    *error = QStringLiteral("unknown key \"%1\"").arg(key);
            }
        }
    }
    if (const qsizetype drag = arguments.indexOf(QStringLiteral("--drag")); drag >= 0) {
        const QStringList parts = drag + 1 < arguments.size() ? arguments[drag + 1].split(u',') : QStringList();
        QList<double> numbers;
        bool ok = parts.size() == 4;
        // The loop stops at the first part that is no number, so the list holds four entries
        // whenever ok is still true below.
        for (qsizetype i = 0; ok && i < parts.size(); ++i)
            numbers.append(parts[i].trimmed().toDouble(&ok));
        if (ok)
            option.drag = std::pair{QPointF(numbers[0], numbers[1]), QPointF(numbers[2], numbers[3])};
        else
            *error = QStringLiteral("--drag needs four numbers: \"X1,Y1,X2,Y2\"");
    }
    return option;
}

// Precise timers throughout: coarse ones (Qt's default from two seconds on) may
// fire 5 % late, which reorders keys sent a quarter second apart.
void ScreenshotOption::schedule(QQuickWindow &window, Router &router) const
{
    const int start = int(afterSeconds * 1000);
    // Keys reach a window only once it is active; without a window manager we ask ourselves.
    window.requestActivate();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const int key = keyCode(keys[i].trimmed());
        // The window is also the timer's context: if it is destroyed first, the timer does not
        // fire and the captured reference is not used.
        QTimer::singleShot(start + int(i) * kKeyGapMs, Qt::PreciseTimer, &window, [&window, key] {
            window.requestActivate();
            sendKey(window, key);
        });
    }
    // The drag takes the next key slot; the picture waits for what they started to settle.
    const int dragAt = start + int(keys.size()) * kKeyGapMs;
    const int dragTime = drag ? scheduleDrag(window, dragAt, drag->first, drag->second) : 0;
    const bool acted = !keys.isEmpty() || drag;
    // Example: two keys after 2 seconds go out at 2000 and 2250 ms, and dragAt is 2500. The
    // picture follows at 3000, or at 3260 with a drag. With neither keys nor drag there is nothing
    // to settle, so it is taken at start.
    const int shootAt = acted ? dragAt + dragTime + kSettleMs : start;
    // Copied so that the timer does not depend on this option object still existing; the router is
    // captured by reference and must live until the picture is taken.
    const QString target = file;
    QTimer::singleShot(shootAt, Qt::PreciseTimer, &window, [&window, &router, target] {
        const bool saved = window.grabWindow().save(target, "PNG");
        // Standard output carries just the page name, flushed before exit, so a calling script can
        // check which page was pictured; the exit code tells whether the file was written.
        std::printf("%s\n", qPrintable(router.top()));
        std::fflush(stdout);
        if (!saved)
            std::fprintf(stderr, "norvel-iptv: cannot write %s\n", qPrintable(target));
        QCoreApplication::exit(saved ? 0 : 1);
    });
}
