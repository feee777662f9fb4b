// norvel-inspect-play: the play command of norvel-inspect in a binary of its own, so
// that the player's libraries load only when something plays. norvel-inspect hands
// "play ..." to it; run directly it takes the same arguments.
#include "play_command.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return playCommand().run(app.arguments().mid(1));
}
