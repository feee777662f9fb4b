#pragma once

#include <QStringList>

#include <optional>

// Which item a previous or next step goes to in a list of ids (a movie's category,
// an episode's season): none at the ends, or when the current id is not in the list.
// A chosen index (from the episode strip) wins when it is inside the list.
std::optional<qsizetype> skipTarget(const QStringList &ids, const QString &currentId, bool next,
                                    std::optional<qsizetype> chosen = std::nullopt);
