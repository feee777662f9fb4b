#pragma once

#include "records/category_model.h"
#include "records/channel_model.h"
#include "records/content_model.h"
#include "records/load_failure.h"

#include <QList>
#include <QStringList>
#include <optional>

// The six lists of a catalogue, from an Xtream account or an M3U playlist; all empty
// when it could not be read.
struct CatalogueLists {
    QList<CategoryModelPtr> movieCategories;
    QList<CategoryModelPtr> seriesCategories;
    QList<CategoryModelPtr> channelCategories;
    QList<ContentModelPtr> movies;
    QList<ContentModelPtr> series;
    QList<ChannelModelPtr> channels;
    // The guides an M3U playlist's header names (url-tvg, x-tvg-url), in order.
    QStringList guideUrls;
    // Why the catalogue could not be read; with lists, why they come from the copy saved
    // before instead of from the provider.
    std::optional<LoadFailure> failure;
};
