#pragma once

#include "repositories/content_repository.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The guide of one channel from the provider's get_simple_data_table answer (Qt JSON:
// guides are small). The provider's "start" and "end" are its wall-clock times; they are
// read as local times and moved by the provider's time offset into "start_timestamp" and
// "stop_timestamp", whatever the provider sent there. A listing that is no object, has
// no readable times or that the factory refuses is skipped alone.
// Thread contract: pure functions; call from any thread.
class ProgramGuideReader {
public:
    // now: seconds since the epoch; timeOffset: seconds added to every provider time.
    // isOnlyReply keeps only programmes with an archive; the programme on air is looked
    // for among all of them.
    static ProgramGuide read(const QByteArray &json, qint64 now, qint64 timeOffset, bool isOnlyReply);

    // "yyyy-MM-dd HH:mm:ss" as local wall-clock time, in seconds since the epoch.
    static std::optional<qint64> localSeconds(const QString &text);
};
