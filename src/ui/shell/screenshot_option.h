#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QQuickWindow;
class Router;

#include <QPointF>

// `--screenshot FILE --after SECONDS [--keys "Down,Down,Return"] [--drag "X1,Y1,X2,Y2"]`:
// after that long, send the keys (250 ms apart), then drag the mouse from one
// window point to the other, save the window as PNG, print the screen on top of
// the navigation stack and quit. For support requests, tests and the README.
struct ScreenshotOption {
    QString file;
    double afterSeconds = 3;
    QStringList keys; // Qt key names without "Key_": Down, Return, Escape, Tab...
    std::optional<std::pair<QPointF, QPointF>> drag;

    // Nothing when the arguments do not ask for a screenshot; error holds why
    // arguments that do ask are unusable.
    static std::optional<ScreenshotOption> parse(const QStringList &arguments, QString *error);

    void schedule(QQuickWindow &window, Router &router) const;
};
