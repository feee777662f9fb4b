/*
 * Passes the panel's choices on to the engine, the window, the storage and the owner, and keeps
 * the current values for the view. Speed and aspect start afresh with each panel, while corner and
 * subtitle size are read from the preferences once, in the constructor.
 */
#include "ui/player/player_side_panel.h"

#include "playback/player_engine.h"
#include "repositories/player_repository.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/player/player_window.h"

#include <algorithm>

PlayerSidePanel::PlayerSidePanel(PlayerEngine &player, PlayerWindow &window, const PlayerRepository &preferences,
                                 StorageRepository &storage, std::function<void(double size)> onSubtitleSize,
                                 QObject *parent)
    : QObject(parent), m_player(player), m_window(window), m_storage(storage),
      m_onSubtitleSize(std::move(onSubtitleSize)), m_pipCorner(PlayerWindow::cornerOf(preferences.getPicturePostion())),
      m_subtitleSize(std::max(preferences.getSubtitleSize(), kMinSubtitleSize)), m_aspect(PlayerWindow::SixteenByNine)
{
}

bool PlayerSidePanel::pipCornerShown()
{
    return PlayerWindow::placesWindows();
}

void PlayerSidePanel::choosePlaySpeed(double speed)
{
    if (speed == m_playSpeed)
        return;
    m_player.setRate(speed);
    m_playSpeed = speed;
    Q_EMIT changed();
}

void PlayerSidePanel::choosePipCorner(int corner)
{
    // Brought to a known corner before comparing: 7 becomes bottom right (0), so nothing is stored
    // if that is already chosen.
    const int chosen = PlayerWindow::cornerOf(corner);
    if (chosen == m_pipCorner)
        return;
    m_pipCorner = chosen;
    m_storage.saveCoreData(StorageKeys::pipPosition, QString::number(chosen));
    Q_EMIT changed();
}

void PlayerSidePanel::chooseSubtitleSize(double size)
{
    // 12 becomes 20 and 130 becomes 100. An unchanged size is still stored and handed to the owner
    // again.
    m_subtitleSize = std::clamp(size, kMinSubtitleSize, kMaxSubtitleSize);
    // Stored as a decimal text such as "44.0".
    m_storage.saveCoreData(StorageKeys::subtitleSize, QString::number(m_subtitleSize, 'f', 1));
    Q_EMIT changed();
    if (m_onSubtitleSize)
        m_onSubtitleSize(m_subtitleSize);
}

void PlayerSidePanel::chooseAspect(int mode)
{
    const int chosen = mode == PlayerWindow::FourByThree ? PlayerWindow::FourByThree : PlayerWindow::SixteenByNine;
    if (chosen == m_aspect)
        return;
    m_aspect = chosen;
    // Without a window this call does nothing, but the chosen mode is remembered all the same.
    m_window.setAspect(PlayerWindow::Aspect(chosen));
    Q_EMIT changed();
}

void PlayerSidePanel::undoFourByThree()
{
    // Setting the aspect resizes and centres the window, so one that was not switched to 4 : 3
    // here is left as it is.
    if (m_aspect != PlayerWindow::FourByThree)
        return;
    m_aspect = PlayerWindow::SixteenByNine;
    m_window.setAspect(PlayerWindow::SixteenByNine);
    Q_EMIT changed();
}
