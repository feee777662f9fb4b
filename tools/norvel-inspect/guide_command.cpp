/*
 * Measures how a TV guide behaves in the app's own guide store, either freshly imported or as it
 * already lies on disk. The argument decides: one ending in .sqlite is opened as it stands, while
 * anything else is first imported into a store in a temporary directory. From there both cases go
 * through the same lookups, a day of one channel and a grid window, each with its own time. The
 * counts are printed first, then the optional playlist match and title search, and last the table
 * of sizes and times.
 */
#include "guide_command.h"

#include "guide/guide_download.h"
#include "repositories/m3u_parser.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <limits>

namespace {

const QString kHelp =
    QStringLiteral("  guide URL|FILE [--playlist M3U] [--search TEXT]\n"
                   "                               import an XMLTV guide (plain or .gz) as the app does, as it\n"
                   "                               arrives, into a guide store; prints channels, programmes,\n"
                   "                               whether it ended, the import time, one channel's day looked\n"
                   "                               up, the guide grid's window (20 channels, 3 hours), peak\n"
                   "                               memory; with --playlist, its channels matched by tvg-id, by\n"
                   "                               name, and not at all; with --search, the first programmes\n"
                   "                               whose titles have TEXT's words\n"
                   "  guide STORE.sqlite [--playlist M3U] [--search TEXT]\n"
                   "                               the same of a playlist's guide store as it is on disk\n");

// Options that take a value, taken out of args.
QString takeOption(QStringList &args, const QString &name)
{
    // An option that stands last, without a value, stays in args, and run() then refuses it as a
    // leftover argument. From {"g.xml", "--search", "news"} this returns "news" and leaves
    // {"g.xml"}. An empty value looks the same to the caller as an absent option.
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return {};
    const QString value = args[at + 1];
    args.remove(at, 2);
    return value;
}

void printSearch(GuideStore &store, const QString &text)
{
    QElapsedTimer took;
    took.start();
    QStringList lines;
    // The callback answers true while fewer than ten lines are held, so the tenth programme is
    // still kept and false goes back with it.
    store.findTitles(text, 0, [&](const QString &channel, const GuideProgramme &programme) {
        lines.append(
            QStringLiteral("  %1  %2  %3\n")
                .arg(QDateTime::fromSecsSinceEpoch(programme.start).toString(Qt::ISODate), channel, programme.title));
        return lines.size() < 10;
    });
    // Read before anything is written, so the time covers the search and the making of its lines
    // but no output.
    const double ms = double(took.nsecsElapsed()) / 1e6;
    printOut(
        QStringLiteral("search      \"%1\": %2 first found in %3 ms\n").arg(text).arg(lines.size()).arg(ms, 0, 'f', 2)
        + lines.join(QString()));
}

void printMatches(GuideStore &store, const QString &playlistPath)
{
    QFile file(playlistPath);
    // An unreadable playlist costs only its own line: run() goes on to the search and the table,
    // and the exit code stays as it was.
    if (!file.open(QIODevice::ReadOnly)) {
        printOut(QStringLiteral("playlist    cannot read %1\n").arg(playlistPath));
        return;
    }
    const CatalogueLists lists = M3uParser::parse(file.readAll(), {}, sourceAddress(playlistPath));
    qint64 byId = 0, byName = 0, none = 0;
    for (const ChannelModelPtr &channel : lists.channels) {
        // The answer itself tells how the channel was matched. Empty has to be tested first: a
        // channel with neither a tvg-id nor a match would otherwise equal its own empty id and
        // count as matched by it. For the id "one.uk", the answer "one.uk" counts as by tvg-id and
        // "one.hd" as by name.
        const QString found = store.channelFor(channel->epgId, channel->title);
        if (found.isEmpty())
            ++none;
        else if (found == channel->epgId)
            ++byId;
        else
            ++byName;
    }
    printOut(QStringLiteral("playlist    %1 channels: %2 by tvg-id, %3 by name, %4 without a guide\n")
                 .arg(lists.channels.size())
                 .arg(byId)
                 .arg(byName)
                 .arg(none));
}

int run(const QStringList &args)
{
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h")) {
        printOut(QStringLiteral("Usage:\n") + kHelp);
        return 0;
    }
    QStringList rest = args;
    const QString playlist = takeOption(rest, QStringLiteral("--playlist"));
    const QString search = takeOption(rest, QStringLiteral("--search"));
    if (rest.size() != 1 || rest[0].startsWith(u"--"))
        return usageError(
            QStringLiteral("guide takes a guide address, file or store, and optionally --playlist M3U, --search TEXT"));
    // Removed with its contents when run() returns, so it must be declared before the store that
    // is opened inside it. A .sqlite argument leaves it empty.
    QTemporaryDir dir;
    const bool stored = rest[0].endsWith(QLatin1String(".sqlite"));
    const QString storePath = stored ? rest[0] : dir.filePath(QStringLiteral("guide.sqlite"));

    QElapsedTimer took;
    took.start();
    GuideImport::Result result;
    if (stored) {
        // Nothing is imported here, so a file that exists counts as complete, which also leads to
        // exit code 0 at the end.
        result.complete = QFile::exists(storePath);
        result.error = QStringLiteral("no such store");
    } else {
        GuideDownload download({rest[0]}, storePath, QStringLiteral("norvel-inspect"));
        // The result is read only after the wait, and the store is opened for the lookups after
        // that.
        download.start();
        download.wait();
        result = download.result();
    }
    const double importMs = double(took.nsecsElapsed()) / 1e6;
    if (!result.complete && stored)
        return usageError(QStringLiteral("cannot read the guide store: no file %1").arg(storePath));
    QString error;
    const auto store = GuideStore::open(storePath, &error);
    if (!store)
        return usageError(QStringLiteral("cannot read the guide store: %1").arg(error));

    // One channel's day, as the channel guide screen asks for it.
    const auto [channel, start] = store->middleProgramme();
    took.restart();
    // start - start % 86400 is midnight UTC of the programme's day: a start of 1700000000 leaves
    // 80000, so the range runs from 1699920000 to 1700006400.
    const qsizetype dayProgrammes =
        store->programmes(channel, start - start % 86400, start - start % 86400 + 86400).size();
    const double lookupMs = double(took.nsecsElapsed()) / 1e6;
    // The guide grid's first screen: 20 channels, 3 hours from that programme on.
    QStringList rowChannels;
    // The names are gathered before the timer restarts, so the window's time is that of the
    // programme lookup alone. A guide with fewer than 20 channels gives fewer rows.
    for (const GuideChannelName &name : store->channelNames(QString(), 20))
        rowChannels.append(name.id);
    took.restart();
    qsizetype windowProgrammes = 0;
    for (const QList<GuideProgramme> &row : store->programmes(rowChannels, start, start + 3 * 3600))
        windowProgrammes += row.size();
    const double windowMs = double(took.nsecsElapsed()) / 1e6;
    // An import brings these figures in its result; for a store on disk they are asked of the
    // store and the file, with the largest int as the limit so that no channel name is cut off.
    if (stored) {
        result.channels = store->channelNames(QString(), std::numeric_limits<int>::max()).size();
        result.programmes = store->programmeCount();
        result.bytes = QFileInfo(storePath).size();
    }
    printOut(QStringLiteral("channels    %1\nprogrammes  %2\ncomplete    %3\n")
                 .arg(result.channels)
                 .arg(result.programmes)
                 .arg(result.complete ? QStringLiteral("yes") : QStringLiteral("no: ") + result.error));
    if (!playlist.isEmpty())
        printMatches(*store, playlist);
    if (!search.isEmpty())
        printSearch(*store, search);
    printOut(stepSummary(
                 {{stored ? QStringLiteral("store") : QStringLiteral("import"),
                   QStringLiteral("%1 MB").arg(double(result.bytes) / 1e6, 0, 'f', 1), importMs},
                  {QStringLiteral("a channel's day"), QStringLiteral("%1 programmes").arg(dayProgrammes), lookupMs},
                  {QStringLiteral("the grid's window"),
                   QStringLiteral("%1 rows, %2 programmes").arg(rowChannels.size()).arg(windowProgrammes), windowMs}})
             + peakMemoryLine());
    // An import that did not complete still gets its lookups and table, and shows in the exit code
    // as 1.
    return result.complete ? 0 : 1;
}

} // namespace

InspectCommand guideCommand()
{
    return {QStringLiteral("guide"), kHelp, run};
}
