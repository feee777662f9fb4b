#pragma once

// The real app, norvel-iptv, against our stand-in provider and account service on
// 127.0.0.1, driven by a journey script. Header-only, for end-to-end tests:
//
//     AppJourney app({"--live", "6", "--movies", "6", "--series", "3"});
//     const AppJourney::Run run = app.run("until HomeScreen 20\nstate\n");
//     EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
//
// Each run starts the app afresh with its own data folders; the servers stay up
// for the fixture's lifetime. Use from the thread that runs the Qt event loop.

#include "backend_fixture.h"
#include "provider_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    // A variable of the app's environment set (or, with a null value, removed) for the runs.
    void setEnvironment(const QString &name, const QString &value) { m_environment.insert(name, value); }

    // A folder for the run's pictures and scripts, removed with the fixture.
    QString filePath(const QString &name) const { return m_home.filePath(name); }

    // Runs the app with this journey script until it ends.
    Run run(const QString &script, int timeoutMs = 60000)
    {
        Run result;
        const QString scriptFile = filePath(QStringLiteral("run%1.journey").arg(m_runs + 1));
        const QString reportFile = scriptFile + QStringLiteral(".jsonl");
        QFile file(scriptFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(script.toUtf8()) < 0) {
            ADD_FAILURE() << "cannot write " << scriptFile.toStdString();
            return result;
        }
        file.close();
        result = runWith({"--journey", scriptFile, "--report", reportFile}, timeoutMs);
        QFile report(reportFile);
        if (report.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : report.readAll().split('\n')) {
                if (!line.isEmpty())
                    result.states.append(QJsonDocument::fromJson(line).object());
            }
        }
        return result;
    }

    // Runs the app with these arguments until it ends.
    Run runWith(const QStringList &arguments, int timeoutMs = 60000)
    {
        Run result;
        ++m_runs;
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("NORVEL_ENV_FILE", filePath("app.env"));
        const QString data = filePath(QStringLiteral("data%1").arg(m_runs));
        environment.insert("XDG_DATA_HOME", data);
        environment.insert("XDG_CONFIG_HOME", data + "/config");
        environment.insert("XDG_CACHE_HOME", data + "/cache");
        if (!m_timeZone.isEmpty())
            environment.insert("TZ", m_timeZone);
        for (auto it = m_environment.cbegin(); it != m_environment.cend(); ++it) {
            if (it.value().isNull())
                environment.remove(it.key());
            else
                environment.insert(it.key(), it.value());
        }
        app.setProcessEnvironment(environment);
        app.start(QCoreApplication::applicationDirPath() + "/norvel-iptv", arguments);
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

private:
    ProviderFixture m_provider;
    std::unique_ptr<BackendFixture> m_backend;
    QTemporaryDir m_home;
    QString m_timeZone;
    QMap<QString, QString> m_environment;
    int m_runs = 0;
};
