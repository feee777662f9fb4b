// Whole-process runs of the M3U parser for bench/m3u/run.sh, which times them
// against the npm parser with /usr/bin/time; so no Google Benchmark main here.
//
//   m3u_bench parse FILE   read the file and split it into the six lists
//   m3u_bench floor FILE   read the file and only find the "#EXTINF:" entries
//
// Both print one line: entries or list sizes, and the milliseconds after reading.
// The file is mapped, not copied; the lists are not freed at exit (a node process
// does not free its heap either). The process starts as the app does: on glibc it
// re-executes itself once with malloc on huge pages (NORVEL_NO_REEXEC=1: without).
#include "runtime/malloc_tuning.h"
#include "repositories/m3u_parser.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <string_view>

namespace {

int parse(QByteArrayView playlist, QElapsedTimer &clock)
{
    const auto *catalogue = new CatalogueLists(M3uParser::parse(playlist)); // freed by the exit
    std::printf("movies %lld series %lld channels %lld categories %lld/%lld/%lld parse_ms %.1f\n",
                qint64(catalogue->movies.size()), qint64(catalogue->series.size()), qint64(catalogue->channels.size()),
                qint64(catalogue->movieCategories.size()), qint64(catalogue->seriesCategories.size()),
                qint64(catalogue->channelCategories.size()), double(clock.nsecsElapsed()) / 1e6);
    return 0;
}

int floor(QByteArrayView playlist, QElapsedTimer &clock)
{
    const std::string_view text(playlist.data(), size_t(playlist.size()));
    qint64 entries = 0;
    for (size_t at = text.find("#EXTINF:"); at != std::string_view::npos; at = text.find("#EXTINF:", at + 8))
        ++entries;
    std::printf("entries %lld floor_ms %.1f\n", entries, double(clock.nsecsElapsed()) / 1e6);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    ensureMallocTunables(argc, argv);
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "parse" && mode != "floor") {
        std::fprintf(stderr, "usage: m3u_bench parse|floor FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "m3u_bench: cannot read %s\n", argv[2]);
        return 1;
    }
    const uchar *mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
    const QByteArrayView playlist(reinterpret_cast<const char *>(mapped), mapped ? file.size() : 0);
    QElapsedTimer clock;
    clock.start();
    return mode == "parse" ? parse(playlist, clock) : floor(playlist, clock);
}
