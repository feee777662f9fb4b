#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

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
// Ends the process once its output is out: the system takes back a catalogue's memory
// at once, where its destructors would walk every record. Only for commands whose
// files are closed (or only read).
[[noreturn]] void endNow(int exitCode);
int usageError(const QString &message);
// The address of a playlist or guide given as a URL or a file path: relative entries resolve
// against it. A file's is its absolute file URL.
QUrl sourceAddress(const QString &source);

constexpr int kExitUsage = 2;

// One timed step of a catalogue command, for the summary table.
struct Step {
    QString name;
    QString size;
    double ms;
};

// The steps as a table; and the process's peak memory so far, as a line.
QString stepSummary(const QList<Step> &steps);
QString peakMemoryLine();
