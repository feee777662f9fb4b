// A screen's watch over a guide import: how far while it runs, quiet when none runs,
// and one "finished" when a running import ends.
#include "ui/screens/guide_import_watch.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(GuideImportWatch, FollowsAnImportToItsEnd)
{
    int percent = -2;
    GuideImportWatch watch([&percent] { return percent; });
    QSignalSpy finished(&watch, &GuideImportWatch::finished);
    watch.check();
    EXPECT_FALSE(watch.active());
    EXPECT_EQ(finished.size(), 0) << "no import ran";

    percent = -1;
    watch.check();
    EXPECT_TRUE(watch.active());
    EXPECT_EQ(watch.percent(), -1) << "size not known yet";

    percent = 40;
    QSignalSpy changed(&watch, &GuideImportWatch::changed);
    ASSERT_TRUE(changed.wait(2000)) << "it keeps looking while the import runs";
    EXPECT_EQ(watch.percent(), 40);

    percent = -2;
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_FALSE(watch.active());
    EXPECT_EQ(finished.size(), 1);
    watch.check();
    EXPECT_EQ(finished.size(), 1) << "once";
}

} // namespace
