/*
 * Gets the external player's program from the repository, starts it with the stream and shows one
 * toast for the end it reaches: no player, a failed start, or a started one. The caller gets true
 * for the last alone.
 */
#include "ui/player/other_player_handoff.h"

#include "playback/external_player.h"
#include "repositories/player_repository.h"
#include "runtime/service_registry.h"
#include "ui/shell/my_app.h"
#include "ui/shell/ui_log.h"

#include <QFileInfo>

bool OtherPlayerHandoff::open(MyApp &app, const MediaItem &media, const QString &title)
{
    const AppStrings &strings = app.strings();
    const QString program = app.services().get<PlayerRepository>().getExternalPlayer();
    if (program.isEmpty()) {
        app.dialogs().showToast(strings.text(QStringLiteral("other_player_missing")));
        return false;
    }
    // The toasts show the bare file name: /usr/bin/mpv becomes mpv.
    const QString name = QFileInfo(program).fileName();
    if (!ExternalPlayer(program).start(media, title)) {
        // Without the address: an Xtream address carries the account's password.
        qCDebug(lcUi) << "the other player did not start:" << program;
        app.dialogs().showToast(
            strings.text(QStringLiteral("other_player_failed")).replace(QStringLiteral("@player"), name));
        return false;
    }
    app.dialogs().showToast(
        strings.text(QStringLiteral("other_player_opened")).replace(QStringLiteral("@player"), name));
    return true;
}
