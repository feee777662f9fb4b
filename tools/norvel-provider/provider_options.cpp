/*
 * Turns the command line into a ProviderOptions value, or into a message and an exit code when the
 * program should stop. Options are declared first, then parsed, checked and copied over the
 * struct's defaults. The short fault flags are rewritten as fault list texts, so they and --fault
 * go through the same FaultPlan parser. Nothing is printed and the process is not ended here; the
 * caller does both.
 */
#include "provider_options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

namespace {

// Upper limits for the numeric options; readNumber() quotes them in its error message.
constexpr int kMaxLive = 60000;
constexpr int kMaxMovies = 190000;
constexpr int kMaxSeries = 100000;
constexpr int kMaxMovieSeconds = 4 * 3600;

// Returns true without touching out when the option is absent, so the caller's default stands.
// Text that is not a whole int, such as "12x", or a value outside min to max returns false with
// the error set; out is then unchanged too.
bool readNumber(const QCommandLineParser &parser, const QString &name, int min, int max, int *out, QString *error)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < min || value > max) {
        *error = QStringLiteral("--%1 must be a whole number from %2 to %3").arg(name).arg(min).arg(max);
        return false;
    }
    *out = value;
    return true;
}

// Read with fromLatin1, as the option texts below are with QLatin1String, so UTF-8 characters
// outside ASCII would come out garbled.
const char kDescription[] =
    "A stand-in IPTV provider on 127.0.0.1: the Xtream player API, M3U playlists, live, movie, series and\n"
    "catch-up streams made with ffmpeg, with faults on demand. Prints its base URL as the first line.\n"
    "\n"
    "Faults (--fault, the fault query parameter or the X-Norvel-Fault header of one request, /_faults):\n"
    "  kind[:value][@target+target][*count], several separated by commas. Kinds: slow:MS, stall:S, 400..599,\n"
    "  notjson, html, page, truncate[:S], reset[:S]. Targets: all, api, login, an action name, m3u, xmltv, stream,\n"
    "  live, movie, series, timeshift, image. Example: --fault 'stall:5@live,503@get_vod_streams*1'\n"
    "Test endpoints: /_requests (recorded request lines and headers), /_faults.";

} // namespace

// On nullopt, error holds the text to show, which for --help is the help itself, and exitCode is 0
// for help or 2 for a mistake. On success exitCode is left at 2, so it has a meaning only together
// with nullopt.
std::optional<ProviderOptions> ProviderOptions::parse(const QStringList &arguments, QString *error, int *exitCode)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOption(help);
    // The value name is what makes Qt expect a value after the option; flagOption leaves it out,
    // so its options are plain switches.
    auto valueOption = [&parser](const char *name, const char *text, const char *valueName) {
        parser.addOption(QCommandLineOption(QLatin1String(name), QLatin1String(text), QLatin1String(valueName)));
    };
    auto flagOption = [&parser](const char *name, const char *text) {
        parser.addOption(QCommandLineOption(QLatin1String(name), QLatin1String(text)));
    };
    // The names are repeated as text where the values are read, so a renamed option must change in
    // both places: Qt only warns about an unknown name and returns an empty value.
    valueOption("port", "Port on 127.0.0.1; 0 (default) picks a free one.", "N");
    valueOption("user", "Account user name (default demo).", "NAME");
    valueOption("password", "Account password (default demo).", "TEXT");
    valueOption("live", "Live channels (default 40).", "N");
    valueOption("movies", "Movies (default 60).", "N");
    valueOption("series", "Series (default 12), each with 2-3 seasons.", "N");
    valueOption("movie-seconds",
                "How long every movie lasts (default 20). Movies over 60 s are made at 5 frames a second "
                "with thinner sound, so that a 700 s one takes seconds to make.",
                "S");
    valueOption("seed", "Catalogue seed (default 1): the same seed gives the same catalogue.", "N");
    valueOption("cache", "Folder for the generated media (default $XDG_CACHE_HOME/norvel-provider).", "DIR");
    valueOption("timezone", "The panel's time zone (default Europe/Berlin).", "ZONE");
    valueOption("exp-date", "The account's exp_date: epoch seconds, \"\" or null.", "TEXT");
    valueOption("m3u-referrer",
                "Add \"#EXTVLCOPT:http-referrer=TEXT\" to every live and movie entry of the M3U playlists.", "TEXT");
    flagOption("m3u-no-guide", "M3U playlists without url-tvg in their header (xmltv.php still answers).");
    flagOption("raw-unicode", "Write non-ASCII characters in JSON as UTF-8 instead of \\u escapes.");
    flagOption("adult-first", "The adult live category first instead of last: the lists begin with adult channels.");
    flagOption("live-two-audio", "Live streams with two audio tracks (English, German), as some channels send.");
    valueOption("fault", "A fault list for the whole run (repeatable).", "FAULTS");
    valueOption("fault-slow", "Answer after MS milliseconds.", "MS");
    valueOption("fault-stall", "Streams stall after S seconds.", "S");
    valueOption("fault-status", "Answer with this 4xx or 5xx status.", "CODE");
    flagOption("fault-notjson", "Bodies that are not JSON.");
    flagOption("fault-html", "JSON declared as text/html.");
    flagOption("fault-page", "A web page in place of every answer.");
    flagOption("fault-truncate", "Close half-way through bodies.");
    flagOption("fault-reset", "Reset connections before answering.");
    valueOption("fault-on", "Targets of the --fault-* flags, joined by + (default all).", "TARGETS");
    valueOption("log", "Append every request as a JSON line to FILE.", "FILE");
    valueOption("prepare-media", "Make the media of the first N items of each kind at start.", "N");
    flagOption("prepare-only", "Make the media (of --prepare-media N, default 60) and exit.");

    *exitCode = 2;
    // parse() reports problems back, whereas process() would print them and end the program. The
    // first argument is taken as the program's name and skipped.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Checked before any value is, so "--help --port abc" still shows the help. An unknown option
    // beside --help has already failed above.
    if (parser.isSet(help)) {
        *error = parser.helpText();
        *exitCode = 0;
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first());
        return std::nullopt;
    }

    ProviderOptions options;
    // Read into an int because readNumber() writes one; its limit of 65535 makes the later cast to
    // quint16 lossless.
    int port = 0;
    // The || chain stops at the first bad option, so error describes that one and is not
    // overwritten by a later one.
    if (!readNumber(parser, QStringLiteral("port"), 0, 65535, &port, error)
        || !readNumber(parser, QStringLiteral("live"), 0, kMaxLive, &options.sizes.live, error)
        || !readNumber(parser, QStringLiteral("movies"), 0, kMaxMovies, &options.sizes.movies, error)
        || !readNumber(parser, QStringLiteral("series"), 0, kMaxSeries, &options.sizes.series, error)
        || !readNumber(parser, QStringLiteral("movie-seconds"), 1, kMaxMovieSeconds, &options.movieSeconds, error)
        || !readNumber(parser, QStringLiteral("prepare-media"), 0, kMaxMovies, &options.prepareMedia, error))
        return std::nullopt;
    options.port = quint16(port);
    // The seed is an unsigned 64-bit number, too wide for readNumber().
    if (parser.isSet(QStringLiteral("seed"))) {
        bool ok = false;
        options.seed = parser.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok) {
            *error = QStringLiteral("--seed must be a whole number");
            return std::nullopt;
        }
    }
    // isSet() tells an absent option from one given as empty: without --user the default stays,
    // while --exp-date "" really sets an empty text.
    if (parser.isSet(QStringLiteral("user")))
        options.user = parser.value(QStringLiteral("user"));
    if (parser.isSet(QStringLiteral("password")))
        options.password = parser.value(QStringLiteral("password"));
    if (parser.isSet(QStringLiteral("timezone")))
        options.timezone = parser.value(QStringLiteral("timezone"));
    if (parser.isSet(QStringLiteral("exp-date")))
        options.expDate = parser.value(QStringLiteral("exp-date"));
    options.rawUnicode = parser.isSet(QStringLiteral("raw-unicode"));
    options.adultLiveFirst = parser.isSet(QStringLiteral("adult-first"));
    options.liveTwoAudio = parser.isSet(QStringLiteral("live-two-audio"));
    // No isSet() check here: value() is empty for an absent option, so absent and empty mean the
    // same for the referrer, the log and the cache folder.
    options.m3uReferrer = parser.value(QStringLiteral("m3u-referrer"));
    options.m3uGuide = !parser.isSet(QStringLiteral("m3u-no-guide"));
    options.logFile = parser.value(QStringLiteral("log"));
    options.cacheDir = parser.value(QStringLiteral("cache"));
    if (options.cacheDir.isEmpty()) {
        // The generic cache location is shared by all programs, so a folder of our own is added to
        // it.
        options.cacheDir = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                               .filePath(QStringLiteral("norvel-provider"));
    }
    options.prepareOnly = parser.isSet(QStringLiteral("prepare-only"));
    // A count of 0 would leave nothing to make, so it becomes 60, even when --prepare-media 0 was
    // given explicitly.
    if (options.prepareOnly && options.prepareMedia == 0)
        options.prepareMedia = 60;

    // values() collects every --fault given, where value() would return just the last.
    QStringList lists = parser.values(QStringLiteral("fault"));
    // A comma separates whole faults in a list, so commas between targets become +: "live,movie"
    // turns into "@live+movie". The suffix goes on the short flags alone; --fault texts name their
    // own targets.
    const QString on =
        parser.isSet(QStringLiteral("fault-on"))
            ? QLatin1Char('@') + parser.value(QStringLiteral("fault-on")).replace(QLatin1Char(','), QLatin1Char('+'))
            : QString();
    // With --fault-slow 500 and --fault-on live this adds "slow:500@live". The value is not
    // checked here but left to FaultPlan::parse.
    if (parser.isSet(QStringLiteral("fault-slow")))
        lists << QStringLiteral("slow:") + parser.value(QStringLiteral("fault-slow")) + on;
    if (parser.isSet(QStringLiteral("fault-stall")))
        lists << QStringLiteral("stall:") + parser.value(QStringLiteral("fault-stall")) + on;
    if (parser.isSet(QStringLiteral("fault-status")))
        lists << QStringLiteral("status:") + parser.value(QStringLiteral("fault-status")) + on;
    // These words serve both as the end of the flag's name and as the fault kind, so a new entry
    // needs a matching flagOption above.
    for (const char *flag : {"notjson", "html", "page", "truncate", "reset"}) {
        if (parser.isSet(QStringLiteral("fault-") + QLatin1String(flag)))
            lists << QLatin1String(flag) + on;
    }
    // Lists given with --fault come first, then the short flags in the order above. One list that
    // does not parse rejects the whole command line, with exit code 2.
    for (const QString &list : lists) {
        auto faults = FaultPlan::parse(list, error);
        if (!faults)
            return std::nullopt;
        options.faults += *faults;
    }
    return options;
}
