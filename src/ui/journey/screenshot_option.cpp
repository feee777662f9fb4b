/*
 * Reads the screenshot options from the command line and rewrites them as an ordinary journey.
 * Parsing has three outcomes: nothing when no screenshot is asked for, an option with error
 * untouched when it is usable, and an option with error set when it is not. Callers therefore have
 * to check error before building the journey, and pass it in empty.
 */
#include "ui/journey/screenshot_option.h"

namespace {
bool isKey(const QString &name)
{
    return JourneyScript::keyNamed(name).has_value();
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
        // With no word after --after, ok stays false and the error below is set.
        option.afterSeconds = after + 1 < arguments.size() ? arguments[after + 1].toDouble(&ok) : 0;
        if (!ok || option.afterSeconds < 0)
            *error = QStringLiteral("--after needs a number of seconds");
    }
    if (const qsizetype keys = arguments.indexOf(QStringLiteral("--keys")); keys >= 0) {
        if (keys + 1 >= arguments.size()) {
            *error = QStringLiteral("--keys needs a list like \"Down,Down,Return\"");
        } else {
            // Empty parts are dropped, so "Down,,Return" is two keys. When several names are
            // unknown, error keeps the last one.
            option.keys = arguments[keys + 1].split(u',', Qt::SkipEmptyParts);
            for (const QString &key : option.keys) {
                if (!isKey(key.trimmed()))
                    *error = QStringLiteral("unknown key \"%1\"").arg(key);
            }
        }
    }
    if (const qsizetype drag = arguments.indexOf(QStringLiteral("--drag")); drag >= 0) {
        // Empty parts are kept here, so "1,,3,4" still counts four but fails on the blank number
        // instead of shifting the coordinates.
        const QStringList parts = drag + 1 < arguments.size() ? arguments[drag + 1].split(u',') : QStringList();
        QList<double> numbers;
        bool ok = parts.size() == 4;
        // ok also ends the loop at the first bad number, so all four values exist whenever it is
        // still true afterwards.
        for (qsizetype i = 0; ok && i < parts.size(); ++i)
            numbers.append(parts[i].trimmed().toDouble(&ok));
        if (ok)
            option.drag = std::pair{QPointF(numbers[0], numbers[1]), QPointF(numbers[2], numbers[3])};
        else
            *error = QStringLiteral("--drag needs four numbers: \"X1,Y1,X2,Y2\"");
    }
    return option;
}

JourneyScript ScreenshotOption::toJourney() const
{
    JourneyScript script;
    const auto add = [&script](JourneyStep step, const QString &source) {
        step.source = source;
        script.steps << step;
    };
    // The order of the adds is the order of the run: a wait of 2 with the keys "Down,Return" gives
    // wait, Down, Return, shot.
    add({.kind = JourneyStep::Wait, .seconds = afterSeconds}, QStringLiteral("--after %1").arg(afterSeconds));
    for (const QString &name : keys) {
        // Dereferenced without a check, so the names must have passed parse with no error.
        const auto key = JourneyScript::keyNamed(name.trimmed());
        add({.kind = JourneyStep::Key, .key = key->first, .modifiers = key->second}, QStringLiteral("--keys ") + name);
    }
    if (drag)
        add({.kind = JourneyStep::Drag, .from = drag->first, .to = drag->second}, QStringLiteral("--drag"));
    add({.kind = JourneyStep::Shot, .text = file}, QStringLiteral("--screenshot ") + file);
    return script;
}
