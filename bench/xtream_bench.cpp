// The full Xtream catalogue served from the cache to the six record lists, side by side
// with a bare simdjson parse of the same bytes (the floor) and a Qt JSON parse; then a
// 100 MB cache write, timed on the UI thread and watched from its event loop; and what
// dropping the loaded catalogue costs the UI thread.
//
//   gen_catalogue.py --out DIR --sizes 100000 --kinds live,vod,series
//   xtream_bench --data DIR [--size 100k] [--runs 5]
//
// DIR may also come from NORVEL_BENCH_DATA. A plain main: the figures are one table.
// The process starts as the app does: on glibc it re-executes itself once with malloc
// on huge pages (NORVEL_NO_REEXEC=1: without).
#include "runtime/app_config.h"
#include "runtime/http_override.h"
#include "runtime/malloc_tuning.h"
#include "blocs/content_bloc.h"
#include "repositories/player_repository.h"
#include "repositories/content_repository.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <simdjson.h>
#include <sys/resource.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

struct Timing {
    double best = 0;
    double median = 0;
    long faults = 0;  // minor page faults of the median run
    double first = 0; // the first run: nothing of an earlier run left to reuse
    double cpu = 0;   // CPU time of the median run, all threads: what a busy machine does not inflate
};

struct Usage {
    long faults = 0;
    double cpuMs = 0;
};

Usage usage()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return {usage.ru_minflt, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

// untimed runs before each run: freeing what the previous run built is not measured.
Timing measure(int runs, const std::function<void()> &work, const std::function<void()> &untimed = {})
{
    struct Sample {
        double ms;
        long faults;
        double cpuMs;
        bool operator<(const Sample &other) const { return ms < other.ms; }
    };
    std::vector<Sample> samples;
    for (int i = 0; i < runs; ++i) {
        if (untimed)
            untimed();
        const Usage before = usage();
        QElapsedTimer clock;
        clock.start();
        work();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        const Usage after = usage();
        samples.push_back({ms, after.faults - before.faults, after.cpuMs - before.cpuMs});
    }
    const double first = samples.front().ms;
    std::sort(samples.begin(), samples.end());
    const Sample &median = samples[samples.size() / 2];
    return {samples.front().ms, median.ms, median.faults, first, median.cpuMs};
}

// A category list as panels send it.
QByteArray categoryList(int count)
{
    QByteArray json = "[";
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            json += ',';
        json += R"({"category_id":")" + QByteArray::number(i) + R"(","category_name":"Category \u00e9 )"
                + QByteArray::number(i) + R"(","parent_id":0})";
    }
    return json + ']';
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The user's lists of a long-time user: every list a few hundred entries.
void fillPersonalLists(StorageRepository &storage)
{
    QStringList ids;
    QStringList progress;
    for (int i = 0; i < 300; ++i) {
        ids << QString::number(i * 331);
        progress << QString::number(i * 331) + QStringLiteral("-0.42");
    }
    for (QLatin1String key : {StorageKeys::favoriteMovies, StorageKeys::favoriteSeries, StorageKeys::favoriteChannels,
                              StorageKeys::watchedMovies, StorageKeys::watchedSeries, StorageKeys::watchedChannels})
        storage.saveListData(key, ids);
    storage.saveListData(StorageKeys::continueWatchMovies, progress);
}

struct List {
    const char *name;
    QLatin1String key;
    QByteArray json;
    // Keeps the records in keep, as the app does, and gives their number.
    std::function<qsizetype(ContentRepository &, std::any &keep)> load;
};

template <typename Records> qsizetype kept(Records records, std::any &keep)
{
    const qsizetype size = records.size();
    keep = std::move(records);
    return size;
}

// Drops the records a run kept and waits until they are freed: the last copies of a list
// may sit in a finished task's result or in a future watcher that is deleted later.
void freeRecords(std::any &keep)
{
    keep.reset();
    while (QThreadPool::globalInstance()->activeThreadCount() > 0)
        QThread::yieldCurrentThread();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Ticks a 1 ms timer on this (the UI) thread until done() holds; the longest gap between
// ticks is how long the thread could not run its events.
struct TimerWatch {
    int ticks = 0;
    double longestGapMs = 0;
};

TimerWatch watchTimer(const std::function<bool()> &done)
{
    TimerWatch watch;
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(1);
    QElapsedTimer sinceTick;
    sinceTick.start();
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        watch.longestGapMs = std::max(watch.longestGapMs, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
        ++watch.ticks;
        if (done())
            loop.quit();
    });
    tick.start();
    loop.exec();
    return watch;
}

void cacheWriteFigures(StorageRepository &storage, const QByteArray &bytes)
{
    // One value of this size, as a big series list is.
    QElapsedTimer clock;
    clock.start();
    storage.saveStringBytes(StorageKeys::savedSeries, bytes);
    const double putMs = double(clock.nsecsElapsed()) / 1e6;

    // The UI thread keeps its timer while the writer thread puts the value on disk.
    std::atomic<bool> written{false};
    QElapsedTimer writeClock;
    writeClock.start();
    std::atomic<qint64> writeNs{0};
    std::thread waiter([&] {
        storage.flush();
        writeNs = writeClock.nsecsElapsed();
        written = true;
    });
    const TimerWatch during = watchTimer([&] { return written.load(); });
    waiter.join();
    // The same timer for as long with nothing written: what the machine itself allows.
    QElapsedTimer idleClock;
    idleClock.start();
    const TimerWatch idle = watchTimer([&] { return idleClock.nsecsElapsed() >= writeNs; });

    std::printf("\nCache write of %.1f MB (saveStringBytes on the UI thread, SQLite on the writer thread)\n",
                double(bytes.size()) / 1e6);
    std::printf("  call on the UI thread          %9.3f ms\n", putMs);
    std::printf("  on disk after                  %9.1f ms\n", double(writeNs) / 1e6);
    std::printf("  UI 1 ms timer while writing    %9d ticks, longest gap %.1f ms\n", during.ticks, during.longestGapMs);
    std::printf("  same timer, nothing written    %9d ticks, longest gap %.1f ms\n", idle.ticks, idle.longestGapMs);
}

// The UI thread's share when the content state machine lets go of the whole catalogue:
// a reload (LOADING with empty lists) or a clear. The records are freed on a worker;
// "freed after" is when the last of them is gone.
void dropFigures(StorageRepository &storage, ContentRepository &content)
{
    PlayerRepository player(storage);
    auto bloc = std::make_shared<ContentBloc>(player, storage, content);
    const auto loadAll = [&] {
        bloc->loadContents();
        watchTimer([&] { return bloc->state().status == ContentProcessStatus::LOADED; });
    };
    const auto timed = [](const std::function<void()> &step) {
        QElapsedTimer clock;
        clock.start();
        step();
        const double onUiThread = double(clock.nsecsElapsed()) / 1e6;
        QThreadPool::globalInstance()->waitForDone();
        return std::pair{onUiThread, double(clock.nsecsElapsed()) / 1e6};
    };

    loadAll();
    const qsizetype records = bloc->state().movies.size() + bloc->state().series.size() + bloc->state().channels.size();
    const auto clearing = timed([&] { bloc->clear(); });
    loadAll();
    const auto reloading = timed([&] { bloc->loadContents(); });
    watchTimer([&] { return bloc->state().status == ContentProcessStatus::LOADED; });
    std::printf("\nDropping the catalogue (%lld records) in the content state machine\n", qlonglong(records));
    std::printf("  clear: on the UI thread        %9.1f ms, freed after %.1f ms\n", clearing.first, clearing.second);
    std::printf("  reload: on the UI thread       %9.1f ms, freed after %.1f ms\n", reloading.first, reloading.second);
}

} // namespace

int main(int argc, char **argv)
{
    ensureMallocTunables(argc, argv);
    QCoreApplication app(argc, argv);
    QString dir = qEnvironmentVariable("NORVEL_BENCH_DATA");
    QString size = QStringLiteral("100k");
    int runs = 5;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--data")
            dir = args[i + 1];
        else if (args[i] == u"--size")
            size = args[i + 1];
        else if (args[i] == u"--runs")
            runs = std::max(1, args[i + 1].toInt());
    }

    const QByteArray live = readFile(dir + QStringLiteral("/live_%1.json").arg(size));
    const QByteArray vod = readFile(dir + QStringLiteral("/vod_%1.json").arg(size));
    const QByteArray series = readFile(dir + QStringLiteral("/series_%1.json").arg(size));
    if (live.isEmpty() || vod.isEmpty() || series.isEmpty()) {
        std::fprintf(stderr,
                     "xtream_bench: no data in \"%s\". Make it with\n"
                     "  gen_catalogue.py --out DIR --sizes %s --kinds live,vod,series\n"
                     "and pass --data DIR (or set NORVEL_BENCH_DATA).\n",
                     qPrintable(dir), qPrintable(size));
        return 1;
    }

    QTemporaryDir storeDir;
    StorageRepository storage(storeDir.path());
    QCoro::waitFor(storage.initCoreStorage());
    QCoro::waitFor(storage.initDataStroage(QStringLiteral("bench")));
    ContentRepository content(MyHttpOverrides::createHttpClient(ContentRepository::kTimeout), storage);
    fillPersonalLists(storage);

    std::vector<List> lists = {
        {"movie categories", StorageKeys::savedMovieCategories, categoryList(400),
         [](ContentRepository &c, std::any &keep) {
             return kept(QCoro::waitFor(c.getCategories(ContentsType::movie)), keep);
         }},
        {"series categories", StorageKeys::savedSeriesCategories, categoryList(200),
         [](ContentRepository &c, std::any &keep) {
             return kept(QCoro::waitFor(c.getCategories(ContentsType::series)), keep);
         }},
        {"live categories", StorageKeys::savedChannelCategories, categoryList(300),
         [](ContentRepository &c, std::any &keep) {
             return kept(QCoro::waitFor(c.getCategories(ContentsType::channel)), keep);
         }},
        {"movies", StorageKeys::savedMovies, vod,
         [](ContentRepository &c, std::any &keep) {
             return kept(QCoro::waitFor(c.getContents(ContentsType::movie)), keep);
         }},
        {"series", StorageKeys::savedSeries, series,
         [](ContentRepository &c, std::any &keep) {
             return kept(QCoro::waitFor(c.getContents(ContentsType::series)), keep);
         }},
        {"live channels", StorageKeys::savedChannels, live,
         [](ContentRepository &c, std::any &keep) { return kept(QCoro::waitFor(c.getChannels()), keep); }},
    };
    qint64 totalBytes = 0;
    for (const List &list : lists) {
        storage.saveStringBytes(list.key, list.json);
        totalBytes += list.json.size();
    }
    storage.saveCoreData(StorageKeys::savedContentUpdateDate,
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH")));
    storage.flush();

    std::printf("Xtream catalogue from the cache: %s live channels, %s movies, %s series; %.1f MB of JSON; "
                "best and median of %d runs, ms\n\n",
                qPrintable(size), qPrintable(size), qPrintable(size), double(totalBytes) / 1e6, runs);
    std::printf("%-18s %6s %7s | %25s | %25s | %25s | %25s | %6s | %7s | %15s %6s\n", "list", "MB", "records",
                "simdjson, warm (floor)", "simdjson, new parser", "Qt JSON", "cache -> records (ours)", "ratio", "ours",
                "CPU ms", "ratio");
    std::printf("%-18s %6s %7s | %25s | %25s | %25s | %25s | %6s | %7s | %15s %6s\n", "", "", "",
                "best / median / faults", "best / median / faults", "best / median / faults", "best / median / faults",
                "", "1st run", "floor / ours", "CPU");

    Timing sum[4];
    for (const List &list : lists) {
        // The floor: a parser that is warm and input that already carries simdjson's padding.
        const simdjson::padded_string padded(list.json.constData(), size_t(list.json.size()));
        simdjson::dom::parser warm;
        const Timing floor = measure(runs, [&] {
            simdjson::dom::element root;
            if (warm.parse(padded).get(root) != simdjson::SUCCESS)
                std::abort();
        });
        // What one load pays for the parse alone: a new parser, unpadded bytes.
        const Timing fresh = measure(runs, [&] {
            simdjson::dom::parser parser;
            simdjson::dom::element root;
            if (parser.parse(list.json.constData(), size_t(list.json.size())).get(root) != simdjson::SUCCESS)
                std::abort();
        });
        QJsonDocument document;
        const Timing qt = measure(
            std::min(runs, 3), [&] { document = QJsonDocument::fromJson(list.json); },
            [&] { document = QJsonDocument(); });
        if (document.isNull())
            std::abort();
        document = QJsonDocument();
        qsizetype records = 0;
        std::any keep;
        const Timing ours = measure(
            runs, [&] { records = list.load(content, keep); }, [&] { freeRecords(keep); });
        freeRecords(keep);
        const Timing row[4] = {floor, fresh, qt, ours};
        for (int i = 0; i < 4; ++i) {
            sum[i].best += row[i].best;
            sum[i].median += row[i].median;
            sum[i].faults += row[i].faults;
            sum[i].first += row[i].first;
            sum[i].cpu += row[i].cpu;
        }
        std::printf("%-18s %6.1f %7lld", list.name, double(list.json.size()) / 1e6, qlonglong(records));
        for (const Timing &t : row)
            std::printf(" | %7.1f / %7.1f / %7ld", t.best, t.median, t.faults);
        std::printf(" | %6.2f | %7.1f | %6.1f / %6.1f %6.2f\n", ours.median / floor.median, ours.first, floor.cpu,
                    ours.cpu, floor.cpu > 0 ? ours.cpu / floor.cpu : 0.0);
    }
    std::printf("%-18s %6.1f %7s", "all six", double(totalBytes) / 1e6, "");
    for (const Timing &t : sum)
        std::printf(" | %7.1f / %7.1f / %7ld", t.best, t.median, t.faults);
    std::printf(" | %6.2f | %7.1f | %6.1f / %6.1f %6.2f\n", sum[3].median / sum[0].median, sum[3].first, sum[0].cpu,
                sum[3].cpu, sum[0].cpu > 0 ? sum[3].cpu / sum[0].cpu : 0.0);
    std::printf("\nratio: ours over the warm simdjson parse, medians (goal: at most 3); faults: minor page faults;\n"
                "1st run: ours, the first load of each list in this process (memory and parser not yet reused);\n"
                "CPU ms: process CPU time (all threads) of the median runs, which other load on the machine does\n"
                "not stretch as it stretches the wall time; the CPU ratio is ours over the floor\n");

    dropFigures(storage, content);
    cacheWriteFigures(storage, series);
    return 0;
}
