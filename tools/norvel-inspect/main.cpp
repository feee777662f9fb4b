// norvel-inspect: looks into Norvel IPTV Pro's data for support and review.
#include "account_command.h"
#include "backend_command.h"
#include "guide_command.h"
#include "inspect_command.h"
#include "m3u_command.h"
#include "play_handoff.h"
#include "strings_command.h"
#include "xtream_command.h"

#include "runtime/malloc_tuning.h"

#include <QCoreApplication>

namespace {

// Every subcommand, in the order --help lists them.
QList<InspectCommand> commands()
{
    return {
        stringsCommand(),     xtreamCommand(),  m3uCommand(),     guideCommand(),
        playHandoffCommand(), accountCommand(), backendCommand(),
    };
}

QString helpText()
{
    QString text = QStringLiteral("Usage: norvel-inspect COMMAND [ARGS]\n"
                                  "Looks into Norvel IPTV Pro's data.\n\nCommands:\n");
    for (const InspectCommand &command : commands())
        text += command.help;
    text += QStringLiteral("  --help            show this text\n");
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    // Started by its launcher: puts the user's GLIBC_TUNABLES back for the commands' children.
    ensureMallocTunables(argc, argv);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usageError(QStringLiteral("no command given"));

    const QString name = args.takeFirst();
    if (name == u"--help" || name == u"-h") {
        printOut(helpText());
        return 0;
    }
    for (const InspectCommand &command : commands()) {
        if (command.name == name)
            return command.run(args);
    }
    return usageError(QStringLiteral("unknown command \"%1\"").arg(name));
}
