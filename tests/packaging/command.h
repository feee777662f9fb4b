#pragma once

// A program run to its end, for the packaging tests: cmake, dpkg-deb, apt-get...
#include <QProcess>
#include <QString>
#include <QStringList>

struct CommandResult {
    int exitCode = -1; // -1: did not start, crashed or ran out of time
    QString output;    // standard output
    QString errors;    // standard error

    // For a failure message: the command's own words.
    std::string said() const { return (output + errors).toStdString(); }
};

inline CommandResult runCommand(const QString &program, const QStringList &arguments, int timeoutMs = 300000,
                                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    CommandResult result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.errors = QStringLiteral("%1 did not end in %2 s\n").arg(program).arg(timeoutMs / 1000);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        result.exitCode = process.exitCode();
    }
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    result.errors += QString::fromUtf8(process.readAllStandardError());
    if (process.error() == QProcess::FailedToStart)
        result.errors += process.errorString();
    return result;
}
