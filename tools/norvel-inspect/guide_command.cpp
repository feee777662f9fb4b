#include "guide_command.h"

#include "guide/guide_download.h"
#include "repositories/m3u_parser.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kHelp =
    QStringLiteral("  guide URL|FILE [--playlist M3U]\n"
                   "                               import an XMLTV guide (plain or .gz) as the app does, as it\n"
                   "                               arrives, into a guide store; prints channels, programmes,\n"
                   "                               whether it ended, the import time, one channel's day looked\n"
                   "                               up, peak memory; with --playlist, its channels matched by\n"
                   "                               tvg-id, by name, and not at all\n");

void printMatches(GuideStore &store, const QString &playlistPath)
{
    QFile file(playlistPath);
    if (!file.open(QIODevice::ReadOnly)) {
        printOut(QStringLiteral("playlist    cannot read %1\n").arg(playlistPath));
        return;
    }
    const CatalogueLists lists = M3uParser::parse(file.readAll(), {}, sourceAddress(playlistPath));
    qint64 byId = 0, byName = 0, none = 0;
    for (const ChannelModelPtr &channel : lists.channels) {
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
    QString playlist;
    if (const qsizetype at = rest.indexOf(QStringLiteral("--playlist")); at >= 0 && at + 1 < rest.size()) {
        playlist = rest[at + 1];
        rest.remove(at, 2);
    }
    if (rest.size() != 1 || rest[0].startsWith(u"--"))
        return usageError(QStringLiteral("guide takes a guide address or file, and optionally --playlist M3U"));
    QTemporaryDir dir;
    const QString storePath = dir.filePath(QStringLiteral("guide.sqlite"));

    QElapsedTimer took;
    took.start();
    GuideDownload download({rest[0]}, storePath, QStringLiteral("norvel-inspect"));
    download.start();
    download.wait();
    const GuideImport::Result result = download.result();
    const double importMs = double(took.nsecsElapsed()) / 1e6;
    QString error;
    const auto store = GuideStore::open(storePath, &error);
    if (!store)
        return usageError(QStringLiteral("cannot read the guide store: %1").arg(error));

    // One channel's day, as the channel guide screen asks for it.
    const auto [channel, start] = store->middleProgramme();
    took.restart();
    const qsizetype dayProgrammes =
        store->programmes(channel, start - start % 86400, start - start % 86400 + 86400).size();
    const double lookupMs = double(took.nsecsElapsed()) / 1e6;
    printOut(QStringLiteral("channels    %1\nprogrammes  %2\ncomplete    %3\n")
                 .arg(result.channels)
                 .arg(result.programmes)
                 .arg(result.complete ? QStringLiteral("yes") : QStringLiteral("no: ") + result.error));
    if (!playlist.isEmpty())
        printMatches(*store, playlist);
    printOut(
        stepSummary(
            {{QStringLiteral("import"), QStringLiteral("%1 MB").arg(double(result.bytes) / 1e6, 0, 'f', 1), importMs},
             {QStringLiteral("a channel's day"), QStringLiteral("%1 programmes").arg(dayProgrammes), lookupMs}})
        + peakMemoryLine());
    return result.complete ? 0 : 1;
}

} // namespace

InspectCommand guideCommand()
{
    return {QStringLiteral("guide"), kHelp, run};
}
