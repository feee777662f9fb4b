// The live TV screen's lists: the user's category order, hidden categories, the
// three virtual categories, the search and the sort modes.
#include "records/live_channel_lists.h"

#include <gtest/gtest.h>

namespace {

using namespace LiveChannelLists;

// Without a title the id serves as the title too, which is enough for the three virtual
// categories.
CategoryModelPtr category(const char *id, const char *title = nullptr)
{
    auto made = std::make_shared<CategoryModel>();
    made->id = QString::fromLatin1(id);
    made->title = QString::fromLatin1(title ? title : id);
    return made;
}

// The title is read as UTF-8 and the ids as Latin-1, so only titles may hold characters outside
// ASCII in these tests.
ChannelModelPtr channel(const char *id, const char *title, const char *categoryId, bool liked = false)
{
    auto made = std::make_shared<ChannelModel>();
    made->id = QString::fromLatin1(id);
    made->title = QString::fromUtf8(title);
    made->categoryId = QString::fromLatin1(categoryId);
    made->liked = liked;
    return made;
}

// Reduces the shared pointers to ids in list order, so that a comparison covers both content and
// order and a failure prints readable text.
QStringList ids(const QList<CategoryModelPtr> &categories)
{
    QStringList out;
    for (const auto &c : categories)
        out << c->id;
    return out;
}

QStringList titles(const QList<ChannelModelPtr> &channels)
{
    QStringList out;
    for (const auto &c : channels)
        out << c->title;
    return out;
}

// Builds new objects on every call, so a test can change its input without touching another's. The
// category indexes the cases use are 0 recent, 1 all, 2 favorites, 3 news, 4 kids and 5 xx.
Input catalogue()
{
    Input input;
    input.categories = {category("recent"),       category("all"),          category("favorites"),
                        category("news", "News"), category("kids", "Kids"), category("xx", "Adult")};
    input.channels = {channel("1", "bravo News", "news"), channel("2", "ABC News", "news", true),
                      channel("3", "Cartoons", "kids"), channel("4", "alpha", "news"), channel("5", "Night", "xx")};
    // This order decides the order of "recent": channel 3 comes before channel 1. No channel has
    // the id 9, so that entry must be skipped.
    input.historyIds = {"3", "1", "9"};
    return input;
}

TEST(LiveChannelLists, RefreshTable)
{
    // Each case changes the catalogue through set and lists what compute must return. With no
    // selection the second category shown is current: "all" in the plain catalogue, but "recent"
    // once a stored order puts "all" first.
    const struct {
        const char *name;
        std::function<void(Input &)> set;
        QStringList categories;
        const char *current;
        QStringList channels;
    } cases[] = {
        {"no selection takes all",
         [](Input &) {},
         {"recent", "all", "favorites", "news", "kids", "xx"},
         "all",
         {"bravo News", "ABC News", "Cartoons", "alpha", "Night"}},
        {"the stored order when it holds the same ids",
         [](Input &i) { i.storedOrder = {"all", "recent", "kids", "favorites", "news", "xx"}; },
         {"all", "recent", "kids", "favorites", "news", "xx"},
         "recent",
         {"Cartoons", "bravo News"}},
        {"a stored order keeps what it knows; the rest follows in the provider's order",
         [](Input &i) {
             // "old" is not in the catalogue and drops out. "all" and "recent" lead as stored, and
             // the four categories the order does not mention follow as the provider lists them.
             i.storedOrder = {"all", "recent", "old"};
         },
         {"all", "recent", "favorites", "news", "kids", "xx"},
         "recent",
         {"Cartoons", "bravo News"}},
        {"hidden categories are left out",
         [](Input &i) {
             // Hiding removes the category but not its channels from "all": Cartoons from kids and
             // Night from xx are still listed.
             i.hiddenIds = {"kids", "xx"};
         },
         {"recent", "all", "favorites", "news"},
         "all",
         {"bravo News", "ABC News", "Cartoons", "alpha", "Night"}},
        {"recent in history order",
         [](Input &i) { i.categoryIndex = 0; },
         {"recent", "all", "favorites", "news", "kids", "xx"},
         "recent",
         {"Cartoons", "bravo News"}},
        {"favorites",
         [](Input &i) { i.categoryIndex = 2; },
         {"recent", "all", "favorites", "news", "kids", "xx"},
         "favorites",
         {"ABC News"}},
        {"a provider category",
         [](Input &i) { i.categoryIndex = 3; },
         {"recent", "all", "favorites", "news", "kids", "xx"},
         "news",
         {"bravo News", "ABC News", "alpha"}},
        {"an index past the end is the first",
         [](Input &i) { i.categoryIndex = 9; },
         {"recent", "all", "favorites", "news", "kids", "xx"},
         "recent",
         {"Cartoons", "bravo News"}},
        {"search ignores case",
         [](Input &i) { i.searchText = "abc"; },
         {"recent", "all", "favorites", "news", "kids", "xx"},
         "all",
         {"ABC News"}},
        {"a-z ignores case",
         [](Input &i) {
             // Index 3 is "news", a provider category, where sorting applies.
             i.sort = Sort::AToZ;
             i.categoryIndex = 3;
         },
         {"recent", "all", "favorites", "news", "kids", "xx"},
         "news",
         {"ABC News", "alpha", "bravo News"}},
        {"z-a ignores case",
         [](Input &i) {
             i.sort = Sort::ZToA;
             i.categoryIndex = 3;
         },
         {"recent", "all", "favorites", "news", "kids", "xx"},
         "news",
         {"bravo News", "alpha", "ABC News"}},
        {"no sort for recent",
         [](Input &i) {
             // Sorted by title, bravo News would come before Cartoons; "recent" must keep the
             // history order whatever the sort mode.
             i.sort = Sort::AToZ;
             i.categoryIndex = 0;
         },
         {"recent", "all", "favorites", "news", "kids", "xx"},
         "recent",
         {"Cartoons", "bravo News"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Input input = catalogue();
        c.set(input);
        const Lists lists = compute(input);
        EXPECT_EQ(ids(lists.categories), c.categories);
        // Stops the test here when there is no current category, because the next line
        // dereferences it.
        ASSERT_TRUE(lists.current);
        EXPECT_EQ(lists.current->id, QString::fromLatin1(c.current));
        EXPECT_EQ(titles(lists.channels), c.channels);
    }
}

// The provider added "sport" and dropped "kids" since the user arranged the categories.
TEST(LiveChannelLists, AStoredOrderOutlivesACategoryAddedAndOneRemoved)
{
    // After these edits the provider's list is recent, all, favorites, news, sport, xx, music. The
    // stored order still names kids and knows neither sport nor music.
    Input input = catalogue();
    input.storedOrder = {"recent", "all", "favorites", "xx", "kids", "news"};
    input.categories.removeAt(4); // kids
    input.categories.insert(4, category("sport", "Sport"));
    input.categories.append(category("music", "Music"));
    input.hiddenIds = {"xx"};
    const Lists lists = compute(input);
    // The order drops kids and appends sport and music, in the provider's sequence. It keeps the
    // hidden xx, which is missing only from the categories shown, so that xx has its old place
    // when it is shown again.
    EXPECT_EQ(lists.order, QStringList({"recent", "all", "favorites", "xx", "news", "sport", "music"}));
    EXPECT_EQ(ids(lists.categories), QStringList({"recent", "all", "favorites", "news", "sport", "music"}));

    // The next move stores the order as shown, without the category that is gone.
    const auto moved = CategorySelection::moved(lists.order, lists.categories, 5, 3, 3);
    ASSERT_TRUE(moved);
    // In the shown list music goes from index 5 to index 3, in front of news. The result is the
    // full order, so the hidden xx must stay in it, between favorites and music.
    EXPECT_EQ(*moved, QStringList({"recent", "all", "favorites", "xx", "music", "news", "sport"}));
}

TEST(LiveChannelLists, EdgesOfAnEmptyCatalogue)
{
    Input input;
    // With no categories there is no valid index, so -1 is returned and must not be used to index
    // the list.
    EXPECT_EQ(compute(input).categoryIndex, -1);
    input.categories = {category("all")};
    const Lists one = compute(input);
    // The second category, otherwise taken when nothing is selected, does not exist here, so the
    // index falls back to 0.
    EXPECT_EQ(one.categoryIndex, 0) << "a single category is the first";
    EXPECT_TRUE(one.channels.isEmpty());
    // An empty name, as when no sort mode was stored, gives the default mode.
    EXPECT_EQ(sortNamed(""), Sort::Default);
    EXPECT_EQ(sortNamed("z-a"), Sort::ZToA);
}

} // namespace
