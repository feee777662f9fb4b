/*
 * Maps catalogue items to the recipes from which their media are made, taking id, title, audio
 * tracks and container from the item. Movies bring their own playing time, while the other kinds
 * use the standard length of their kind. firstItems runs the same mappings over the start of the
 * catalogue, so its recipes equal those made for single items.
 */
#include "catalogue_media.h"

namespace CatalogueMedia {

MediaRecipe live(const LiveChannel &channel)
{
    return {MediaKind::Live,
            channel.streamId,
            QStringLiteral("LIVE %1").arg(channel.streamId),
            QString::fromStdString(channel.name),
            channel.twoAudio,
            QStringLiteral("ts"),
            MediaRecipe::standardSeconds(MediaKind::Live)};
}

// Shares the stream id with the live recipe, so the kind and heading tell the two apart. The audio
// flag is fixed to false even when the channel has two tracks.
MediaRecipe catchUp(const LiveChannel &channel)
{
    return {MediaKind::CatchUp,
            channel.streamId,
            QStringLiteral("CATCH-UP %1").arg(channel.streamId),
            QString::fromStdString(channel.name),
            false,
            QStringLiteral("ts"),
            MediaRecipe::standardSeconds(MediaKind::CatchUp)};
}

MediaRecipe movie(const Movie &movie)
{
    return {MediaKind::Movie,
            movie.streamId,
            QStringLiteral("MOVIE %1").arg(movie.streamId),
            QString::fromStdString(movie.name),
            movie.multiTrack,
            QString::fromStdString(movie.extension),
            double(movie.seconds)};
}

MediaRecipe episode(const Series &series, const Episode &episode)
{
    // The title is the playlist form, such as "Title S01 E02", not the episode's own title field.
    return {MediaKind::Episode,
            episode.id,
            QStringLiteral("EPISODE %1").arg(episode.id),
            QString::fromStdString(Catalogue::episodePlaylistName(series, episode.season, episode.number)),
            episode.multiTrack,
            QString::fromStdString(episode.extension),
            MediaRecipe::standardSeconds(MediaKind::Episode)};
}

QList<MediaRecipe> firstItems(const Catalogue &catalogue, int perKind)
{
    QList<MediaRecipe> recipes;
    // Taking the smaller of the two bounds keeps the index inside the catalogue when perKind
    // exceeds it. A channel with an archive adds two recipes, so this part can hold up to twice
    // perKind.
    for (int i = 0; i < std::min(perKind, catalogue.count(ItemKind::Live)); ++i) {
        const LiveChannel channel = catalogue.channel(i);
        recipes.append(live(channel));
        if (channel.archive)
            recipes.append(catchUp(channel));
    }
    for (int i = 0; i < std::min(perKind, catalogue.count(ItemKind::Movie)); ++i)
        recipes.append(movie(catalogue.movie(i)));
    int episodes = 0;
    // The limit is tested only between series, so a series once begun is added whole: with perKind
    // 5 and a first series of 2 seasons of 4 episodes, all 8 are added.
    for (int i = 0; i < catalogue.count(ItemKind::Series) && episodes < perKind; ++i) {
        const Series s = catalogue.series(i);
        for (int season = 1; season <= int(s.episodesPerSeason.size()); ++season) {
            for (int number = 1; number <= s.episodesPerSeason[season - 1]; ++number, ++episodes)
                recipes.append(episode(s, catalogue.episode(s, season, number)));
        }
    }
    return recipes;
}

} // namespace CatalogueMedia
