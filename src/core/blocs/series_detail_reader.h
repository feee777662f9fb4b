#pragma once

#include "models/content_model.h"

#include <QJsonObject>
#include <QSet>
#include <QStringList>

// The personal marks that a series' episodes are read against.
struct EpisodeMarks {
    QSet<QString> favorites;     // "seriesId-episodeId"
    QSet<QString> watched;       // "seriesId-episodeId"
    QStringList continueEntries; // "seriesId:episodeId-progress"
};

struct SeriesEpisodes {
    QList<SeasonModelPtr> seasons;
    QList<EpisodModelPtr> episods;
};

// Seasons and episodes of one series from the provider's series detail, whose
// "episodes" is a map from season key to episode list or a list of episode lists.
// Throws on a malformed detail (a season key that is no number and no known
// season, an empty episode list, a value of the wrong type).
SeriesEpisodes readSeriesEpisodes(const ContentModel &series, const QJsonObject &details, const EpisodeMarks &marks,
                                  const QString &seasonWord);
