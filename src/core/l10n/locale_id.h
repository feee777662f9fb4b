#pragma once

#include <QString>
#include <QStringView>

// A locale as its subtag texts. QLocale maps codes it does not know (and some
// deprecated ones) to C or to another language, so the catalogue lookup and
// its error text work on the parts as given.
struct LocaleId {
    QString language; // lower case, "" when none
    QString script;   // title case ("Hans"), "" when none
    QString country;  // upper case ("BR"), "" when none

    // Reads "pt_BR", "pt_br", "zh-Hans-CN", "sr_Cyrl" or "de_DE.UTF-8": the
    // first subtag is the language, a later 4-letter one the script, a later
    // 2-letter or 3-digit one the country; anything else (variants, encoding
    // after '.', modifier after '@') is dropped.
    static LocaleId parse(QStringView text);

    // Deprecated language subtags replaced by their preferred value ("iw" ->
    // "he", "in" -> "id", "mo" -> "ro", ...); other codes are returned as given.
    static QString canonicalLanguageCode(const QString &code);
    // Deprecated country codes replaced ("BU" -> "MM", "DD" -> "DE", "FX" ->
    // "FR", "TP" -> "TL", "YD" -> "YE", "ZR" -> "CD").
    static QString canonicalCountryCode(const QString &code);

    // The same locale with canonical language and country codes.
    LocaleId canonical() const;

    // "language", then "_Script" and "_COUNTRY" for the parts present:
    // "pt_BR", "zh_Hans_CN", "xx".
    QString toString() const;

    bool operator==(const LocaleId &) const = default;
};
