#pragma once

#include "ui/journey/journey_script.h"

#include <QString>
#include <QStringList>
#include <optional>

class MyApp;
class QQuickWindow;
class SingleInstance;

// `--journey FILE [--report FILE]`, or its short form `--screenshot FILE --after
// SECONDS [--keys "Down,Return"] [--drag "X1,Y1,X2,Y2"]`: a scripted run through
// the real app that ends it. Exit code 0 when every step ran and every `until`
// was met; 1 otherwise, with the failing line, step and top page on stderr. The
// short form prints the page it ended on.
struct JourneyOption {
    JourneyScript script;
    QString scriptName; // for messages
    QString reportPath; // "" writes the `state` lines to stdout
    bool printTopPage = false;

    // Nothing when the arguments ask for no journey; error holds why arguments that do are unusable.
    static std::optional<JourneyOption> parse(const QStringList &arguments, QString *error);

    // Runs on the window once it shows, then ends the app with the outcome's exit code.
    // instance, when there is one, counts the later starts that raised the window.
    void start(QQuickWindow &window, MyApp &app, const SingleInstance *instance = nullptr) const;
};
