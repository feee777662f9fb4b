#pragma once

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Clock texts for the views: the stored 12/24-hour choice and the interface
// language's day and month names. Read on every call, so a clock that redraws
// follows a changed setting. UI thread only.
class ClockFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ClockFormat(QObject *parent = nullptr) : QObject(parent) {}

    // "HH:mm" when "time-format" holds "24-hour", else "hh:mm AP" (Qt notation).
    Q_INVOKABLE QString timeFormat() const;
    // at in timeFormat(), in the interface language.
    Q_INVOKABLE QString timeText(const QDateTime &at) const;
    // "Monday, Mar 4" in the interface language.
    Q_INVOKABLE QString dateText(const QDateTime &at) const;
};
