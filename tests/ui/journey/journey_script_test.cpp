// What a journey script says, and the lines it refuses with their line number.
#include "ui/journey/journey_script.h"

#include <gtest/gtest.h>

namespace {

TEST(JourneyScript, ReadsEveryStepForm)
{
    QString error;
    // Twenty lines give eighteen steps: the comment and the blank line make no step but still
    // count as lines. The steps are checked by index below, so a new line is best added at the
    // end, or the later indexes shift.
    const auto script = JourneyScript::parse(QStringLiteral("# a comment\n"
                                                            "\n"
                                                            "key Down\n"
                                                            "key Return x3\n"
                                                            "type  night  owl\n"
                                                            "click 10 20.5\n"
                                                            "drag 1278 300 900 300\n"
                                                            "press \"User Account\"\n"
                                                            "press Movies\n"
                                                            "wait 0.25\n"
                                                            "until HomeScreen\n"
                                                            "until ContentScreen 4\n"
                                                            "until-playing\n"
                                                            "until-playing 15\n"
                                                            "shot out/home.png\n"
                                                            "state\n"
                                                            "drag 400 300 400 245 0.6\n"
                                                            "until-status error 12\n"
                                                            "until-screen loading=false 60\n"
                                                            "until-raised 30\n"),
                                             &error);
    ASSERT_TRUE(script) << error.toStdString();
    const auto &steps = script->steps;
    // An ASSERT, because the checks below index up to steps[17] and would read past the end of a
    // shorter list.
    ASSERT_EQ(steps.size(), 18);
    EXPECT_EQ(steps[0].kind, JourneyStep::Key);
    EXPECT_EQ(steps[0].key, Qt::Key_Down);
    EXPECT_EQ(steps[0].repeat, 1);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].key, Qt::Key_Return);
    EXPECT_EQ(steps[1].repeat, 3);
    EXPECT_EQ(steps[2].kind, JourneyStep::Type);
    // The spaces between the word type and its text are dropped, but the two inside the text are
    // kept, since they are typed as written.
    EXPECT_EQ(steps[2].text, "night  owl");
    EXPECT_EQ(steps[3].kind, JourneyStep::Click);
    EXPECT_EQ(steps[3].from, QPointF(10, 20.5));
    EXPECT_EQ(steps[4].kind, JourneyStep::Drag);
    EXPECT_EQ(steps[4].to, QPointF(900, 300));
    EXPECT_EQ(steps[5].kind, JourneyStep::Press);
    // Quotes around a name are taken off; the next step shows that a single word needs none.
    EXPECT_EQ(steps[5].text, "User Account");
    EXPECT_EQ(steps[6].text, "Movies");
    EXPECT_EQ(steps[7].kind, JourneyStep::Wait);
    EXPECT_EQ(steps[7].seconds, 0.25);
    EXPECT_EQ(steps[8].kind, JourneyStep::Until);
    EXPECT_EQ(steps[8].text, "HomeScreen");
    // Without a number the wait falls back to the default, as until-playing does below; steps[9]
    // and steps[11] give their own.
    EXPECT_EQ(steps[8].seconds, JourneyScript::kDefaultUntilSeconds);
    EXPECT_EQ(steps[9].seconds, 4);
    EXPECT_EQ(steps[10].kind, JourneyStep::UntilPlaying);
    EXPECT_EQ(steps[10].seconds, JourneyScript::kDefaultUntilSeconds);
    EXPECT_EQ(steps[11].seconds, 15);
    EXPECT_EQ(steps[12].kind, JourneyStep::Shot);
    EXPECT_EQ(steps[12].text, "out/home.png");
    EXPECT_EQ(steps[13].kind, JourneyStep::State);
    // The step keeps its own text, which lets a failure message quote it.
    EXPECT_EQ(steps[13].source, "state");
    // A fifth number on a drag is its seconds, as in steps[14] with 0.6; left out, it is zero.
    EXPECT_EQ(steps[4].seconds, 0) << "a plain drag holds nothing";
    EXPECT_EQ(steps[14].kind, JourneyStep::Drag);
    EXPECT_EQ(steps[14].seconds, 0.6);
    EXPECT_EQ(steps[15].kind, JourneyStep::UntilStatus);
    EXPECT_EQ(steps[15].text, "error");
    EXPECT_EQ(steps[15].seconds, 12);
    EXPECT_EQ(steps[16].kind, JourneyStep::UntilScreen);
    // The part after the equals sign is kept as text, so false is the string "false" here and not
    // a boolean.
    EXPECT_EQ(steps[16].arguments.value("loading").toString(), "false");
    EXPECT_EQ(steps[16].seconds, 60);
    EXPECT_EQ(steps[17].kind, JourneyStep::UntilRaised);
    EXPECT_EQ(steps[17].seconds, 30);
}

TEST(JourneyScript, RefusesUnusableLinesWithTheirNumber)
{
    // The rows also fix the limits: a repeat count needs its x and starts at 1, so both "3" and
    // "x0" are refused, and until takes no zero seconds. Words left over after a complete step are
    // refused as well, as in "state now" or "until HomeScreen 5 6".
    const struct {
        const char *line;
        // Only a part of the message, enough to show which rule refused the line.
        const char *says;
    } cases[] = {
        {"key Sideways", "unknown key \"Sideways\""},
        {"key", "key needs"},
        {"key Down 3", "a count is"},
        {"key Down x0", "a count is"},
        {"key Down xx", "a count is"},
        {"type", "type needs a text"},
        {"press", "press needs a text"},
        {"click 10", "click needs X Y"},
        {"click a b", "click needs X Y"},
        {"drag 1 2 3", "drag needs"},
        {"drag 1 2 3 4 -1", "drag needs"},
        {"until-status", "until-status needs a status"},
        {"until-screen loading", "until-screen needs FIELD=VALUE"},
        {"wait", "wait needs"},
        {"wait -1", "wait needs"},
        {"wait soon", "wait needs"},
        {"until", "until needs a page"},
        {"until HomeScreen 0", "no number of seconds"},
        {"until HomeScreen 5 6", "until needs a page"},
        {"until-playing later", "no number of seconds"},
        {"until-raised HomeScreen", "no number of seconds"},
        {"until-raised 5 6", "until-raised may take seconds only"},
        {"shot picture.jpg", "ending in .png"},
        {"state now", "state takes nothing"},
        {"jump 3", "unknown step \"jump\""},
    };
    for (const auto &c : cases) {
        QString error;
        // The bad line always stands third, after a good step and a comment. That shows two things
        // at once: comments count towards the number, and one bad line refuses the whole script,
        // even though the step before it was fine.
        const auto script =
            JourneyScript::parse(QStringLiteral("key Down\n# fine so far\n%1\n").arg(QLatin1String(c.line)), &error);
        EXPECT_FALSE(script) << c.line;
        EXPECT_TRUE(error.startsWith("line 3: ")) << c.line << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << c.line << ": " << error.toStdString();
    }
}

} // namespace
