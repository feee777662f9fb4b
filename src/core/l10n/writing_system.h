#pragma once

#include <QString>
#include <QStringView>

// How a catalogue language, or a text, is written, as far as the layout and the
// text styles care.
struct WritingSystem {
    // Read from the right (Arabic, Hebrew): the screens are mirrored, and the
    // Left and Right keys with them.
    bool rightToLeft = false;
    // Letters join within a word (Arabic's cursive forms, Devanagari's headline):
    // extra letter spacing pulls them apart.
    bool lettersJoin = false;

    // For a catalogue code ("ar", "pt_br", "zh"...), by its language's usual
    // script; a code no locale knows is written as English is.
    static WritingSystem of(const QString &languageCode);

    // True when text has a letter of a script whose letters join (a channel's
    // Arabic name in any interface language).
    static bool lettersJoinIn(QStringView text);

    bool operator==(const WritingSystem &) const = default;
};
