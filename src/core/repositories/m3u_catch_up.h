#pragma once

#include "records/catch_up_source.h"

#include <QString>

// The address of a past programme (epoch seconds start..stop, now) of the entry whose
// live stream is streamUrl:
//   default     the source, placeholders filled;
//   append      the stream followed by the source, placeholders filled;
//   shift       the stream with utc=START&lutc=NOW added to its query;
//   flussonic   the stream's last segment made an archive request: ".../index.m3u8" to
//               ".../index-START-DURATION.m3u8" (any NAME.m3u8 alike), ".../mpegts" or
//               ".../NAME.ts" to ".../timeshift_abs-START.ts";
//   xc          an Xtream Codes stream (.../[live/]USER/PASS/ID.EXT) to
//               .../timeshift/USER/PASS/MINUTES/YYYY-MM-DD:HH-MM/ID.ts.
// Placeholders: {utc} {start} ${start} (the start), {end} {utcend} ${end} (the stop),
// {lutc} {now} {timestamp} ${timestamp} (now), {duration} ${duration} (seconds),
// {duration:N} (seconds divided by N), {offset} ${offset} (seconds from the start to now),
// {Y} {m} {d} {H} {M} {S} (the start's UTC date and time). "" when the type is unknown or
// the stream or source does not fit it.
namespace M3uCatchUpUrl {

QString build(const CatchUpSource &catchUp, const QString &streamUrl, qint64 start, qint64 stop, qint64 now);

// The placeholders of a template filled.
QString fill(QString text, qint64 start, qint64 stop, qint64 now);

} // namespace M3uCatchUpUrl
