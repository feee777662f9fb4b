/*
 * Cuts each UTC day into consecutive programmes and returns those that overlap the wanted span.
 * Every day has its own random stream from seed, channel and day number, so it comes out the same
 * whichever span is asked for. The list is in time order, and empty for a channel without a guide.
 */
#include "programme_guide.h"

#include "name_vocabulary.h"
#include "random_stream.h"

namespace {

constexpr qint64 kDay = 86400;

} // namespace

std::vector<Programme> programmesAround(const Catalogue &catalogue, const LiveChannel &channel, qint64 now)
{
    std::vector<Programme> out;
    if (!channel.hasEpg)
        return out;
    const qint64 archiveFrom = now - qint64(channel.archiveDays) * kDay;
    const qint64 from = channel.archive ? archiveFrom : now - 3 * 3600;
    const qint64 to = now + kDay;
    const Region &region = Vocabulary::regions()[channel.region];
    const int minutes[] = {15, 30, 30, 45, 60, 60, 90, 120};

    for (qint64 day = from / kDay; day <= to / kDay; ++day) {
        RandomStream random(catalogue.seed(), {'P', uint64_t(channel.index), uint64_t(day)});
        qint64 start = day * kDay;
        for (int slot = 0; start < (day + 1) * kDay; ++slot) {
            // The last programme is cut at midnight, so no day depends on the one before.
            const qint64 stop = std::min(start + qint64(random.pick(minutes)) * 60, (day + 1) * kDay);
            // Titles and descriptions are drawn for every slot so the sequence stays the same.
            std::string title = Vocabulary::words(random, region, 1, 3);
            std::string description = Vocabulary::sentence(random, 8, 24);
            // Overlap is enough: a programme already running when the span begins is kept whole.
            if (stop > from && start < to) {
                Programme p;
                // Slots are at least 15 minutes except the last, so at most 96 fit a day and the
                // slot needs two digits. Stream 1001, day 20123, slot 7 gives 100100000 + 12300 +
                // 7 = 100112307. Day numbers repeat after 1000 days.
                p.id = channel.streamId * 100000 + (day % 1000) * 100 + slot;
                p.start = start;
                p.stop = stop;
                p.title = std::move(title);
                p.description = std::move(description);
                p.nowPlaying = start <= now && now < stop;
                p.hasArchive = channel.archive && stop <= now && start >= archiveFrom;
                out.push_back(std::move(p));
            }
            start = stop;
        }
    }
    return out;
}
