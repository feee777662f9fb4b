#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum class FaultKind { Slow, Stall, Status, NotJson, Html, Page, Truncate, Reset };

// One fault, written "kind[:value][@target+target][~skip][*count][/seconds]":
//   slow:MS       answer after MS milliseconds (default 2000)
//   stall:S       stop sending after S seconds of a stream (default 3), or half-way
//                 through any shorter answer, and hold the connection open
//   400 .. 599    answer with that error (also "5xx" or "status:CODE")
//   notjson       a body that is not JSON, still declared as JSON
//   html          the right body declared as text/html
//   page          a web page (200, text/html) in place of the answer, as a captive
//                 portal or a mistyped address gives
//   truncate[:S]  close cleanly half-way through the body (endless streams: after S s, default 2)
//   reset[:S]     reset the connection (RST) after S seconds (default 0: before any answer)
// Targets are request classes: all (default), api, login, an action name such
// as get_live_streams, m3u, xmltv, stream, live, movie, series, timeshift, image.
// A skip lets that many matching requests pass first; a count limits the fault to
// that many matching requests; seconds end it that long after it first hit, so
// "truncate:4@live*1,503@live~1/8" cuts the first live stream after 4 s and then
// refuses live streams for 8 s: an outage a player has to ride out.
struct Fault {
    FaultKind kind = FaultKind::Slow;
    int value = 0;
    QStringList targets;
    int skip = 0;
    int remaining = -1;
    int lastsSeconds = -1;
    QElapsedTimer firstHit;

    QString text() const;
};

// Everything that applies to one request.
struct FaultSet {
    std::optional<int> slowMs;
    std::optional<int> stallSeconds;
    std::optional<int> status;
    std::optional<int> truncateSeconds;
    std::optional<int> resetSeconds;
    bool notJson = false;
    bool html = false;
    bool page = false;

    void add(const Fault &fault);
    bool any() const;
};

// The run's faults. Used from the server's thread only.
class FaultPlan {
public:
    // A comma-separated list of faults; nullopt and error on a bad one.
    static std::optional<QList<Fault>> parse(const QString &list, QString *error);

    void add(const QList<Fault> &faults) { m_faults += faults; }
    void replace(QList<Fault> faults) { m_faults = std::move(faults); }
    // Faults that hit a request of these classes; spends one use of each counted fault.
    FaultSet take(const QStringList &requestClasses);
    QByteArray toJson() const;

private:
    QList<Fault> m_faults;
};
