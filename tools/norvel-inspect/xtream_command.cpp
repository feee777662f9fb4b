/*
 * Loads a provider's six catalogue lists through ContentRepository, on a store in a temporary
 * folder, and reports the size and time of each step. xtreamCommand hands out run, which calls
 * inspect and then ends the process with its exit code. In cache mode loadCache fills the store
 * before the first list is asked for, so that order has to stay. Each stage adds a Step to one
 * shared list, which becomes the summary at the end.
 */
#include "xtream_command.h"

#include "runtime/http_override.h"
#include "catalogue_json_writer.h"
#include "repositories/content_repository.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString kHelp =
    QStringLiteral("  xtream URL [--json]          load a provider's six catalogue lists as the app does;\n"
                   "                               URL: http://HOST:PORT/player_api.php?username=U&password=P\n"
                   "  xtream --cache DIR [--json]  the same from saved answers in DIR, one file per action:\n"
                   "                               get_vod_categories.json, get_series_categories.json,\n"
                   "                               get_live_categories.json, get_vod_streams.json,\n"
                   "                               get_series.json, get_live_streams.json (a list saved\n"
                   "                               empty counts as not loaded: nothing is fetched here)\n"
                   "                               Prints list sizes (categories include the app's 3 virtual\n"
                   "                               ones), time per step and peak memory; --json prints the\n"
                   "                               lists as one JSON object and the summary to stderr\n");

// A saved answer per cache entry, named by the action that fetches it.
const struct {
    // The file name is looked up directly in DIR; its bytes go unparsed into the store entry named
    // by key.
    const char *file;
    QLatin1String key;
} kCacheFiles[] = {
    {"get_vod_categories.json", StorageKeys::savedMovieCategories},
    {"get_series_categories.json", StorageKeys::savedSeriesCategories},
    {"get_live_categories.json", StorageKeys::savedChannelCategories},
    {"get_vod_streams.json", StorageKeys::savedMovies},
    {"get_series.json", StorageKeys::savedSeries},
    {"get_live_streams.json", StorageKeys::savedChannels},
};

// Blocks until the task is done, with the event loop running meanwhile, and records the result's
// element count as the step's size. T therefore needs a size().
template <typename T> T timed(QList<Step> &steps, const char *name, QCoro::Task<T> task)
{
    QElapsedTimer clock;
    clock.start();
    T result = QCoro::waitFor(std::move(task));
    // Nanoseconds become milliseconds here: 2500000 ns is recorded as 2.5.
    steps << Step{QString::fromLatin1(name), QString::number(result.size()), double(clock.nsecsElapsed()) / 1e6};
    return result;
}

// Puts the saved answers into the store as a fresh cache; false with a message when one is missing.
bool loadCache(StorageRepository &storage, const QString &dir, QList<Step> &steps)
{
    // The first unreadable file ends the load. Entries saved before it stay in the store, so the
    // caller has to give up rather than read a partial cache.
    QElapsedTimer clock;
    clock.start();
    qint64 bytes = 0;
    for (const auto &entry : kCacheFiles) {
        QFile file(dir + u'/' + QLatin1String(entry.file));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "norvel-inspect: cannot read %s: %s\n", qPrintable(file.fileName()),
                         qPrintable(file.errorString()));
            return false;
        }
        QByteArray json = file.readAll();
        // Counted before the bytes are moved into the store, since json must not be relied on
        // after the move.
        bytes += json.size();
        storage.saveStringBytes(entry.key, std::move(json));
    }
    // The update stamp, down to the hour, is written only once all six answers are in, so a failed
    // load leaves none behind.
    storage.saveCoreData(StorageKeys::savedContentUpdateDate,
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH")));
    // Megabytes are decimal: 12340000 bytes show as "12.3 MB".
    steps << Step{QStringLiteral("read cache"), QStringLiteral("%1 MB").arg(double(bytes) / 1e6, 0, 'f', 1),
                  double(clock.nsecsElapsed()) / 1e6};
    return true;
}

// Reads the catalogue into lists, with its own temporary store, which is closed and
// removed on the way out.
int inspect(const QStringList &args, CatalogueLists &lists)
{
    // Help is recognised only as the sole argument; next to others it falls through to the usage
    // error.
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h")) {
        printOut(QStringLiteral("Usage:\n") + kHelp);
        return 0;
    }
    QStringList rest = args;
    // Taking --json out first lets it stand anywhere, even twice. What is left must be exactly one
    // URL, or --cache and its folder, so "--cache --json" is a usage error.
    const bool json = rest.removeAll(QStringLiteral("--json")) > 0;
    QString cacheDir;
    QString url;
    if (rest.size() == 2 && rest[0] == u"--cache")
        cacheDir = rest[1];
    else if (rest.size() == 1 && (rest[0].startsWith(u"http://") || rest[0].startsWith(u"https://")))
        url = rest[0];
    else
        return usageError(QStringLiteral("xtream takes a provider URL or --cache DIR, and optionally --json"));
    if (!url.isEmpty() && !url.contains(u"/player_api.php?"))
        return usageError(QStringLiteral("the URL must be http://HOST:PORT/player_api.php?username=U&password=P"));

    // Declared before storage and content so that it is destroyed after them: the folder goes away
    // only when nothing uses the store any more.
    QTemporaryDir storeDir;
    if (!storeDir.isValid()) {
        std::fprintf(stderr, "norvel-inspect: no temporary folder: %s\n", qPrintable(storeDir.errorString()));
        return 1;
    }
    StorageRepository storage(storeDir.path());
    // Both initialisations are waited for before the store is handed to the repository or filled
    // by loadCache.
    QCoro::waitFor(storage.initCoreStorage());
    QCoro::waitFor(storage.initDataStroage(QStringLiteral("inspect")));
    ContentRepository content(MyHttpOverrides::createHttpClient(ContentRepository::kTimeout), storage);

    QList<Step> steps;
    // In cache mode there is nothing to fetch: a list the cache holds empty stays empty.
    content.setAccount(ProviderAccount{.apiUrl = url});
    if (!cacheDir.isEmpty() && !loadCache(storage, cacheDir, steps))
        return 1;

    // The lists load strictly one after another, as each timed call waits for its task, so no two
    // loads overlap in the figures.
    lists.movieCategories = timed(steps, "movie_categories", content.getCategories(ContentsType::movie));
    lists.seriesCategories = timed(steps, "series_categories", content.getCategories(ContentsType::series));
    lists.channelCategories = timed(steps, "channel_categories", content.getCategories(ContentsType::channel));
    lists.movies = timed(steps, "movies", content.getContents(ContentsType::movie));
    lists.series = timed(steps, "series", content.getContents(ContentsType::series));
    lists.channels = timed(steps, "channels", content.getChannels());

    // In JSON mode stdout carries nothing but the object, so it can be piped into a parser. The
    // step covers building the text as well as writing and flushing it.
    if (json) {
        QElapsedTimer clock;
        clock.start();
        const std::string text = CatalogueJsonWriter::write(lists);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        steps << Step{QStringLiteral("write JSON"), QStringLiteral("%1 MB").arg(double(text.size()) / 1e6, 0, 'f', 1),
                      double(clock.nsecsElapsed()) / 1e6};
        const QByteArray text8 = (stepSummary(steps) + peakMemoryLine()).toUtf8();
        std::fwrite(text8.constData(), 1, size_t(text8.size()), stderr);
    } else {
        printOut(stepSummary(steps) + peakMemoryLine());
    }

    // Only URL mode has this check, and it needs all three category lists to be empty. The summary
    // is already printed by then, so the exit code and the message come on top of it.
    if (!url.isEmpty() && lists.movieCategories.isEmpty() && lists.seriesCategories.isEmpty()
        && lists.channelCategories.isEmpty()) {
        std::fprintf(stderr, "norvel-inspect: the provider gave no catalogue (address, credentials or network?)\n");
        return 1;
    }
    return 0;
}

// inspect has returned before endNow is called, so its locals, including the temporary store, are
// already destroyed. Code that needs its destructors to run belongs in inspect, not here. There is
// no return value because endNow does not come back.
int run(const QStringList &args)
{
    // The records are left to the end of the process: freeing a few hundred thousand of
    // them one by one takes longer than everything else the ending does.
    endNow(inspect(args, *new CatalogueLists));
}

} // namespace

InspectCommand xtreamCommand()
{
    return {QStringLiteral("xtream"), kHelp, &run};
}
