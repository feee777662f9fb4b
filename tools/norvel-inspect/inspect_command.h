#pragma once

#include <QString>
#include <QStringList>

// A subcommand of norvel-inspect. run() gets the arguments after the
// subcommand's name and returns the exit code: 0 done, 2 bad usage.
struct InspectCommand {
    QString name;
    QString help; // its lines of the --help text: each form and what it does
    int (*run)(const QStringList &args);
};

// Shared output helpers: UTF-8 to stdout, and a one-line usage error to stderr
// that returns the usage exit code.
void printOut(const QString &text);
int usageError(const QString &message);

constexpr int kExitUsage = 2;
