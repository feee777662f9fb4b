// The movies and series browser's lists: categories (order and hiding come from the
// rule live TV shares), the virtual categories, search within the category, the five
// sort modes with their number rules, and the resumed item first.
#include "records/content_lists.h"

#include <QThreadPool>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace ContentLists;

CategoryModelPtr category(const char *id)
{
    auto made = std::make_shared<CategoryModel>();
    made->id = QString::fromLatin1(id);
    made->title = made->id;
    return made;
}

// The date and rating come as text so that a row can hold bad values. "x" becomes 0 here, while a
// rating such as "n/a" is stored as it stands and left to the sort to judge.
ContentModelPtr movie(const char *id, const char *title, const char *categoryId, const char *added, const char *rating)
{
    auto made = std::make_shared<ContentModel>();
    made->id = QString::fromLatin1(id);
    made->title = QString::fromUtf8(title);
    made->categoryId = QString::fromLatin1(categoryId);
    made->added = QByteArray(added).toLongLong(); // as the readers take it: unreadable is 0
    made->rating = QString::fromLatin1(rating);
    return made;
}

// Each call makes new records, so a case can change flags in place without affecting the next one.
Input catalogue()
{
    Input input;
    // The positions matter, because the cases select by index: 0 is continue-watching, 1 all, 2
    // favorites, 3 drama and 4 comedy.
    input.categories = {category("continue-watching"), category("all"), category("favorites"), category("drama"),
                        category("comedy")};
    input.items = {movie("1", "beta", "drama", "1700000300", "7.5"), movie("2", "Alpha", "comedy", "x", ""),
                   movie("3", "gamma", "drama", "1700000100", "9"), movie("4", "Delta", "drama", "1700000200", "n/a")};
    // Indexes are one below the ids: movies 2 and 3 become the started ones, and movie 3 is also
    // the one favourite.
    input.items[1]->progress = 0.3;
    input.items[2]->progress = 0.6;
    input.items[2]->liked = true;
    input.sort = Sort::Number;
    return input;
}

QStringList ids(const QList<ContentModelPtr> &items)
{
    QStringList out;
    for (const auto &item : items)
        out << item->id;
    return out;
}

TEST(ContentLists, ComputingTable)
{
    // Items are listed in the order expected. By date, movie 2 comes last because its unreadable
    // date is 0. By rating, movies 2 and 4 both count as 0 and keep their catalogue order.
    const struct {
        const char *name;
        std::function<void(Input &)> set;
        const char *current;
        QStringList items;
    } cases[] = {
        {"no selection takes all", [](Input &) {}, "all", {"1", "2", "3", "4"}},
        {"a provider category", [](Input &i) { i.categoryIndex = 3; }, "drama", {"1", "3", "4"}},
        {"resume to watch: the started ones", [](Input &i) { i.categoryIndex = 0; }, "continue-watching", {"2", "3"}},
        {"favorites", [](Input &i) { i.categoryIndex = 2; }, "favorites", {"3"}},
        {"a hidden selected category falls back to the first",
         [](Input &i) {
             // Index 4 is the hidden comedy. The fallback is the first category left,
             // continue-watching with movies 2 and 3, and not "all" as when nothing is selected.
             i.categoryIndex = 4;
             i.hiddenIds = {"comedy"};
         },
         "continue-watching",
         {"2", "3"}},
        {"search within the category only, ignoring case",
         [](Input &i) {
             // "A" occurs in all four titles, so the absence of movie 2 (Alpha, in comedy) shows
             // that the category limits the search.
             i.categoryIndex = 3;
             i.searchText = "A";
         },
         "drama",
         {"1", "3", "4"}},
        {"search that only another category matches",
         [](Input &i) {
             i.categoryIndex = 3;
             i.searchText = "alph";
         },
         "drama",
         {}},
        {"by added, newest first", [](Input &i) { i.sort = Sort::Added; }, "all", {"1", "4", "3", "2"}},
        {"by rating, best first, empty and unparsable as 0",
         [](Input &i) { i.sort = Sort::Rating; },
         "all",
         {"3", "1", "2", "4"}},
        {"a-z ignoring case", [](Input &i) { i.sort = Sort::AToZ; }, "all", {"2", "1", "4", "3"}},
        {"z-a ignoring case", [](Input &i) { i.sort = Sort::ZToA; }, "all", {"3", "4", "1", "2"}},
        {"the resumed one first whatever the sort",
         [](Input &i) {
             // A to Z alone would put Alpha (2) before gamma (3); the resumed id moves 3 to the
             // front.
             i.categoryIndex = 0;
             i.sort = Sort::AToZ;
             i.topContinueId = "3";
         },
         "continue-watching",
         {"3", "2"}},
        {"the resumed one stays in its place elsewhere",
         [](Input &i) {
             i.sort = Sort::AToZ;
             i.topContinueId = "3";
         },
         "all",
         {"2", "1", "4", "3"}},
    };
    // Once sorting on the spot, once through one cache that sees a new catalogue each case.
    SortedItems cache;
    for (const auto &c : cases) {
        for (SortedItems *sorted : {static_cast<SortedItems *>(nullptr), &cache}) {
            SCOPED_TRACE(std::string(c.name) + (sorted ? ", cached" : ""));
            Input input = catalogue();
            c.set(input);
            const Lists lists = compute(input, sorted);
            // Stops the case here, because the next line dereferences the pointer.
            ASSERT_TRUE(lists.current);
            EXPECT_EQ(lists.current->id, QString::fromLatin1(c.current));
            EXPECT_EQ(ids(lists.items), c.items);
        }
    }
}

// Series: "Recently Viewed" lists the history as it stands, most recent first, whatever
// the sort or the series resumed last.
TEST(ContentLists, RecentlyViewedFollowsTheHistory)
{
    Input input = catalogue();
    input.categories[0] = category("recent");
    input.categoryIndex = 0;
    // The ids must exist in the catalogue, since the iterator found is dereferenced at once.
    for (const char *watched : {"1", "3", "4"})
        std::find_if(input.items.begin(), input.items.end(),
                     [watched](const ContentModelPtr &item) { return item->id == QLatin1String(watched); })
            ->get()
            ->watched = true;
    // Id 9 is in the history but not in the catalogue, so it drops out and leaves 4, 1, 3. The
    // resumed id 3 is not moved to the front as it would be in continue-watching.
    input.historyIds = {"4", "1", "9", "3"};
    input.topContinueId = "3";
    for (Sort sort : {Sort::Number, Sort::AToZ, Sort::ZToA}) {
        input.sort = sort;
        EXPECT_EQ(ids(compute(input).items), QStringList({"4", "1", "3"})) << int(sort);
    }
    input.historyIds = {"3", "4", "1"}; // "3" watched again
    EXPECT_EQ(ids(compute(input).items), QStringList({"3", "4", "1"}));
    // From the history 3, 4, 1 the search drops gamma (3) and keeps the history's order; catalogue
    // order would give 1, 4.
    input.searchText = "TA"; // beta and Delta
    EXPECT_EQ(ids(compute(input).items), QStringList({"4", "1"}));
}

TEST(ContentLists, OrdersSortedOnAWorkerAreTheOnesSortedAtOnce)
{
    const Input input = catalogue();
    SortedItems prefetched;
    prefetched.prefetch(input.items);
    // The sorting runs on the global thread pool, so wait for it before comparing the prefetched
    // orders.
    QThreadPool::globalInstance()->waitForDone();
    SortedItems direct;
    for (int mode = 0; mode < kSortCount; ++mode) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(ids(prefetched.of(input.items, Sort(mode))), ids(direct.of(input.items, Sort(mode))));
    }
    // The ids are the same but the records are new. Comparing pointers rather than ids proves that
    // the cached order of the first catalogue was not handed out again.
    const Input other = catalogue();
    EXPECT_EQ(prefetched.of(other.items, Sort::AToZ).first(), other.items[1]) << "another catalogue is sorted anew";
}

TEST(ContentLists, NoCategoryLeftMeansNoItems)
{
    Input input = catalogue();
    // With all five hidden there is no first category to fall back to, so the index is -1.
    input.hiddenIds = {"continue-watching", "all", "favorites", "drama", "comedy"};
    const Lists lists = compute(input);
    EXPECT_EQ(lists.categoryIndex, -1);
    EXPECT_TRUE(lists.items.isEmpty());
}

TEST(ContentLists, TopContinueIdOfMoviesAndEpisodes)
{
    // The first entry decides. For movies the id is the part before the hyphen, "12" from
    // "12-0.37"; for episodes it is the part before the colon, "7" from "7:301-0.37". An empty
    // history gives an empty id.
    EXPECT_EQ(topContinueId({"12-0.37", "5-0.10"}, false), QStringLiteral("12"));
    EXPECT_EQ(topContinueId({"7:301-0.37"}, true), QStringLiteral("7"));
    EXPECT_EQ(topContinueId({}, true), QString());
}

} // namespace
