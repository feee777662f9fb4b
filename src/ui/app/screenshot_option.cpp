/*
 * Reads the screenshot switches from the command line and plays them out on the window with
 * timers. parse reports a mistake through the error text but still returns an option, so the text
 * must be checked before schedule is called. schedule returns at once; the last timer saves the
 * picture, prints the router's top entry and ends the event loop with 0 or, if saving failed, 1.
 */
#include "ui/app/screenshot_option.h"

#include "ui/navigation/router.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int kKeyGapMs = 250;
constexpr int kSettleMs = 500;

// Takes the first key of the sequence without its modifiers, so "Ctrl+A" gives plain A. An empty
// name gives 0.
int keyCode(const QString &name)
{
    const QKeySequence sequence = QKeySequence::fromString(name);
    return sequence.isEmpty() ? 0 : sequence[0].key();
}

void sendKey(QQuickWindow &window, int key)
{
    // sendEvent delivers before it returns, so both events can live on the stack and the press is
    // handled before the release.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QCoreApplication::sendEvent(&window, &release);
}

} // namespace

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
        // A missing value leaves ok false and so ends in the same error as text that is not a
        // number.
        option.afterSeconds = after + 1 < arguments.size() ? arguments[after + 1].toDouble(&ok) : 0;
        if (!ok || option.afterSeconds < 0)
            *error = QStringLiteral("--after needs a number of seconds");
    }
    if (const qsizetype keys = arguments.indexOf(QStringLiteral("--keys")); keys >= 0) {
        if (keys + 1 >= arguments.size()) {
            *error = QStringLiteral("--keys needs a list like \"Down,Down,Return\"");
        } else {
            option.keys = arguments[keys + 1].split(u',', Qt::SkipEmptyParts);
            for (const QString &key : option.keys) {
                if (!keyCode(key.trimmed()))
                    *error = QStringLiteral("unknown key \"%1\"").arg(key);
            }
        }
    }
    return option;
}

void ScreenshotOption::schedule(QQuickWindow &window, Router &router) const
{
    const int start = int(afterSeconds * 1000);
    // Keys reach a window only once it is active; without a window manager we ask ourselves.
    window.requestActivate();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const int key = keyCode(keys[i].trimmed());
        // With the window as context object, a timer still waiting is dropped if the window is
        // destroyed.
        QTimer::singleShot(start + int(i) * kKeyGapMs, &window, [&window, key] {
            window.requestActivate();
            sendKey(window, key);
        });
    }
    // With 2 seconds and three keys, the keys go out at 2000, 2250 and 2500 ms and the picture is
    // taken at 3000 ms. Without keys it is taken at 2000 ms.
    const int shootAt = keys.isEmpty() ? start : start + int(keys.size() - 1) * kKeyGapMs + kSettleMs;
    // Copied because the timer fires after this call has returned, when the option itself may be
    // gone.
    const QString target = file;
    QTimer::singleShot(shootAt, &window, [&window, &router, target] {
        const bool saved = window.grabWindow().save(target, "PNG");
        std::printf("%s\n", qPrintable(router.top()));
        std::fflush(stdout);
        if (!saved)
            std::fprintf(stderr, "norvel-iptv: cannot write %s\n", qPrintable(target));
        QCoreApplication::exit(saved ? 0 : 1);
    });
}
