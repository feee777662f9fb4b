#pragma once

#include "catalogue.h"
#include "media_recipe.h"

#include <QList>

// Which media file plays for which catalogue item, with the heading and
// title burnt into its picture so a person can tell streams apart.
namespace CatalogueMedia {

MediaRecipe live(const LiveChannel &channel);
MediaRecipe catchUp(const LiveChannel &channel);
MediaRecipe movie(const Movie &movie);
MediaRecipe episode(const Series &series, const Episode &episode);
// The media of the first `perKind` channels, movies and series episodes.
QList<MediaRecipe> firstItems(const Catalogue &catalogue, int perKind);

} // namespace CatalogueMedia
