// Journeys in the app's own window (Main.qml with the home screen): presses by
// accessible name, waits for pages, the state report, and how a step fails.
#include "ui/main_window_fixture.h"

#include "ui/journey/journey_runner.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// A value deep in a report line: field(line, "top.arguments.kind").
QJsonValue field(const QJsonObject &line, const char *path)
{
    // Each step reads one name further in, so "top.arguments.kind" goes from the line to top, then
    // arguments, then kind. A name that is missing on the way gives an undefined value, and
    // toObject() turns that into an empty object, so a wrong path ends in a failed comparison and
    // not in a crash.
    QJsonValue value = line;
    for (const QString &key : QString::fromLatin1(path).split(u'.'))
        value = value.toObject().value(key);
    return value;
}

// Scripts run against the window the base fixture loads, while the pages and dialogs they change
// belong to the app shell, so each test puts those back when it ends.
class JourneyInTheWindow : public MainWindowFixture {
protected:
    void TearDown() override
    {
        // A journey may stop with the yes-no question still open, for example after a failed step;
        // it is answered before the stack goes home.
        if (m_app->dialogs().yesNo())
            m_app->dialogs().yesNo()->onClickBtn(0);
        m_app->router().replaceAll(PageTable::homeScreen);
        // The base class checks for QML warnings, so it comes last: warnings raised while the
        // dialog closes or the home page returns count too.
        MainWindowFixture::TearDown();
    }

    // Runs the script; the report's lines as JSON objects.
    JourneyRunner::Outcome run(const char *text, QList<QJsonObject> *reports = nullptr)
    {
        QString error;
        const auto script = JourneyScript::parse(QString::fromUtf8(text), &error);
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(script) << error.toStdString();
        QBuffer report;
        report.open(QIODevice::WriteOnly);
        // A script that did not parse has already failed the test above; the empty one in its
        // place lets the helper go on and still return an outcome.
        JourneyRunner runner(script.value_or(JourneyScript()),
                             JourneyWorld{*m_view.window(), m_app->router(), m_app->dialogs()}, report);
        // Runs the event loop until the coroutine ends, so the window goes on handling input and
        // timers meanwhile. The runner and the report buffer live on this stack frame and outlast
        // the wait.
        const JourneyRunner::Outcome outcome = QCoro::waitFor(runner.run());
        // The report holds one JSON object per line. Splitting leaves an empty piece after the
        // last line break, which is skipped; a test that only wants the outcome passes no list.
        for (const QByteArray &line : report.data().split('\n')) {
            if (reports && !line.isEmpty())
                reports->append(QJsonDocument::fromJson(line).object());
        }
        return outcome;
    }
};

TEST_F(JourneyInTheWindow, PressesATileByItsNameAndReportsWhereItLanded)
{
    QList<QJsonObject> reports;
    const auto outcome = run("state\n"
                             "press Movies\n"
                             "until ContentScreen 2\n"
                             "state\n"
                             "key Escape\n"
                             "until HomeScreen 2\n",
                             &reports);
    ASSERT_TRUE(outcome.passed) << outcome.failure.toStdString();
    EXPECT_EQ(outcome.stepsRun, 6);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(field(reports[0], "line").toInt(), 1);
    EXPECT_EQ(field(reports[0], "stack").toArray(), QJsonArray({"HomeScreen"}));
    EXPECT_EQ(field(reports[0], "screen.controller").toString(), "HomeScreen");
    // The stack reads from the bottom page to the top one.
    EXPECT_EQ(field(reports[1], "stack").toArray(), QJsonArray({"HomeScreen", "ContentScreen"}));
    EXPECT_EQ(field(reports[1], "top.arguments.kind").toString(), "movie");
    EXPECT_EQ(field(reports[1], "screen.controller").toString(), "ContentScreen");
    EXPECT_EQ(field(reports[1], "screen.kind").toString(), "movie");
}

TEST_F(JourneyInTheWindow, KeysMoveTheHighlightInOrder)
{
    QList<QJsonObject> reports;
    const auto outcome = run("key Down\nkey Right\nkey Right\nkey Down\nstate\n", &reports);
    ASSERT_TRUE(outcome.passed) << outcome.failure.toStdString();
    ASSERT_EQ(reports.size(), 1);
    // Down only highlights Live TV; Right, Right reach Playlists; Down moves to Catch Up.
    EXPECT_EQ(field(reports[0], "screen.highlighted").toString(), "CatchUp");
    // Highlight and focus are reported apart, so a highlight that moves without taking the focus
    // along fails here.
    EXPECT_EQ(field(reports[0], "screen.focused").toString(), "CatchUp");
}

TEST_F(JourneyInTheWindow, PressesDialogButtonsAndReportsTheDialog)
{
    QList<QJsonObject> reports;
    // The script presses the literal word Cancel while the checks below read the app's own
    // strings, so this test needs the app to be in English.
    const auto outcome = run("key Escape\n"
                             "state\n"
                             "press Cancel\n"
                             "state\n",
                             &reports);
    ASSERT_TRUE(outcome.passed) << outcome.failure.toStdString();
    ASSERT_EQ(reports.size(), 2);
    const QJsonObject dialog = field(reports[0], "dialog").toObject();
    EXPECT_EQ(dialog["kind"].toString(), "yes-no");
    EXPECT_EQ(dialog["title"].toString(), m_app->strings().text("exit_description"));
    EXPECT_EQ(dialog["rows"].toArray(), QJsonArray({m_app->strings().text("cancel"), m_app->strings().text("exit")}));
    // Only an explicit null passes: for a key left out of the report, field() gives an undefined
    // value, and isNull() is false for that.
    EXPECT_TRUE(field(reports[1], "dialog").isNull());
}

TEST_F(JourneyInTheWindow, AStepThatCannotBeDoneFailsWithItsLine)
{
    const struct {
        const char *script;
        // The start of the expected message; a row may stop early and leave the rest of the
        // wording open.
        const char *failure;
    } cases[] = {
        {"state\nuntil SettingScreen 0.3\nstate\n",
         "line 2: until SettingScreen 0.3: not reached in 0.3 s (top page: HomeScreen)"},
        {"press Nowhere\n", "line 1: press Nowhere: no visible, enabled control named or showing \"Nowhere\""},
        // The exit question lies over the tiles: they cannot be pressed.
        {"key Escape\npress Movies\n", "line 2: press Movies: no visible, enabled control"},
        {"until-playing 0.2\n", "line 1: until-playing 0.2: no picture in 0.2 s"},
        // Nothing holds the store here, so nobody can raise the window.
        {"until-raised 0.2\n", "line 1: until-raised 0.2: no later start raised the window in 0.2 s"},
    };
    for (const auto &c : cases) {
        const auto outcome = run(c.script);
        EXPECT_FALSE(outcome.passed) << c.script;
        EXPECT_TRUE(outcome.failure.startsWith(QLatin1String(c.failure))) << outcome.failure.toStdString();
        // The row that presses Escape leaves the exit question up, and it would still lie over the
        // tiles for the rows after it.
        if (m_app->dialogs().yesNo())
            m_app->dialogs().yesNo()->onClickBtn(0);
    }
}

// Uses a small window of its own with two buttons of the same name, so it needs no main window
// fixture; the router and dialogs still come from the app shell.
TEST(JourneyPress, RefusesANameThatTwoControlsCarry)
{
    MyApp *app = testAppShell();
    ASSERT_NE(app, nullptr);
    QmlTestWindow view;
    view.load(R"(
import QtQuick
Window {
    width: 400; height: 200; visible: true
    component Named: Rectangle {
        width: 100; height: 50
        Accessible.role: Accessible.Button
        Accessible.name: "Twice"
        MouseArea { anchors.fill: parent }
    }
    Row { Named {} Named {} }
}
)");
    ASSERT_TRUE(view.window());
    QString error;
    QBuffer report;
    report.open(QIODevice::WriteOnly);
    // The optional is read without a check, so this text has to stay a script that parses.
    JourneyRunner runner(*JourneyScript::parse("press Twice\n", &error),
                         JourneyWorld{*view.window(), app->router(), app->dialogs()}, report);
    const auto outcome = QCoro::waitFor(runner.run());
    EXPECT_FALSE(outcome.passed);
    // Looked for anywhere in the message, because the line number and the step come before it.
    EXPECT_TRUE(outcome.failure.contains("2 controls are named or show \"Twice\"")) << outcome.failure.toStdString();
}

} // namespace
