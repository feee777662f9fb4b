/*
 * Keeps overlays in order of arrival, the last being current.
 */
#include "ui/shell/shown_players.h"

void ShownPlayers::add(PlayerOverlay *overlay)
{
    if (!overlay || m_overlays.contains(overlay))
        return;
    m_overlays.append(overlay);
    Q_EMIT currentChanged();
}

void ShownPlayers::remove(PlayerOverlay *overlay)
{
    // Compared before the removal; afterwards current() already names its successor.
    const bool wasCurrent = overlay && overlay == current();
    m_overlays.removeAll(overlay);
    if (wasCurrent)
        Q_EMIT currentChanged();
}
