/*
 * Turns the play subcommand into a new program image by execv(), passing the arguments on in the
 * local 8-bit encoding. Control comes back only when that fails.
 */
#include "play_handoff.h"

#include "play_help.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

int run(const QStringList &args)
{
    const QString player = QCoreApplication::applicationDirPath() + QStringLiteral("/norvel-inspect-play");
    const QByteArray path = QFileInfo(player).absoluteFilePath().toLocal8Bit();
    // Owns the bytes that argv points into, so it must stay unchanged until execv().
    std::vector<QByteArray> storage{path};
    for (const QString &arg : args)
        storage.push_back(arg.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &arg : storage)
        argv.push_back(arg.data());
    // execv() finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // Buffered output would vanish with the old process image.
    std::fflush(stdout);
    ::execv(path.constData(), argv.data());
    std::fprintf(stderr, "norvel-inspect: cannot run %s: %s\n", path.constData(), std::strerror(errno));
    return 1;
}

} // namespace

InspectCommand playHandoffCommand()
{
    return {QStringLiteral("play"), PlayHelp::text(), &run};
}
