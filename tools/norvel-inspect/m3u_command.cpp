/*
 * Times the app's playlist parser on one M3U source and shows what it made of it. run() gets the
 * bytes by download or by mapping a file, parses them through one view and records a Step for each
 * stage. The summary joins these steps with the list sizes and the peak memory; it goes to stdout,
 * or to stderr when stdout carries the lists as JSON. A run that gets as far as parsing ends in
 * endNow() and does not return to its caller.
 */
#include "m3u_command.h"

#include "runtime/http_override.h"
#include "catalogue_json_writer.h"
#include "repositories/content_repository.h"
#include "repositories/m3u_parser.h"

#include <QCoroNetworkReply>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>

#include <cstdio>
#include <optional>

namespace {

const QString kHelp =
    QStringLiteral("  m3u FILE|URL [--json]        split an M3U playlist into the six catalogue lists as the\n"
                   "                               app does (no personal lists); prints list sizes (categories\n"
                   "                               include the app's 3 virtual ones), time per step and peak\n"
                   "                               memory; --json prints the lists as one JSON object (each\n"
                   "                               M3U entry with the request headers the app sends for its\n"
                   "                               stream, with the default agent) and the summary to stderr\n");

QString megabytes(qint64 bytes)
{
    // Decimal megabytes, not 1024-based: 2340000 bytes become "2.3 MB".
    return QStringLiteral("%1 MB").arg(double(bytes) / 1e6, 0, 'f', 1);
}

QString summary(const QList<Step> &steps, const CatalogueLists &lists)
{
    QString text;
    const std::pair<const char *, qsizetype> sizes[] = {
        {"movie_categories", lists.movieCategories.size()},
        {"series_categories", lists.seriesCategories.size()},
        {"channel_categories", lists.channelCategories.size()},
        {"movies", lists.movies.size()},
        {"series", lists.series.size()},
        {"channels", lists.channels.size()},
    };
    text += QStringLiteral("\n%1 %2\n").arg(QStringLiteral("list"), -20).arg(QStringLiteral("size"), 14);
    for (const auto &[name, size] : sizes)
        text += QStringLiteral("%1 %2\n").arg(QLatin1String(name), -20).arg(size, 14);
    // The peak is asked for here, after the parsing and any JSON writing, so it covers both.
    return stepSummary(steps) + text + peakMemoryLine();
}

qsizetype episodeCount(const CatalogueLists &lists)
{
    qsizetype count = 0;
    // The episode list may be null; such a series adds nothing.
    for (const ContentModelPtr &series : lists.series)
        count += series->episods ? series->episods->size() : 0;
    return count;
}

// The body of a successful GET with the app's client (user agent, time-outs).
std::optional<QByteArray> download(const QString &url)
{
    const auto http = MyHttpOverrides::createHttpClient(ContentRepository::kTimeout);
    std::unique_ptr<QNetworkReply> reply(http->get(QNetworkRequest(QUrl(url))));
    // The coroutine reaches reply through this closure, so the closure has a name and lives until
    // waitFor() has run the coroutine to its end. waitFor() spins an event loop meanwhile, which
    // the network reply needs to make progress.
    const auto finished = [&reply]() -> QCoro::Task<> { co_await reply.get(); };
    QCoro::waitFor(finished());
    if (reply->error() != QNetworkReply::NoError) {
        std::fprintf(stderr, "norvel-inspect: cannot download %s: %s\n", qPrintable(url),
                     qPrintable(reply->errorString()));
        return std::nullopt;
    }
    return reply->readAll();
}

int run(const QStringList &args)
{
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h")) {
        printOut(QStringLiteral("Usage:\n") + kHelp);
        return 0;
    }
    QStringList rest = args;
    // Takes the flag out wherever it stands, even if repeated, so that only the source may remain.
    const bool json = rest.removeAll(QStringLiteral("--json")) > 0;
    if (rest.size() != 1 || rest[0].startsWith(u"--"))
        return usageError(QStringLiteral("m3u takes a playlist file or URL, and optionally --json"));
    const QString source = rest[0];
    const QUrl address = sourceAddress(source);
    const bool isUrl = !address.isLocalFile();

    QList<Step> steps;
    QElapsedTimer clock;
    clock.start();
    // playlist only borrows its bytes, from downloaded for a URL and from the mapping held by file
    // otherwise. Both owners are declared outside the branches because they must outlive the
    // parsing.
    QByteArray downloaded;
    QFile file(source);
    QByteArrayView playlist;
    if (isUrl) {
        std::optional<QByteArray> body = download(source);
        if (!body)
            return 1;
        downloaded = std::move(*body);
        playlist = downloaded;
    } else {
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "norvel-inspect: cannot read %s: %s\n", qPrintable(source),
                         qPrintable(file.errorString()));
            return 1;
        }
        // Mapped, not copied: the peak memory shown is the parser's.
        const uchar *mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
        // An empty file is not mapped at all: the view is then null with length 0, and the parser
        // gets an empty playlist.
        playlist = QByteArrayView(reinterpret_cast<const char *>(mapped), mapped ? file.size() : 0);
    }
    steps << Step{isUrl ? QStringLiteral("download") : QStringLiteral("read"), megabytes(playlist.size()),
                  double(clock.nsecsElapsed()) / 1e6};

    clock.restart();
    const CatalogueLists lists = M3uParser::parse(playlist, {}, address);
    // Series count by their episodes, not as records of their own: 10 movies, 5 channels and two
    // series of 3 and 4 episodes make 22 entries.
    const qsizetype records = lists.movies.size() + lists.channels.size() + episodeCount(lists);
    steps << Step{QStringLiteral("parse"), QStringLiteral("%1 entries").arg(records),
                  double(clock.nsecsElapsed()) / 1e6};

    if (json) {
        clock.restart();
        const std::string text = CatalogueJsonWriter::write(lists);
        std::fwrite(text.data(), 1, text.size(), stdout);
        // Flushed inside the timed step, so the time includes handing the JSON over, and the JSON
        // is out before the summary follows on stderr.
        std::fflush(stdout);
        steps << Step{QStringLiteral("write JSON"), megabytes(qint64(text.size())), double(clock.nsecsElapsed()) / 1e6};
        const QByteArray text8 = summary(steps, lists).toUtf8();
        std::fwrite(text8.constData(), 1, size_t(text8.size()), stderr);
    } else {
        printOut(summary(steps, lists));
    }
    // Does not return, hence no return value after it. The playlist file was only read, so nothing
    // is left to be saved.
    endNow(0);
}

} // namespace

InspectCommand m3uCommand()
{
    return {QStringLiteral("m3u"), kHelp, &run};
}
