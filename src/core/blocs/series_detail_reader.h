#pragma once

#include "records/content_model.h"
#include "storage/personal_lists.h"

#include <QJsonObject>

struct SeriesEpisodes {
    QList<SeasonModelPtr> seasons;
    QList<EpisodModelPtr> episods;
};

// Seasons and episodes of one series from the provider's series detail, whose
// "episodes" is a map from season key to episode list or a list of episode lists.
// Throws on a malformed detail (a season key that is no number and no known
// season, an empty episode list, a value of the wrong type). marks are the episodes'
// (PersonalMarks::read of kind episod).
SeriesEpisodes readSeriesEpisodes(const ContentModel &series, const QJsonObject &details, const PersonalMarks &marks,
                                  const QString &seasonWord);
