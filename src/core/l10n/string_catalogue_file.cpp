/*
 * Turns a flat JSON object into key and text pairs plus a list of error texts. Both ways of
 * reading from disk or from the embedded resources end in parse, and nothing throws: a caller
 * learns of trouble from errors, which can be filled while entries holds the good fields too.
 */
#include "l10n/string_catalogue_file.h"

#include <QFile>
#include <QSet>

#include <simdjson.h>

StringCatalogueFile StringCatalogueFile::parse(const QByteArray &json)
{
    StringCatalogueFile file;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (const auto error = parser.parse(json.constData(), size_t(json.size())).get(root)) {
        file.errors << QStringLiteral("not valid JSON: %1").arg(QString::fromUtf8(simdjson::error_message(error)));
        return file;
    }
    simdjson::dom::object object;
    if (root.get(object) != simdjson::SUCCESS) {
        file.errors << QStringLiteral("not a JSON object");
        return file;
    }
    QSet<QString> seen;
    for (const auto field : object) {
        // Key and text are views into the parser's memory, so they are copied into QStrings before
        // the parser goes away.
        const QString key = QString::fromUtf8(field.key.data(), qsizetype(field.key.size()));
        std::string_view text;
        if (field.value.get(text) != simdjson::SUCCESS) {
            file.errors << QStringLiteral("value of \"%1\" is not a text").arg(key);
            continue;
        }
        if (seen.contains(key)) {
            file.errors << QStringLiteral("duplicate key \"%1\"").arg(key);
            continue;
        }
        // Reached by text values alone: after "a": 1, a later "a": "x" is kept and is no
        // duplicate.
        seen.insert(key);
        file.entries.append({key, QString::fromUtf8(text.data(), qsizetype(text.size()))});
    }
    return file;
}

StringCatalogueFile StringCatalogueFile::read(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        StringCatalogueFile file;
        file.errors << QStringLiteral("cannot read %1").arg(path);
        return file;
    }
    return parse(in.readAll());
}

StringCatalogueFile StringCatalogueFile::readEmbedded(const QString &code)
{
    return read(embeddedPath(code));
}

QString StringCatalogueFile::embeddedPath(const QString &code)
{
    return QStringLiteral(":/l10n/%1.json").arg(code);
}
