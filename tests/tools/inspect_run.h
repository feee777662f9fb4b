#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

// One run of the built norvel-inspect, with what it printed.
struct ToolRun {
    int exitCode = -1; // -1: it did not end normally within the time
    QByteArray out;
    QByteArray err;
};

inline ToolRun inspect(const QStringList &args, int timeoutMs = 30000)
{
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/norvel-inspect"), args);
    ToolRun run;
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
