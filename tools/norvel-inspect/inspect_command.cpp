/*
 * Gives the subcommands their common output, source addresses and summary table. Normal text goes
 * to stdout and usage errors to stderr, both as UTF-8 through stdio, which is why endNow() has
 * buffers to empty before it ends the process.
 */
#include "inspect_command.h"

#include <QFileInfo>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

void printOut(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void endNow(int exitCode)
{
    // _exit() does not flush stdio, so text still buffered would be lost without these two calls.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(exitCode);
}

int usageError(const QString &message)
{
    const QByteArray bytes = QStringLiteral("norvel-inspect: %1 (see norvel-inspect --help)\n").arg(message).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    return kExitUsage;
}

QUrl sourceAddress(const QString &source)
{
    if (source.startsWith(u"http://") || source.startsWith(u"https://"))
        return QUrl(source);
    return QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath());
}

static double peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

QString stepSummary(const QList<Step> &steps)
{
    // A negative width aligns left: names fill 20 columns, while sizes and times stand right in 14
    // and 10.
    QString text = QStringLiteral("%1 %2 %3\n")
                       .arg(QStringLiteral("step"), -20)
                       .arg(QStringLiteral("size"), 14)
                       .arg(QStringLiteral("ms"), 10);
    for (const Step &step : steps)
        text += QStringLiteral("%1 %2 %3\n").arg(step.name, -20).arg(step.size, 14).arg(step.ms, 10, 'f', 1);
    return text;
}

QString peakMemoryLine()
{
    return QStringLiteral("peak memory: %1 MB\n").arg(peakMemoryMb(), 0, 'f', 1);
}
