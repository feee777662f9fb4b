// The app is quiet by default, and QT_LOGGING_RULES turns areas back on: a child program
// sets logging up as the app's main does and says one line in each of three areas.
#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QString linesSaidWith(const QString &rules)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_LOGGING_CONF");
    if (rules.isNull())
        environment.remove("QT_LOGGING_RULES");
    else
        environment.insert("QT_LOGGING_RULES", rules);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationDirPath() + "/logging_child", {});
    if (!child.waitForFinished(10000))
        return QStringLiteral("did not end");
    return QString::fromUtf8(child.readAllStandardError());
}

TEST(LoggerSetup, QuietUnlessQtLoggingRulesAsk)
{
    const struct {
        const char *rules;
        bool core, fallback, qml;
    } cases[] = {
        {nullptr, false, false, false},
        {"norvel.core.debug=true", true, false, false},
        {"norvel.*=true;qml=true", true, false, true},
        {"*.warning=true", false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rules ? c.rules : "no rules");
        const QString said = linesSaidWith(c.rules ? QString::fromLatin1(c.rules) : QString());
        EXPECT_EQ(said.contains("core speaks"), c.core) << said.toStdString();
        EXPECT_EQ(said.contains("default speaks"), c.fallback) << said.toStdString();
        EXPECT_EQ(said.contains("qml speaks"), c.qml) << said.toStdString();
    }
}

} // namespace
