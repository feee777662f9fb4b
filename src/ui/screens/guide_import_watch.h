#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// Watches a programme guide being imported in the background, for a screen that shows
// how far it is and fetches its programmes again once the guide is there. Asks twice
// a second while an import runs, not at all otherwise. UI thread only.
class GuideImportWatch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by a screen")
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(int percent READ percent NOTIFY changed)
public:
    // percentNow: -2 when no import runs, -1 while one runs with no known size, else 0-100.
    explicit GuideImportWatch(std::function<int()> percentNow, QObject *parent = nullptr);

    bool active() const { return m_percent > -2; }
    int percent() const { return m_percent; }
    // Looks now, and keeps looking while an import runs.
    void check();

Q_SIGNALS:
    void changed();
    // An import that was running ended.
    void finished();

private:
    std::function<int()> m_percentNow;
    QTimer m_timer;
    int m_percent = -2;
};
