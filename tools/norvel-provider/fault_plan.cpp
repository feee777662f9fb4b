/*
 * Parses fault descriptions, decides which of them hit a request, and writes their present state
 * back as text. A list becomes Fault values held by the plan; take then walks them for each
 * request, spends skips, counts and time, and merges the hits into one FaultSet. Because that
 * progress is stored in the faults themselves, take must run once per request, and toJson shows
 * what is left rather than what was first entered.
 */
#include "fault_plan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

std::optional<Fault> parseOne(const QString &text, QString *error)
{
    // The suffixes are optional but their order is fixed: "503@live~1/8" yields name 503, target
    // live, skip 1 and 8 seconds, while "503~1@live" does not match.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([a-z0-9]+)(?::(\d+))?(?:@([A-Za-z0-9_+]+))?(?:~(\d+))?(?:\*(\d+))?(?:/(\d+))?$)"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch()) {
        *error = QStringLiteral("bad fault \"%1\"").arg(text);
        return std::nullopt;
    }
    const QString name = match.captured(1);
    const bool hasValue = match.hasCaptured(2) && !match.captured(2).isEmpty();
    const int value = match.captured(2).toInt();
    Fault fault;
    bool isNumber = false;
    const int code = name.toInt(&isNumber);
    // A bare number is a fault only within 400..599; "200" falls through the names below and ends
    // as an unknown fault.
    if (isNumber && code >= 400 && code <= 599) {
        fault.kind = FaultKind::Status;
        fault.value = code;
    } else if (name == QLatin1String("5xx") || name == QLatin1String("status")) {
        fault.kind = FaultKind::Status;
        fault.value = hasValue ? value : 500;
        // This also catches a value too large for int, because toInt then gives 0.
        if (fault.value < 400 || fault.value > 599) {
            *error = QStringLiteral("fault \"%1\": the status must be 400..599").arg(text);
            return std::nullopt;
        }
    } else if (name == QLatin1String("slow")) {
        fault.kind = FaultKind::Slow;
        fault.value = hasValue ? value : 2000;
    } else if (name == QLatin1String("stall")) {
        fault.kind = FaultKind::Stall;
        fault.value = hasValue ? value : 3;
    } else if (name == QLatin1String("notjson")) {
        fault.kind = FaultKind::NotJson;
    } else if (name == QLatin1String("html")) {
        fault.kind = FaultKind::Html;
    } else if (name == QLatin1String("page")) {
        fault.kind = FaultKind::Page;
    } else if (name == QLatin1String("truncate")) {
        fault.kind = FaultKind::Truncate;
        fault.value = hasValue ? value : 2;
    } else if (name == QLatin1String("reset")) {
        fault.kind = FaultKind::Reset;
        fault.value = hasValue ? value : 0;
    } else {
        *error = QStringLiteral("unknown fault \"%1\"").arg(name);
        return std::nullopt;
    }
    if (match.hasCaptured(3) && !match.captured(3).isEmpty())
        fault.targets = match.captured(3).split(QLatin1Char('+'), Qt::SkipEmptyParts);
    if (match.hasCaptured(4) && !match.captured(4).isEmpty())
        fault.skip = match.captured(4).toInt();
    // A count of 0 is accepted and makes a fault that never hits; without a count, remaining stays
    // -1, meaning no limit.
    if (match.hasCaptured(5) && !match.captured(5).isEmpty())
        fault.remaining = match.captured(5).toInt();
    if (match.hasCaptured(6) && !match.captured(6).isEmpty())
        fault.lastsSeconds = match.captured(6).toInt();
    return fault;
}

const char *kindName(FaultKind kind)
{
    switch (kind) {
    case FaultKind::Slow:
        return "slow";
    case FaultKind::Stall:
        return "stall";
    case FaultKind::Status:
        return "status";
    case FaultKind::NotJson:
        return "notjson";
    case FaultKind::Html:
        return "html";
    case FaultKind::Page:
        return "page";
    case FaultKind::Truncate:
        return "truncate";
    case FaultKind::Reset:
        return "reset";
    }
    return "";
}

} // namespace

// Writes the suffixes in the order parseOne expects, so the result can be parsed again. Skip and
// count are the current ones: "truncate:4@live*1" reads "truncate:4@live*0" once used. A status is
// written in its long form, such as "status:503".
QString Fault::text() const
{
    QString out = QLatin1String(kindName(kind));
    if (kind != FaultKind::NotJson && kind != FaultKind::Html && kind != FaultKind::Page)
        out += QLatin1Char(':') + QString::number(value);
    if (!targets.isEmpty())
        out += QLatin1Char('@') + targets.join(QLatin1Char('+'));
    if (skip > 0)
        out += QLatin1Char('~') + QString::number(skip);
    if (remaining >= 0)
        out += QLatin1Char('*') + QString::number(remaining);
    if (lastsSeconds >= 0)
        out += QLatin1Char('/') + QString::number(lastsSeconds);
    return out;
}

// Faults of different kinds add up, but a later one of the same kind replaces the earlier value.
// Targets, skip, count and duration are not looked at here; take has to settle them first.
void FaultSet::add(const Fault &fault)
{
    switch (fault.kind) {
    case FaultKind::Slow:
        slowMs = fault.value;
        break;
    case FaultKind::Stall:
        stallSeconds = fault.value;
        break;
    case FaultKind::Status:
        status = fault.value;
        break;
    case FaultKind::NotJson:
        notJson = true;
        break;
    case FaultKind::Html:
        html = true;
        break;
    case FaultKind::Page:
        page = true;
        break;
    case FaultKind::Truncate:
        truncateSeconds = fault.value;
        break;
    case FaultKind::Reset:
        resetSeconds = fault.value;
        break;
    }
}

bool FaultSet::any() const
{
    // The optionals are tested for presence, not value, so a reset after 0 seconds still counts.
    return slowMs || stallSeconds || status || truncateSeconds || resetSeconds || notJson || html || page;
}

std::optional<QList<Fault>> FaultPlan::parse(const QString &list, QString *error)
{
    QList<Fault> out;
    // Empty parts are skipped, so an empty list or a lone comma is valid and gives no faults. One
    // bad entry rejects the whole list.
    for (const QString &text : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        auto fault = parseOne(text, error);
        if (!fault)
            return std::nullopt;
        out.append(*fault);
    }
    return out;
}

FaultSet FaultPlan::take(const QStringList &requestClasses)
{
    FaultSet set;
    // Taken by reference, since skip, remaining and firstHit are updated in the stored fault.
    for (Fault &fault : m_faults) {
        if (fault.remaining == 0)
            continue;
        bool hits = fault.targets.isEmpty() || fault.targets.contains(QLatin1String("all"));
        for (const QString &target : fault.targets)
            hits = hits || requestClasses.contains(target);
        if (!hits)
            continue;
        // Skipped requests leave before the clock below starts. With
        // "truncate:4@live*1,503@live~1/8" the first live request is truncated and uses up the
        // skip; the second gets the 503 and starts the 8 seconds.
        if (fault.skip > 0) {
            --fault.skip;
            continue;
        }
        if (fault.lastsSeconds >= 0) {
            if (!fault.firstHit.isValid()) {
                fault.firstHit.start();
            } else if (fault.firstHit.elapsed() > qint64(fault.lastsSeconds) * 1000) {
                // Marks the fault as spent for good. This happens at the first matching request
                // after the time is up, so until then toJson still lists it as active.
                fault.remaining = 0;
                continue;
            }
        }
        set.add(fault);
        // An unlimited fault holds -1, which must not be counted down.
        if (fault.remaining > 0)
            --fault.remaining;
    }
    return set;
}

QByteArray FaultPlan::toJson() const
{
    QJsonArray faults;
    for (const Fault &fault : m_faults)
        faults.append(fault.text());
    return QJsonDocument(QJsonObject{{QStringLiteral("faults"), faults}}).toJson(QJsonDocument::Compact);
}
