#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// One catalogue data file as a translator wrote it: a flat JSON object of
// key -> text. Read as is, in file order, without fallbacks, so that checks
// can see exactly what a file holds.
struct StringCatalogueFile {
    QList<std::pair<QString, QString>> entries; // file order, duplicates dropped
    QStringList errors;                         // unreadable file, bad JSON, non-text values, duplicate keys

    static StringCatalogueFile parse(const QByteArray &json);
    static StringCatalogueFile read(const QString &path);
    // The embedded data file of a catalogue code ("de", "pt_BR").
    static StringCatalogueFile readEmbedded(const QString &code);
    static QString embeddedPath(const QString &code);
};
