// The channel rows' archive mark follows the setting, also when the same channels
// are set again after the setting changed.
#include "ui/lists/channel_rows.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(ChannelRows, TheArchiveMarkFollowsItsSetting)
{
    auto archive = std::make_shared<ChannelModel>();
    archive->tvArchive = true;
    auto plain = std::make_shared<ChannelModel>();
    ChannelRows rows;
    const auto mark = [&rows](int row) { return rows.data(rows.index(row), ChannelRows::ArchiveRole).toBool(); };

    rows.set({archive, plain}, true);
    EXPECT_TRUE(mark(0));
    EXPECT_FALSE(mark(1));

    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    rows.set({archive, plain}, false);
    EXPECT_FALSE(mark(0)) << "hidden by the setting";
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed[0][2].value<QList<int>>().contains(ChannelRows::ArchiveRole)) << "the views redraw the mark";
}

} // namespace
