// The counts beside the category rows: per provider category, and for the virtual
// ones from the personal flags, which change in place between two updates.
#include "records/category_counts.h"
#include "records/channel_model.h"
#include "records/content_model.h"

#include <gtest/gtest.h>

namespace {

template <typename Item> std::shared_ptr<Item> item(const char *categoryId, bool liked = false, bool watched = false)
{
    auto made = std::make_shared<Item>();
    made->categoryId = QString::fromLatin1(categoryId);
    made->liked = liked;
    made->watched = watched;
    return made;
}

TEST(CategoryCounts, ProviderAndVirtualCategories)
{
    QList<ChannelModelPtr> channels{item<ChannelModel>("7", true), item<ChannelModel>("7", false, true),
                                    item<ChannelModel>("9")};
    CategoryCounts<ChannelModel> counts;
    QHash<QString, int> shown = counts.update(channels);
    EXPECT_EQ(shown.value("7"), 2);
    EXPECT_EQ(shown.value("9"), 1);
    EXPECT_EQ(shown.value("all"), 3);
    EXPECT_EQ(shown.value("favorites"), 1);
    EXPECT_EQ(shown.value("recent"), 1);
    EXPECT_EQ(shown.value("12"), 0);

    // A flag changed in place: the same list, new virtual counts.
    channels[2]->liked = true;
    shown = counts.update(channels);
    EXPECT_EQ(shown.value("favorites"), 2);
    EXPECT_EQ(shown.value("9"), 1);

    // Another catalogue of the same size is counted again.
    shown = counts.update(
        QList<ChannelModelPtr>{item<ChannelModel>("9"), item<ChannelModel>("9"), item<ChannelModel>("9")});
    EXPECT_EQ(shown.value("9"), 3);
    EXPECT_EQ(shown.value("7"), 0);
}

TEST(CategoryCounts, MoviesCountTheStartedOnes)
{
    QList<ContentModelPtr> movies{item<ContentModel>("1"), item<ContentModel>("1")};
    movies[0]->progress = 0.4;
    CategoryCounts<ContentModel> counts;
    EXPECT_EQ(counts.update(movies).value("continue-watching"), 1);
}

} // namespace
