/*
 * Splits a locale string into language, script and country, joins them again, and replaces
 * deprecated codes. Parsing settles letter case and separators but keeps deprecated codes as
 * written; the canonical functions swap those through hash tables built on first use. Their
 * lookups are case-sensitive and rely on the case that parsing produces.
 */
#include "l10n/locale_id.h"

#include <QHash>
#include <QStringList>

#include <utility>

namespace {

// Deprecated language subtags of the IANA language subtag registry that name
// a preferred value, as locale types canonicalise them.
constexpr std::pair<const char *, const char *> kDeprecatedLanguages[] = {
    {"in", "id"},   {"iw", "he"},   {"ji", "yi"},   {"jw", "jv"},   {"mo", "ro"},   {"aam", "aas"}, {"adp", "dz"},
    {"aue", "ktz"}, {"ayx", "nun"}, {"bgm", "bcg"}, {"bjd", "drl"}, {"ccq", "rki"}, {"cjr", "mom"}, {"cka", "cmr"},
    {"cmk", "xch"}, {"coy", "pij"}, {"cqu", "quh"}, {"drh", "khk"}, {"drw", "prs"}, {"gav", "dev"}, {"gfx", "vaj"},
    {"ggn", "gvr"}, {"gti", "nyc"}, {"guv", "duz"}, {"hrr", "jal"}, {"ibi", "opa"}, {"ilw", "gal"}, {"jeg", "oyb"},
    {"kgc", "tdf"}, {"kgh", "kml"}, {"koj", "kwv"}, {"krm", "bmf"}, {"ktr", "dtp"}, {"kvs", "gdj"}, {"kwq", "yam"},
    {"kxe", "tvd"}, {"kzj", "dtp"}, {"kzt", "dtp"}, {"lii", "raq"}, {"lmm", "rmx"}, {"meg", "cir"}, {"mst", "mry"},
    {"mwj", "vaj"}, {"myt", "mry"}, {"nad", "xny"}, {"ncp", "kdz"}, {"nnx", "ngv"}, {"nts", "pij"}, {"oun", "vaj"},
    {"pcr", "adx"}, {"pmc", "huw"}, {"pmu", "phr"}, {"ppa", "bfy"}, {"ppr", "lcq"}, {"pry", "prt"}, {"puz", "pub"},
    {"sca", "hle"}, {"skk", "oyb"}, {"tdu", "dtp"}, {"thc", "tpo"}, {"thx", "oyb"}, {"tie", "ras"}, {"tkk", "twm"},
    {"tlw", "weo"}, {"tmp", "tyj"}, {"tne", "kak"}, {"tnf", "prs"}, {"tsf", "taj"}, {"uok", "ema"}, {"xba", "cax"},
    {"xia", "acn"}, {"xkh", "waw"}, {"xsj", "suj"}, {"ybd", "rki"}, {"yma", "lrr"}, {"ymt", "mtm"}, {"yos", "zom"},
    {"yuu", "yug"},
};

// Withdrawn country codes with their replacements, in upper case as parse() stores countries.
constexpr std::pair<const char *, const char *> kDeprecatedCountries[] = {
    {"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"}, {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"},
};

// N is deduced from the array, so a new row needs no count changed elsewhere.
template <std::size_t N> QHash<QString, QString> toHash(const std::pair<const char *, const char *> (&pairs)[N])
{
    QHash<QString, QString> hash;
    hash.reserve(N);
    for (const auto &[from, to] : pairs)
        hash.insert(QString::fromLatin1(from), QString::fromLatin1(to));
    return hash;
}

// Tests the ASCII ranges because QChar::isLetter would also accept letters of other scripts. Empty
// text gives false.
bool isAsciiLetters(QStringView text)
{
    for (QChar c : text) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return !text.isEmpty();
}

bool isAsciiDigits(QStringView text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !text.isEmpty();
}

} // namespace

LocaleId LocaleId::parse(QStringView text)
{
    // Cuts at whichever of '.' and '@' comes first, dropping encoding and modifier:
    // "de_DE.UTF-8@euro" is cut at 5 and leaves "de_DE".
    const qsizetype cut = [&] {
        qsizetype at = text.size();
        for (QChar stop : {u'.', u'@'}) {
            const qsizetype i = text.indexOf(stop);
            if (i >= 0 && i < at)
                at = i;
        }
        return at;
    }();
    text = text.first(cut).trimmed();

    LocaleId id;
    QString subtags = text.toString();
    subtags.replace(u'-', u'_');
    const QStringList parts = subtags.split(u'_');
    // The first part becomes the language unchecked, so empty input gives an empty language. Later
    // parts are told apart by length and characters: "zh-hant-tw" gives "zh", "Hant", "TW", and
    // "es-419" gives the country "419". A script counts only before a country, the first match of
    // each kind wins, and parts that fit neither are skipped.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QStringView part = parts.at(i);
        if (i == 0) {
            id.language = part.toString().toLower();
        } else if (part.size() == 4 && isAsciiLetters(part) && id.script.isEmpty() && id.country.isEmpty()) {
            id.script = part.first(1).toString().toUpper() + part.sliced(1).toString().toLower();
        } else if (((part.size() == 2 && isAsciiLetters(part)) || (part.size() == 3 && isAsciiDigits(part)))
                   && id.country.isEmpty()) {
            id.country = part.toString().toUpper();
        }
    }
    return id;
}

QString LocaleId::canonicalLanguageCode(const QString &code)
{
    static const QHash<QString, QString> table = toHash(kDeprecatedLanguages);
    // A code not in the table comes back unchanged. The result is not looked up again, so each row
    // must name the final code directly.
    return table.value(code, code);
}

QString LocaleId::canonicalCountryCode(const QString &code)
{
    static const QHash<QString, QString> table = toHash(kDeprecatedCountries);
    return table.value(code, code);
}

// The script is carried over as it is; only language and country have replacement tables.
LocaleId LocaleId::canonical() const
{
    return {canonicalLanguageCode(language), script, canonicalCountryCode(country)};
}

// Script goes before country because parse() ignores a script that follows one. Empty parts leave
// no stray separator: "pt" and "BR" without a script give "pt_BR".
QString LocaleId::toString() const
{
    QString text = language;
    if (!script.isEmpty())
        text += u'_' + script;
    if (!country.isEmpty())
        text += u'_' + country;
    return text;
}
