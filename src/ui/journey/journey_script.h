#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QVariantMap>
#include <optional>

// One step of a journey, as its script line gives it.
struct JourneyStep {
    enum Kind {
        Key,          // key NAME [xN]: key-down and key-up, N times
        Type,         // type TEXT
        Click,        // click X Y (window coordinates)
        Drag,         // drag X1 Y1 X2 Y2 [HOLD]: HOLD seconds still before moving
        Press,        // press TEXT: the one visible, enabled control named or showing TEXT
        Wait,         // wait SECONDS
        Until,        // until PAGE [SECONDS]: the top page is PAGE
        UntilPlaying, // until-playing [SECONDS]: the player on top showed its first picture
        UntilStatus,  // until-status STATUS [SECONDS]: its overlay shows STATUS (playing, error...)
        UntilScreen,  // until-screen FIELD=VALUE [SECONDS]: the top screen's state report says so
        UntilRaised,  // until-raised [SECONDS]: a later start of the app raised its window
        Shot,         // shot FILE.png
        State,        // state: one JSON line to the report
        Open,         // open PAGE [NAME=VALUE ...]: push a page, for a screen whose way in is not built
    };

    Kind kind = Wait;
    int line = 0;      // 1-based line of the script
    QString source;    // the line as written, trimmed
    int key = 0;       // Qt::Key
    int modifiers = 0; // Qt::KeyboardModifiers
    int repeat = 1;
    QString text;          // Type, Press, Until and Open (the page), Shot (the file)
    QVariantMap arguments; // Open; UntilScreen (the one field and its value)
    QPointF from;          // Click, Drag
    QPointF to;            // Drag
    double seconds = 0;    // Wait, the Untils, Drag (the hold)
};

// A journey script: one step a line, blank lines and "#" comment lines skipped.
struct JourneyScript {
    static constexpr double kDefaultUntilSeconds = 10;

    QList<JourneyStep> steps;

    // Nothing when a line is unusable; error then says which line and why ("line 3: ...").
    static std::optional<JourneyScript> parse(const QString &text, QString *error);
    // A single key as a person names it: "Down", "Return", "Escape", "Tab", "Space", "Ctrl+A"...
    // Nothing for a name that is no key.
    static std::optional<std::pair<int, int>> keyNamed(const QString &name);
};
