// The six lists as built from cached provider answers: field sources, defaults, personal
// marks, virtual categories, and malformed elements that drop only themselves.
#include "content_repository_test_support.h"

namespace {

using ContentRepositoryLists = ContentRepositoryTest;

// Nulls where panels send them, numbers where texts are usual, and one bad element of each sort.
const QByteArray kMovies = R"([
 {"num":1,"name":"Alpha","stream_type":"movie","stream_id":101,"stream_icon":"http:\/\/i\/a.jpg","rating":7.5,
  "rating_5based":3.75,"added":"1600000000","category_id":"5","container_extension":"mkv","trailer":"abc","tmdb":12},
 {"num":2,"name":null,"stream_id":"102","stream_icon":null,"rating":null,"rating_5based":null,"added":null,
  "category_id":null,"container_extension":null,"trailer":null,"tmdb":null},
 {"num":3,"name":"","stream_id":103,"rating":"","added":""},
 {"num":4,"name":"Broken icon","stream_id":104,"stream_icon":17},
 42,
 {"num":6,"name":"Broken extension","stream_id":105,"container_extension":true},
 {"num":7,"title":"not the name","name":"Last","stream_id":106,"rating_5based":{"x":1}}
])";

// "added" and "trailer" hold decoys beside "last_modified" and "youtube_trailer", so reading the
// wrong key shows in the result. The second element has an array as its cover and is dropped; the
// third has no name or cover and stays.
const QByteArray kSeries = R"([
 {"name":"Show","series_id":7,"cover":"http://i/s.jpg","rating":"8","rating_5based":4,"last_modified":"1700000000",
  "added":"1","youtube_trailer":"yt1","trailer":"no","category_id":"3","stream_type":null,"backdrop_path":null},
 {"name":"Broken cover","series_id":8,"cover":["x"]},
 {"series_id":9,"youtube_trailer":null}
])";

// Two of the four are dropped: 12 for a numeric icon and 14 for a numeric stream type. Entry 13
// gives its id as text and nulls elsewhere, and is kept.
const QByteArray kChannels = R"([
 {"num":1,"name":"News=HD","stream_type":"live","stream_id":11,"stream_icon":"http://i/n.png","tv_archive":1,
  "category_id":"2","epg_channel_id":null,"custom_sid":null},
 {"num":2,"name":"Broken","stream_id":12,"stream_icon":5},
 {"num":3,"name":null,"stream_id":"13","stream_icon":null,"tv_archive":"1","category_id":null},
 {"num":4,"name":"Typed","stream_id":14,"stream_type":1}
])";

// Mixes a text id with a numeric one and a null name with an empty one; the bare string is no
// category and is dropped.
const QByteArray kCategories = R"([{"category_id":"1","category_name":"News","parent_id":0},
 {"category_id":2,"category_name":null},"junk",{"category_id":"3","category_name":""}])";

TEST_F(ContentRepositoryLists, MoviesTakeTheirFieldsFromTheVodList)
{
    cache(StorageKeys::savedMovies, kMovies);
    // The marks are comma-separated ids. Here the separator leads and in the watched list it
    // trails, so the empty piece beside it must not disturb the match.
    storage.saveStringData(StorageKeys::favoriteMovies, QStringLiteral(",101"));
    storage.saveStringData(StorageKeys::watchedMovies, QStringLiteral("103,"));
    // Each item is an id, a dash and a fraction. The item for 10 must not match 101, so ids are
    // compared whole, and of the two items for 101 the first one counts, giving 0.37.
    storage.saveStringData(StorageKeys::continueWatchMovies, QStringLiteral("10-0.50,101-0.37,101-0.90"));

    const QList<ContentModelPtr> movies = wait(content.getContents(ContentsType::movie));
    // Seven elements give four movies: 104 and 105 go because a field that is read has the wrong
    // type, and 42 because it is no object. 106 stays although its "rating_5based" is an object.
    ASSERT_EQ(ids(movies), QStringList({"101", "102", "103", "106"}));

    const ContentModel &a = *movies[0];
    EXPECT_EQ(a.title, "Alpha");
    EXPECT_EQ(a.icon, "http://i/a.jpg");
    // The provider sent the number 7.5; the model keeps ratings as text.
    EXPECT_EQ(a.rating, "7.5");
    EXPECT_EQ(a.extension, "mkv");
    EXPECT_EQ(a.added, 1600000000);
    EXPECT_EQ(a.categoryId, "5");
    EXPECT_EQ(a.trailer, "abc");
    EXPECT_EQ(a.m3uUrl, "");
    EXPECT_TRUE(a.liked);
    EXPECT_FALSE(a.watched);
    EXPECT_DOUBLE_EQ(a.progress, 0.37);

    // A JSON null is an absent key: the client's defaults apply.
    const ContentModel &b = *movies[1];
    EXPECT_EQ(b.title, "Unknown");
    EXPECT_EQ(b.icon, "");
    EXPECT_EQ(b.rating, "0");
    EXPECT_EQ(b.extension, "mp4");
    EXPECT_EQ(b.added, 0);
    EXPECT_EQ(b.categoryId, "");
    EXPECT_EQ(b.trailer, "");
    EXPECT_DOUBLE_EQ(b.progress, 0.0);

    const ContentModel &c = *movies[2];
    EXPECT_EQ(c.title, "Unknown");
    // An empty rating is kept as it is, while a null one becomes "0". An empty title is treated
    // like a missing one, and an empty date reads as 0.
    EXPECT_EQ(c.rating, "");
    EXPECT_EQ(c.added, 0);
    EXPECT_TRUE(c.watched);

    // This entry also has a "title" key, which is ignored in favour of "name".
    EXPECT_EQ(movies[3]->title, "Last");
}

TEST_F(ContentRepositoryLists, SeriesTakeCoverDateAndTrailerFromTheirOwnKeys)
{
    cache(StorageKeys::savedSeries, kSeries);
    // A single id without any separator is matched too.
    storage.saveStringData(StorageKeys::favoriteSeries, QStringLiteral("9"));
    // Resume points are the movies' alone.
    storage.saveStringData(StorageKeys::continueWatchMovies, QStringLiteral("7-0.50"));

    const QList<ContentModelPtr> series = wait(content.getContents(ContentsType::series));
    ASSERT_EQ(ids(series), QStringList({"7", "9"}));
    const ContentModel &s = *series[0];
    EXPECT_EQ(s.title, "Show");
    EXPECT_EQ(s.icon, "http://i/s.jpg");
    EXPECT_EQ(s.rating, "8");
    // From "last_modified"; the entry's "added" would have given 1.
    EXPECT_EQ(s.added, 1700000000);
    EXPECT_EQ(s.trailer, "yt1");
    EXPECT_EQ(s.extension, "mp4");
    EXPECT_EQ(s.categoryId, "3");
    // A resume point for id 7 is stored, but under the movies' key. Ids of different kinds can
    // coincide, so a series must not pick it up.
    EXPECT_DOUBLE_EQ(s.progress, 0.0);
    EXPECT_FALSE(s.liked);
    // Stays unset after loading the list, so code that reads seasons has to allow for their
    // absence.
    EXPECT_FALSE(s.seasons);
    EXPECT_EQ(series[1]->title, "Unknown");
    EXPECT_TRUE(series[1]->liked);
}

TEST_F(ContentRepositoryLists, ChannelsKeepTheProviderEntryWithTheUsersMarks)
{
    cache(StorageKeys::savedChannels, kChannels);
    storage.saveStringData(StorageKeys::favoriteChannels, QStringLiteral(",11"));
    storage.saveStringData(StorageKeys::watchedChannels, QStringLiteral("13,"));

    const QList<ChannelModelPtr> channels = wait(content.getChannels());
    ASSERT_EQ(ids(channels), QStringList({"11", "13"}));
    // The equals sign in "News=HD" is removed from the title.
    EXPECT_EQ(channels[0]->title, "NewsHD");
    EXPECT_EQ(channels[0]->icon, "http://i/n.png");
    // Channels default to "ts", whereas movies and series default to "mp4".
    EXPECT_EQ(channels[0]->extension, "ts");
    EXPECT_TRUE(channels[0]->tvArchive);
    EXPECT_EQ(channels[0]->categoryId, "2");
    EXPECT_TRUE(channels[0]->liked);
    EXPECT_FALSE(channels[0]->watched);
    EXPECT_EQ(channels[1]->title, "Unknown");
    // The entry has "tv_archive" as the text "1"; for channels only the number counts. The
    // programme guide differs and accepts both for its own archive mark.
    EXPECT_FALSE(channels[1]->tvArchive);
    EXPECT_EQ(channels[1]->categoryId, "");
    EXPECT_TRUE(channels[1]->watched);
}

TEST_F(ContentRepositoryLists, VirtualCategoriesComeFirst)
{
    // Only the first virtual category depends on the kind: movies resume, the others list what was
    // recently viewed.
    const struct {
        ContentsType kind;
        QLatin1String key;
        const char *first;
        const char *firstTitle;
    } cases[] = {
        {ContentsType::movie, StorageKeys::savedMovieCategories, "continue-watching", "Resume to Watch"},
        {ContentsType::series, StorageKeys::savedSeriesCategories, "recent", "Recently Viewed"},
        {ContentsType::channel, StorageKeys::savedChannelCategories, "recent", "Recently Viewed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        cache(c.key, kCategories);
        const QList<CategoryModelPtr> categories = wait(content.getCategories(c.kind));
        // The numeric id 2 comes out as text, and the junk element leaves no gap between its
        // neighbours.
        ASSERT_EQ(ids(categories), QStringList({c.first, "all", "favorites", "1", "2", "3"}));
        QStringList titles;
        for (const auto &category : categories)
            titles << category->title;
        EXPECT_EQ(titles, QStringList({c.firstTitle, "ALL", "Favorites", "News", "Unknown", "Unknown"}));
    }
}

TEST_F(ContentRepositoryLists, KindsWithoutListsGiveNothing)
{
    for (ContentsType kind : {ContentsType::episod, ContentsType::program, ContentsType::m3u, ContentsType::none}) {
        EXPECT_TRUE(wait(content.getCategories(kind)).isEmpty());
        // An empty key means that this kind has no cache entry to read or write.
        EXPECT_TRUE(content.getSavedData(kind, true).key.isEmpty());
    }
    // Channels have a list of their own type, reached through getChannels(); asking for them here
    // gives an empty list and no error.
    EXPECT_TRUE(wait(content.getContents(ContentsType::channel)).isEmpty());
}

TEST_F(ContentRepositoryLists, ClearingEmptiesTheSevenCacheEntries)
{
    // Every entry gets some content first, so the later check proves that clearing emptied it.
    for (QLatin1String key : StorageKeys::catalogueCacheKeys)
        storage.saveStringBytes(key, "[1]");
    storage.saveStringData(StorageKeys::favoriteMovies, QStringLiteral("1"));
    content.clearLocalContentsData();
    for (QLatin1String key : StorageKeys::catalogueCacheKeys)
        EXPECT_TRUE(storage.getStringBytes(key).isEmpty()) << key.data();
    // The user's marks are not part of the provider's catalogue, and clearing must leave them
    // alone.
    EXPECT_EQ(storage.getStringData(StorageKeys::favoriteMovies), "1");
}

} // namespace
