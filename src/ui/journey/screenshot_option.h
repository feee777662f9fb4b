#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ui/journey/journey_script.h"

#include <QPointF>

// `--screenshot FILE --after SECONDS [--keys "Down,Down,Return"] [--drag "X1,Y1,X2,Y2"]`:
// the short form of a journey: after that long, the keys, then a mouse drag from
// one window point to the other, then the picture.
struct ScreenshotOption {
    QString file;
    double afterSeconds = 3;
    QStringList keys; // Qt key names without "Key_": Down, Return, Escape, Tab...
    std::optional<std::pair<QPointF, QPointF>> drag;

    // Nothing when the arguments do not ask for a screenshot; error holds why
    // arguments that do ask are unusable.
    static std::optional<ScreenshotOption> parse(const QStringList &arguments, QString *error);

    JourneyScript toJourney() const;
};
