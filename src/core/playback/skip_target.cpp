/*
 * Finds the index to skip to, or none when there is no such item.
 */
#include "playback/skip_target.h"

std::optional<qsizetype> skipTarget(const QStringList &ids, const QString &currentId, bool next,
                                    std::optional<qsizetype> chosen)
{
    // A chosen index outside the list gives none; it does not fall back to the neighbour.
    if (chosen)
        return *chosen >= 0 && *chosen < ids.size() ? chosen : std::nullopt;
    const qsizetype current = ids.indexOf(currentId);
    if (current < 0)
        return std::nullopt;
    const qsizetype target = next ? current + 1 : current - 1;
    if (target < 0 || target >= ids.size())
        return std::nullopt;
    return target;
}
