#include "guide_command.h"

#include "guide/xmltv_reader.h"

#include <QElapsedTimer>
#include <QFile>

namespace {

const QString kHelp =
    QStringLiteral("  guide FILE                   read an XMLTV guide (plain or .gz) as the app does, in\n"
                   "                               chunks; prints channels, programmes, whether the document\n"
                   "                               ended, time and peak memory\n");

constexpr qint64 kChunk = 1 << 20;

int run(const QStringList &args)
{
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h")) {
        printOut(QStringLiteral("Usage:\n") + kHelp);
        return 0;
    }
    if (args.size() != 1 || args[0].startsWith(u"--"))
        return usageError(QStringLiteral("guide takes a guide file"));
    QFile file(args[0]);
    if (!file.open(QIODevice::ReadOnly))
        return usageError(QStringLiteral("cannot open %1: %2").arg(args[0], file.errorString()));

    QElapsedTimer took;
    took.start();
    XmltvReader reader;
    qint64 channels = 0;
    qint64 programmes = 0;
    QByteArray chunk;
    while (!(chunk = file.read(kChunk)).isEmpty()) {
        const bool fine = reader.feed(chunk);
        channels += reader.takeChannels().size();
        programmes += reader.takeProgrammes().size();
        if (!fine)
            break;
    }
    const bool complete = reader.finish();
    channels += reader.takeChannels().size();
    programmes += reader.takeProgrammes().size();
    const double ms = double(took.nsecsElapsed()) / 1e6;

    printOut(QStringLiteral("channels    %1\nprogrammes  %2\ncomplete    %3\n")
                 .arg(channels)
                 .arg(programmes)
                 .arg(complete ? QStringLiteral("yes") : QStringLiteral("no: ") + reader.error()));
    printOut(stepSummary({{QStringLiteral("read"),
                           QStringLiteral("%1 MB").arg(double(reader.bytesRead()) / 1e6, 0, 'f', 1), ms}})
             + peakMemoryLine());
    return complete ? 0 : 1;
}

} // namespace

InspectCommand guideCommand()
{
    return {QStringLiteral("guide"), kHelp, run};
}
