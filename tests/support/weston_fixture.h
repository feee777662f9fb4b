#pragma once

// A headless Wayland compositor, Debian's weston, for one test: its own runtime folder
// and socket, drawing with OpenGL (Mesa's llvmpipe through EGL where there is no GPU),
// stopped with the fixture. Header-only. A client reaches it with the environment()
// variables; log() is the compositor's own account (its renderer, its errors).
//
//     WestonFixture weston;
//     ASSERT_TRUE(weston.start(&error)) << error.toStdString();

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class WestonFixture {
public:
    WestonFixture() : m_socket(QStringLiteral("norvel-wayland-%1").arg(getpid())) {}
    ~WestonFixture()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(1000);
        }
    }

    bool start(QString *error)
    {
        const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
        if (weston.isEmpty()) {
            *error = QStringLiteral("weston is not installed (scripts/install-deps.sh installs it)");
            return false;
        }
        // Wayland wants its runtime folder private to the user.
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(weston, {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-gl"),
                                 QStringLiteral("--socket=") + m_socket, QStringLiteral("--idle-time=0"),
                                 QStringLiteral("--width=1920"), QStringLiteral("--height=1080")});
        const QString socket = m_runtime.filePath(m_socket);
        if (!QTest::qWaitFor([&] { return QFile::exists(socket) || m_process.state() == QProcess::NotRunning; }, 15000)
            || !QFile::exists(socket)) {
            *error = QStringLiteral("weston did not open its socket: ") + log();
            return false;
        }
        return true;
    }

    // What a Qt client sets to reach the compositor, and unsets (null values) so that it
    // reaches no other display. A headless weston has no seat: Qt 6.4's Wayland text input
    // then crashes on the first focus change (QWaylandInputDevice::textInput on no device),
    // so the client uses no input method.
    QMap<QString, QString> environment() const
    {
        return {{QStringLiteral("WAYLAND_DISPLAY"), m_socket},
                {QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path()},
                {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland")},
                {QStringLiteral("QT_IM_MODULE"), QStringLiteral("none")},
                {QStringLiteral("DISPLAY"), QString()}};
    }

    QString log()
    {
        m_log += QString::fromUtf8(m_process.readAll());
        return m_log;
    }

private:
    QTemporaryDir m_runtime;
    QString m_socket;
    QProcess m_process;
    QString m_log;
};
