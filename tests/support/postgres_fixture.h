#pragma once

// A private PostgreSQL server for tests: Debian's server binaries, a cluster made by
// initdb in a temporary folder (as the "postgres" user when the tests run as root,
// since the server refuses root), listening on a free port of 127.0.0.1 with
// trust for local connections, stopped when the test process ends. Header-only.
//
//     const QString url = PostgresFixture::shared().freshDatabase();  // "" without a server
//     if (url.isEmpty()) GTEST_SKIP() << PostgresFixture::shared().problem().toStdString();

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <cstdlib>
#include <unistd.h>

class PostgresFixture {
public:
    // Started on first use, for the whole test process.
    static PostgresFixture &shared()
    {
        static PostgresFixture fixture;
        return fixture;
    }

    // At process exit, maybe after the Qt application object is gone: a plain shell call.
    ~PostgresFixture()
    {
        if (!m_started)
            return;
        const QString stop =
            binary("pg_ctl") + QStringLiteral(" -D ") + dataDir() + QStringLiteral(" -m immediate stop");
        const QString command = (::geteuid() == 0 ? QStringLiteral("runuser -u postgres -- ") : QString()) + stop
                                + QStringLiteral(" >/dev/null 2>&1");
        [[maybe_unused]] const int status = std::system(command.toLocal8Bit().constData());
    }

    // Why there is no server ("" when there is one).
    QString problem() const { return m_problem; }

    // A new empty database's URL, or "" (see problem()).
    QString freshDatabase()
    {
        if (!m_started)
            return QString();
        const QString name = QStringLiteral("test_%1").arg(++m_databases);
        QProcess create;
        create.start(binary("createdb"), {"-h", "127.0.0.1", "-p", QString::number(m_port), "-U", "norvel", name});
        if (!create.waitForFinished(20000) || create.exitCode() != 0) {
            m_problem = QStringLiteral("createdb failed: ") + QString::fromUtf8(create.readAllStandardError());
            return QString();
        }
        return QStringLiteral("postgresql://norvel@127.0.0.1:%1/%2").arg(m_port).arg(name);
    }

private:
    PostgresFixture()
    {
        const QStringList versions =
            QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        if (versions.isEmpty()) {
            m_problem = QStringLiteral("no PostgreSQL server installed (Debian package postgresql)");
            return;
        }
        m_bin = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(versions.last());
        if (!m_dir.isValid()) {
            m_problem = QStringLiteral("no temporary folder");
            return;
        }
        if (::geteuid() == 0 && !runAsServerUser(QStringLiteral("/bin/true"), {})) {
            m_problem = QStringLiteral("running as root and cannot run as the \"postgres\" user");
            return;
        }
        if (::geteuid() == 0)
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres"), m_dir.path()});
        if (!runAsServerUser(binary("initdb"),
                             {"-D", dataDir(), "-A", "trust", "-U", "norvel", "-E", "UTF8", "--no-sync"})) {
            m_problem = QStringLiteral("initdb failed: ") + m_lastError;
            return;
        }
        m_port = freePort();
        const QString serverOptions =
            QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off"
                           " -c synchronous_commit=off -c max_connections=200")
                .arg(m_port)
                .arg(m_dir.path());
        if (!runAsServerUser(binary("pg_ctl"), {"-D", dataDir(), "-l", m_dir.filePath("server.log"), "-w", "-o",
                                                serverOptions, "start"})) {
            m_problem = QStringLiteral("the server did not start: ") + m_lastError;
            return;
        }
        m_started = true;
    }

    QString binary(const char *name) const { return m_bin + QLatin1String(name); }
    QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }

    bool runAsServerUser(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        if (::geteuid() == 0)
            process.start(QStringLiteral("runuser"), QStringList{"-u", "postgres", "--", program} + arguments);
        else
            process.start(program, arguments);
        const bool finished = process.waitForFinished(60000);
        m_lastError = QString::fromUtf8(process.readAllStandardError());
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    static quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_problem;
    QString m_lastError;
    quint16 m_port = 0;
    int m_databases = 0;
    bool m_started = false;
};
