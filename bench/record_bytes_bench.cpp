// Heap bytes the catalogue's records take, per record of each kind: what a cached list
// costs resident once it is read (the record, its texts, its place in the list).
// Counted from malloc's own books (mallinfo2) before and after, with the reading's
// transient buffers freed; malloc's per-block overhead is included.
//
//   record_bytes_bench xtream movies|series|channels FILE   a player_api list as cached
//   record_bytes_bench m3u FILE                             an M3U playlist's six lists
#include "records/catalogue_lists.h"
#include "repositories/m3u_parser.h"
#include "repositories/simdjson_input.h"
#include "repositories/xtream_list_reader.h"

#include <QFile>

#include <malloc.h>

#include <cstdio>
#include <string_view>

namespace {

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void report(const char *kind, qsizetype count, size_t bytes)
{
    std::printf("%-10s %8lld records %9.1f MB %7.0f bytes/record\n", kind, qint64(count), double(bytes) / 1e6,
                count ? double(bytes) / double(count) : 0.0);
}

int xtream(std::string_view kind, const QByteArray &json)
{
    const size_t before = heapInUse();
    qsizetype count = 0;
    if (kind == "channels") {
        const auto *list = new XtreamList<ChannelModelPtr>(XtreamListReader::readChannels(json, {}));
        count = list->records.size();
    } else if (kind == "movies" || kind == "series") {
        const auto *list = new XtreamList<ContentModelPtr>(
            XtreamListReader::readContents(json, kind == "movies" ? ContentsType::movie : ContentsType::series, {}));
        count = list->records.size();
    } else {
        return 2;
    }
    SimdjsonParserLease::takeKept().reset();
    report(kind.data(), count, heapInUse() - before);
    return 0;
}

int m3u(const QByteArray &playlist)
{
    const size_t before = heapInUse();
    const auto *catalogue = new CatalogueLists(M3uParser::parse(playlist));
    const qsizetype count = catalogue->movies.size() + catalogue->series.size() + catalogue->channels.size();
    std::printf("movies %lld series %lld channels %lld\n", qint64(catalogue->movies.size()),
                qint64(catalogue->series.size()), qint64(catalogue->channels.size()));
    report("m3u", count, heapInUse() - before);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string_view format = argc >= 3 ? argv[1] : "";
    const bool isXtream = format == "xtream" && argc == 4;
    if (!isXtream && !(format == "m3u" && argc == 3)) {
        std::fprintf(stderr, "usage: record_bytes_bench xtream movies|series|channels FILE | m3u FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[argc - 1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "record_bytes_bench: cannot read %s\n", argv[argc - 1]);
        return 1;
    }
    const QByteArray bytes = file.readAll(); // before the count starts, and kept
    const int status = isXtream ? xtream(argv[2], bytes) : m3u(bytes);
    if (status == 2)
        std::fprintf(stderr, "record_bytes_bench: unknown kind %s\n", argv[2]);
    return status;
}
