#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the text styles ask of a text itself, whatever the interface language.
class TextTools : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit TextTools(QObject *parent = nullptr) : QObject(parent) {}

    // True when text has letters that join (Arabic, Devanagari...): AppFonts.forText
    // drops the style's letter spacing for it.
    Q_INVOKABLE bool lettersJoin(const QString &text) const;
};
