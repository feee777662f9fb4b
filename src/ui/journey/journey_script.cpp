/*
 * Turns journey text into a list of typed steps, or into one message naming the line that could
 * not be read. The parser hands each line that is neither blank nor a comment to readStep, which
 * picks the step kind from the first word, checks the arguments and fills in the step. An empty
 * reason means success; the first non-empty one ends the parse, so a script is either read whole
 * or not at all. Nothing is run or looked up here: page names, statuses and file names are stored
 * as written.
 */
#include "ui/journey/journey_script.h"

#include <QKeySequence>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {

// The argument text after the verb; surrounding double quotes are dropped.
QString restOf(const QString &line, const QString &verb)
{
    // Works on the whole line rather than on the split words, so runs of spaces inside the text
    // survive. Quotes keep the outer spaces as well, because trimming happens before they are
    // dropped. A lone quote is shorter than two characters and stays as text.
    QString rest = line.mid(verb.size()).trimmed();
    if (rest.size() >= 2 && rest.startsWith(u'"') && rest.endsWith(u'"'))
        rest = rest.mid(1, rest.size() - 2);
    return rest;
}

std::optional<double> number(const QString &word)
{
    bool ok = false;
    const double value = word.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<QList<double>> numbers(const QStringList &words, qsizetype count)
{
    // Checking the count first lets callers index the result up to count without looking again.
    if (words.size() != count)
        return std::nullopt;
    QList<double> values;
    for (const QString &word : words) {
        const auto value = number(word);
        if (!value)
            return std::nullopt;
        values << *value;
    }
    return values;
}

// Reads one step; returns the reason when the line is unusable.
QString readStep(const QString &line, JourneyStep &step)
{
    const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // first() needs at least one word; parse sees to that by skipping blank lines before the call.
    const QString verb = words.first();
    const QStringList arguments = words.mid(1);

    if (verb == u"key") {
        step.kind = JourneyStep::Key;
        if (arguments.isEmpty() || arguments.size() > 2)
            return QStringLiteral("key needs a key name and may take a count: key Down x3");
        const auto key = JourneyScript::keyNamed(arguments[0]);
        if (!key)
            return QStringLiteral("unknown key \"%1\"").arg(arguments[0]);
        step.key = key->first;
        step.modifiers = key->second;
        if (arguments.size() == 2) {
            bool ok = arguments[1].startsWith(u'x');
            // "x3" gives 3. "3" without the x, a bare "x", "x0" and a number too large for an int
            // all end in the message below.
            step.repeat = ok ? arguments[1].mid(1).toInt(&ok) : 0;
            if (!ok || step.repeat < 1 || step.repeat > 1000)
                return QStringLiteral("a count is x1 to x1000, not \"%1\"").arg(arguments[1]);
        }
        return {};
    }
    if (verb == u"type" || verb == u"press") {
        step.kind = verb == u"type" ? JourneyStep::Type : JourneyStep::Press;
        step.text = restOf(line, verb);
        return step.text.isEmpty() ? QStringLiteral("%1 needs a text").arg(verb) : QString();
    }
    if (verb == u"click" || verb == u"drag") {
        const bool click = verb == u"click";
        step.kind = click ? JourneyStep::Click : JourneyStep::Drag;
        // A drag may hold the button still first, for what starts on a long press.
        const bool held = !click && arguments.size() == 5;
        // Five numbers are expected only of a drag that has five: "drag 10 20 30 40 0.5" fills
        // both points and a hold of half a second. A drag with three or six arguments is measured
        // against four and refused.
        const auto values = numbers(arguments, click ? 2 : held ? 5 : 4);
        if (!values || (held && (*values)[4] < 0))
            return click ? QStringLiteral("click needs X Y") : QStringLiteral("drag needs X1 Y1 X2 Y2 [HOLD_SECONDS]");
        step.from = QPointF((*values)[0], (*values)[1]);
        if (!click)
            step.to = QPointF((*values)[2], (*values)[3]);
        if (held)
            step.seconds = (*values)[4];
        return {};
    }
    if (verb == u"wait") {
        step.kind = JourneyStep::Wait;
        const auto seconds = arguments.size() == 1 ? number(arguments[0]) : std::nullopt;
        if (!seconds || *seconds < 0)
            return QStringLiteral("wait needs a number of seconds");
        step.seconds = *seconds;
        return {};
    }
    if (verb == u"until-screen") {
        step.kind = JourneyStep::UntilScreen;
        // value(0) gives an empty string when there are no arguments, so this search is valid
        // before the emptiness check and yields -1. In "loading=false" the sign is at index 7,
        // which gives the field "loading" and the value "false". Only the first sign splits, so a
        // value may contain others.
        const qsizetype equals = arguments.value(0).indexOf(u'=');
        if (arguments.isEmpty() || arguments.size() > 2 || equals <= 0)
            return QStringLiteral("until-screen needs FIELD=VALUE and may take seconds: until-screen loading=false 60");
        step.arguments.insert(arguments[0].left(equals), arguments[0].mid(equals + 1));
        step.seconds = JourneyScript::kDefaultUntilSeconds;
        if (arguments.size() == 2) {
            const auto seconds = number(arguments[1]);
            if (!seconds || *seconds <= 0)
                return QStringLiteral("\"%1\" is no number of seconds").arg(arguments[1]);
            step.seconds = *seconds;
        }
        return {};
    }
    if (verb == u"until" || verb == u"until-playing" || verb == u"until-status" || verb == u"until-raised") {
        const bool playing = verb == u"until-playing";
        const bool raised = verb == u"until-raised";
        step.kind = playing            ? JourneyStep::UntilPlaying
                    : raised           ? JourneyStep::UntilRaised
                    : verb == u"until" ? JourneyStep::Until
                                       : JourneyStep::UntilStatus;
        // How many arguments come before the optional seconds, and so also the index of the
        // seconds: "until HomeScreen 20" reads arguments[1], "until-playing 20" reads
        // arguments[0].
        const qsizetype named = playing || raised ? 0 : 1;
        if (arguments.size() < named || arguments.size() > named + 1)
            return playing  ? QStringLiteral("until-playing may take seconds only")
                   : raised ? QStringLiteral("until-raised may take seconds only")
                   : step.kind == JourneyStep::Until
                       ? QStringLiteral("until needs a page and may take seconds: until HomeScreen 20")
                       : QStringLiteral("until-status needs a status and may take seconds: until-status error 20");
        if (!playing)
            step.text = arguments[0];
        step.seconds = JourneyScript::kDefaultUntilSeconds;
        if (arguments.size() == named + 1) {
            const auto seconds = number(arguments[named]);
            if (!seconds || *seconds <= 0)
                return QStringLiteral("\"%1\" is no number of seconds").arg(arguments[named]);
            step.seconds = *seconds;
        }
        return {};
    }
    if (verb == u"shot") {
        step.kind = JourneyStep::Shot;
        step.text = restOf(line, verb);
        return step.text.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)
                   ? QString()
                   : QStringLiteral("shot needs a file name ending in .png");
    }
    if (verb == u"open") {
        step.kind = JourneyStep::Open;
        if (arguments.isEmpty())
            return QStringLiteral("open needs a page: open PlayerScreen contentType=movie id=5001");
        step.text = arguments[0];
        for (const QString &argument : arguments.mid(1)) {
            const qsizetype equals = argument.indexOf(u'=');
            if (equals <= 0)
                return QStringLiteral("\"%1\" is no NAME=VALUE").arg(argument);
            // A name given twice keeps its last value. Values stay strings and cannot contain
            // spaces, since the line was split at white space without regard to quotes.
            step.arguments.insert(argument.left(equals), argument.mid(equals + 1));
        }
        return {};
    }
    if (verb == u"state") {
        step.kind = JourneyStep::State;
        return arguments.isEmpty() ? QString() : QStringLiteral("state takes nothing");
    }
    return QStringLiteral("unknown step \"%1\"").arg(verb);
}

} // namespace

std::optional<std::pair<int, int>> JourneyScript::keyNamed(const QString &name)
{
    const QKeySequence sequence = QKeySequence::fromString(name);
    // A comma makes a sequence of several chords and an empty name makes none; neither is a single
    // key press.
    if (sequence.count() != 1)
        return std::nullopt;
    const QKeyCombination combination = sequence[0];
    if (combination.key() == Qt::Key_unknown || combination.key() == 0)
        return std::nullopt;
    return std::pair{int(combination.key()), int(combination.keyboardModifiers())};
}

std::optional<JourneyScript> JourneyScript::parse(const QString &text, QString *error)
{
    JourneyScript script;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        JourneyStep step;
        step.line = int(i + 1);
        step.source = line;
        const QString reason = readStep(line, step);
        // error is written only on this path, so callers should read it only when nothing is
        // returned. Text without a single step is no failure and gives an empty script.
        if (!reason.isEmpty()) {
            *error = QStringLiteral("line %1: %2").arg(step.line).arg(reason);
            return std::nullopt;
        }
        script.steps << step;
    }
    return script;
}
