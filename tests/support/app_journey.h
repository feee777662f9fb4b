#pragma once

// The real app, norvel-iptv, against our stand-in provider and account service on
// 127.0.0.1, driven by a journey script. Header-only, for end-to-end tests:
//
//     AppJourney app({"--live", "6", "--movies", "6", "--series", "3"});
//     const AppJourney::Run run = app.run("until HomeScreen 20\nstate\n");
//     EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
//
// Each run starts the app afresh with its own data folders; the servers stay up
// for the fixture's lifetime. start() and finish() run apps side by side, on data
// folders of the test's choosing. Use from the thread that runs the Qt event loop.

#include "backend_fixture.h"
#include "provider_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class AppJourney {
public:
    // The top screen's own fields in one line of a run's report.
    static QJsonObject screenOf(const QJsonObject &state) { return state.value("screen").toObject(); }

    struct Run {
        int exitCode = -1;
        QString output;            // standard output
        QString errors;            // standard error
        QList<QJsonObject> states; // one per `state` step

        // The states, a JSON line each, to say what a failing run saw.
        QString statesText() const
        {
            QString text;
            for (const QJsonObject &state : states)
                text += QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact)) + u'\n';
            return text;
        }
    };

    explicit AppJourney(QStringList providerArguments = {}) : m_provider(std::move(providerArguments))
    {
        QString error;
        if (!m_provider.start(&error)) {
            ADD_FAILURE() << error.toStdString();
            return;
        }
        m_backend = std::make_unique<BackendFixture>(QStringList{"--demo-provider", m_provider.baseUrl()});
        if (!m_backend->start(&error)) {
            ADD_FAILURE() << error.toStdString();
            return;
        }
        QFile env(m_home.filePath("app.env"));
        if (!env.open(QIODevice::WriteOnly)) {
            ADD_FAILURE() << "cannot write the app's settings";
            return;
        }
        const QByteArray base = m_backend->baseUrl().toUtf8();
        env.write("API_URL=" + base
                  + "api/\nAPP_VERSION=0.1.0\nIS_BUILD_FOR_STORE=0\nDEFAULT_LOCK_CODE=7391\n"
                    "PORTAL_URL="
                  + base + "portal/\nDOWNLOAD_URL=" + base
                  + "download\n"
                    "SCRAMBLE_ALPHABET="
                  + BackendFixture::kAlphabet.toUtf8() + "\n");
    }

    // The stand-in provider the app plays from: its catalogue, faults and request log.
    ProviderFixture &provider() { return m_provider; }
    // The account service the app signs in to: its playlists and its address.
    BackendFixture &backend() { return *m_backend; }

    // The app's time zone ("UTC"...); by default the test's own.
    void setTimeZone(const QString &zone) { m_timeZone = zone; }

    // A folder for the run's pictures and scripts, removed with the fixture.
    QString filePath(const QString &name) const { return m_home.filePath(name); }

    // Runs the app with this journey script until it ends.
    Run run(const QString &script, int timeoutMs = 60000)
    {
        const QString scriptFile = writeScript(script);
        const QString reportFile = scriptFile + QStringLiteral(".jsonl");
        Run result = runWith({"--journey", scriptFile, "--report", reportFile}, timeoutMs);
        result.states = readReport(reportFile);
        return result;
    }

    // Starts the app on this journey script and returns at once, for a test that acts
    // on the running app from outside (its bus names, say); finish() waits for its end.
    // False when the script could not be written.
    bool start(const QString &script)
    {
        const QString scriptFile = writeScript(script);
        if (!QFileInfo::exists(scriptFile))
            return false;
        m_reportFile = scriptFile + QStringLiteral(".jsonl");
        m_app = start({"--journey", scriptFile, "--report", m_reportFile}, environment(newDataFolder()));
        return true;
    }

    // Waits for the app started last to end, at most timeoutMs, and reads its report.
    Run finish(int timeoutMs = 60000)
    {
        Run result = finish(*m_app, timeoutMs);
        result.states = readReport(m_reportFile);
        return result;
    }

    // A variable of the app's environment for its next runs (DBUS_SESSION_BUS_ADDRESS...);
    // a null value removes it.
    void setEnvironment(const QString &name, const QString &value) { m_variables.insert(name, value); }

    // Runs the app with these arguments until it ends.
    Run runWith(const QStringList &arguments, int timeoutMs = 60000)
    {
        const std::unique_ptr<QProcess> app = start(arguments, environment(newDataFolder()));
        return finish(*app, timeoutMs);
    }

    // Writes a journey script into the fixture's folder and returns its file.
    QString writeScript(const QString &script)
    {
        const QString scriptFile = filePath(QStringLiteral("run%1.journey").arg(++m_scripts));
        QFile file(scriptFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(script.toUtf8()) < 0)
            ADD_FAILURE() << "cannot write " << scriptFile.toStdString();
        return scriptFile;
    }

    // The `state` lines a journey wrote to its report; none when it wrote no report.
    static QList<QJsonObject> readReport(const QString &reportFile)
    {
        QList<QJsonObject> states;
        QFile report(reportFile);
        if (report.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : report.readAll().split('\n')) {
                if (!line.isEmpty())
                    states.append(QJsonDocument::fromJson(line).object());
            }
        }
        return states;
    }

    // A fresh folder for the app's data, configuration and cache.
    QString newDataFolder() { return filePath(QStringLiteral("data%1").arg(++m_dataFolders)); }

    // What the app runs with: our servers' settings, and its folders under data.
    QProcessEnvironment environment(const QString &data) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("NORVEL_ENV_FILE", filePath("app.env"));
        environment.insert("XDG_DATA_HOME", data);
        environment.insert("XDG_CONFIG_HOME", data + "/config");
        environment.insert("XDG_CACHE_HOME", data + "/cache");
        if (!m_timeZone.isEmpty())
            environment.insert("TZ", m_timeZone);
        // Never the desktop's own session bus: a bus that is not there, unless the test
        // set one of its own.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + filePath("no-session-bus"));
        for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it) {
            if (it.value().isNull())
                environment.remove(it.key());
            else
                environment.insert(it.key(), it.value());
        }
        return environment;
    }

    // Starts the app (by default the build's; see setProgram) and leaves it running.
    std::unique_ptr<QProcess> start(const QStringList &arguments, const QProcessEnvironment &environment) const
    {
        auto app = std::make_unique<QProcess>();
        app->setProcessEnvironment(environment);
        app->start(m_program, arguments);
        return app;
    }

    // Waits for a started app to end, and what it said.
    static Run finish(QProcess &app, int timeoutMs = 60000)
    {
        Run result;
        if (!app.waitForFinished(timeoutMs)) {
            app.kill();
            app.waitForFinished();
            ADD_FAILURE() << "the app did not end its journey in " << timeoutMs << " ms";
        }
        result.exitCode = app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1;
        result.output = QString::fromUtf8(app.readAllStandardOutput());
        result.errors = QString::fromUtf8(app.readAllStandardError());
        return result;
    }

    // Runs this program instead of the build's norvel-iptv: an installed one.
    void setProgram(const QString &program) { m_program = program; }

private:
    ProviderFixture m_provider;
    std::unique_ptr<BackendFixture> m_backend;
    QTemporaryDir m_home;
    QString m_timeZone;
    QMap<QString, QString> m_variables;
    std::unique_ptr<QProcess> m_app;
    QString m_reportFile;
    QString m_program = QCoreApplication::applicationDirPath() + "/norvel-iptv";
    int m_scripts = 0;
    int m_dataFolders = 0;
};
