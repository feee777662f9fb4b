/*
 * Builds the address that plays a past programme of a channel, from the channel's stream address
 * and its catch-up type. build picks the scheme: fill puts times into a template given by the
 * source, while shifted, flussonic and xtreamCodes rewrite the stream address itself. Times are
 * Unix seconds, and calendar parts are written in UTC. Nothing is fetched or stored, and an empty
 * string means that no address could be made.
 */
#include "repositories/m3u_catch_up.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>

namespace M3uCatchUpUrl {

// Replaces the placeholders it knows and leaves other text, unknown placeholders included, as it
// stands.
QString fill(QString text, qint64 start, qint64 stop, qint64 now)
{
    const QDateTime at = QDateTime::fromSecsSinceEpoch(start, QTimeZone::utc());
    const QString startText = QString::number(start);
    const QString stopText = QString::number(stop);
    const QString nowText = QString::number(now);
    const qint64 duration = stop - start;
    // {duration:N}: the length in units of N seconds (60: minutes).
    static const QRegularExpression scaled(QStringLiteral("\\{duration:(\\d+)\\}"));
    // The text is matched afresh each round because a replacement moves what follows. With start
    // 1000 and stop 4600, {duration:60} becomes 3600 / 60 = 60.
    for (auto match = scaled.match(text); match.hasMatch(); match = scaled.match(text)) {
        // {duration:0}, or a number too large for qint64, reads as 0; the minimum of 1 prevents a
        // division by zero.
        const qint64 unit = std::max<qint64>(1, match.captured(1).toLongLong());
        text.replace(match.capturedStart(), match.capturedLength(), QString::number(duration / unit));
    }
    // The "${...}" forms must come before the plain ones: replacing {start} first would turn
    // "${start}" into "$1000". Case matters too, as {m} is the month and {M} the minute.
    const std::pair<const char *, QString> values[] = {
        {"${start}", startText},
        {"${end}", stopText},
        {"${timestamp}", nowText},
        {"${duration}", QString::number(duration)},
        {"${offset}", QString::number(now - start)},
        {"{utcend}", stopText},
        {"{utc}", startText},
        {"{start}", startText},
        {"{end}", stopText},
        {"{lutc}", nowText},
        {"{now}", nowText},
        {"{timestamp}", nowText},
        {"{duration}", QString::number(duration)},
        {"{offset}", QString::number(now - start)},
        {"{Y}", at.toString(QStringLiteral("yyyy"))},
        {"{m}", at.toString(QStringLiteral("MM"))},
        {"{d}", at.toString(QStringLiteral("dd"))},
        {"{H}", at.toString(QStringLiteral("HH"))},
        {"{M}", at.toString(QStringLiteral("mm"))},
        {"{S}", at.toString(QStringLiteral("ss"))},
    };
    for (const auto &[name, value] : values)
        text.replace(QLatin1String(name), value);
    return text;
}

namespace {

// Keeps the query the address already has: "/a.m3u8?x=1" with start 1000 and now 9000 ends in
// "?x=1&utc=1000&lutc=9000". The end of the programme is not sent.
QString shifted(const QString &streamUrl, qint64 start, qint64 now)
{
    QUrl url(streamUrl);
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("utc"), QString::number(start));
    query.addQueryItem(QStringLiteral("lutc"), QString::number(now));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

// Only the last path segment changes; folders and query stay. With start 1000 and stop 4600,
// "/ch/index.m3u8" becomes "/ch/index-1000-3600.m3u8" and "/ch/mpegts" becomes
// "/ch/timeshift_abs-1000.ts", which carries no length. Other endings give "".
QString flussonic(const QString &streamUrl, qint64 start, qint64 stop)
{
    QUrl url(streamUrl);
    QString path = url.path();
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    const QString last = path.mid(slash + 1);
    QString archive;
    if (last.endsWith(QLatin1String(".m3u8")))
        archive = last.chopped(5) + QStringLiteral("-%1-%2.m3u8").arg(start).arg(stop - start);
    else if (last == QLatin1String("mpegts") || last.endsWith(QLatin1String(".ts")))
        archive = QStringLiteral("timeshift_abs-%1.ts").arg(start);
    else
        return QString();
    url.setPath(path.left(slash + 1) + archive);
    return url.toString(QUrl::FullyEncoded);
}

// Expects three path segments, after an optional leading "live", and takes the id from the last
// one without its extension. With start 1000 and stop 4600, "/live/u/p/42.ts" becomes
// "/timeshift/u/p/60/1970-01-01:00-16/42.ts": the length is in whole minutes and the seconds of
// the start are dropped.
QString xtreamCodes(const QString &streamUrl, qint64 start, qint64 stop)
{
    QUrl url(streamUrl);
    QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
    if (!segments.isEmpty() && segments.first() == QLatin1String("live"))
        segments.removeFirst();
    if (segments.size() != 3)
        return QString();
    const QString id = segments[2].section(u'.', 0, 0);
    const QString when =
        QDateTime::fromSecsSinceEpoch(start, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
    url.setPath(QStringLiteral("/timeshift/%1/%2/%3/%4/%5.ts")
                    .arg(segments[0], segments[1])
                    .arg((stop - start) / 60)
                    .arg(when, id));
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

// The type is compared without regard to case. For "default" the filled source is the whole
// address, for "append" it is added to the stream address, which is not itself searched for
// placeholders; both need a source. An unknown type gives "".
QString build(const CatchUpSource &catchUp, const QString &streamUrl, qint64 start, qint64 stop, qint64 now)
{
    const QString type = catchUp.type.toLower();
    if (type == QLatin1String("default"))
        return catchUp.source.isEmpty() ? QString() : fill(catchUp.source, start, stop, now);
    if (type == QLatin1String("append"))
        return catchUp.source.isEmpty() ? QString() : streamUrl + fill(catchUp.source, start, stop, now);
    if (type == QLatin1String("shift"))
        return shifted(streamUrl, start, now);
    if (type == QLatin1String("flussonic") || type == QLatin1String("fs") || type == QLatin1String("flussonic-hls")
        || type == QLatin1String("flussonic-ts"))
        return flussonic(streamUrl, start, stop);
    if (type == QLatin1String("xc"))
        return xtreamCodes(streamUrl, start, stop);
    return QString();
}

} // namespace M3uCatchUpUrl
