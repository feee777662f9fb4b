// What `--screenshot` accepts from the command line, and what it refuses with a reason.
#include "ui/journey/screenshot_option.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenshotOption, ReadsFileDelayKeysAndDrag)
{
    QString error;
    // Without --screenshot there is no option, and that is no mistake: the same error string is
    // still empty when it is checked below.
    EXPECT_FALSE(ScreenshotOption::parse({"norvel-iptv"}, &error));

    // The drag is one argument with four numbers, X and Y of the start and then of the end; the
    // space after a comma does no harm.
    const auto option = ScreenshotOption::parse({"norvel-iptv", "--screenshot", "a.png", "--after", "2.5", "--keys",
                                                 "Down,Return", "--drag", "1278,300, 900,300"},
                                                &error);
    ASSERT_TRUE(option);
    EXPECT_EQ(error, "");
    EXPECT_EQ(option->file, "a.png");
    EXPECT_EQ(option->afterSeconds, 2.5);
    EXPECT_EQ(option->keys, QStringList({"Down", "Return"}));
    ASSERT_TRUE(option->drag);
    EXPECT_EQ(option->drag->first, QPointF(1278, 300));
    EXPECT_EQ(option->drag->second, QPointF(900, 300));
}

TEST(ScreenshotOption, RefusesUnusableArgumentsWithAReason)
{
    // One bad part refuses the request: "Down,Sideways" fails for its second key although the
    // first is known, and a flag at the very end fails for its missing value.
    const QStringList cases[] = {
        {"--screenshot"},
        {"--screenshot", "a.png", "--after", "soon"},
        {"--screenshot", "a.png", "--after", "-1"},
        {"--screenshot", "a.png", "--keys", "Down,Sideways"},
        {"--screenshot", "a.png", "--keys"},
        {"--screenshot", "a.png", "--drag", "1,2,3"},
        {"--screenshot", "a.png", "--drag", "1,2,3,x"},
        {"--screenshot", "a.png", "--drag"},
    };
    for (const QStringList &arguments : cases) {
        QString error;
        // The program's name goes first, as on a real command line. The result is left aside,
        // since only the reason is checked here.
        ScreenshotOption::parse(QStringList{"norvel-iptv"} + arguments, &error);
        EXPECT_NE(error, "") << arguments.join(' ').toStdString();
    }
}

} // namespace
