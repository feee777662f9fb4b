#include "l10n/app_localizations.h"
#include "l10n/string_catalogue_file.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The keys screens ask for. English must carry every one of them.
const QStringList kKeyTable = {
    "account", "add_m3u", "add_playlist", "add_to_favorite", "age", "all", "aspect_rate", "audio_track", "auto",
    "auto_update_2day", "auto_update_everyday", "auto_update_everytime", "automatic", "cancel", "cant_delete_demo",
    "cant_edit_demo", "cast", "catch_up", "change_language", "change_playlist", "channels", "clear_all",
    "clear_channel_header", "clear_history_channels", "clear_history_movies", "clear_history_series",
    "clear_movie_header", "clear_noti", "clear_series_header", "confirm_password", "connect", "connected",
    "current_expired", "current_password", "current_password_does_not_match", "current_password_is_required",
    "current_playlist", "delete", "delete_playlist", "delete_playlist_desc", "device_key", "director",
    "download_exe_file", "edit", "enable_subtitles", "enter_m3u", "epg", "exit", "exit_description", "favorite",
    "hide_live_category", "hide_series_category", "hide_vod_category", "hour_format_12", "hour_format_24",
    "live_auto_play", "live_setting", "live_sort", "live_stream_format", "live_tv", "mac_address", "movies",
    "net_pass", "new_password_is_required", "no_audio", "no_notification", "no_subtitle", "notification_body",
    "notification_title", "notifications", "off", "ok", "order_by_added", "order_by_number", "order_by_rating",
    "parent_account_password_changed", "parent_control", "parent_pass_changed", "password",
    "password_confirm_is_required", "password_not_match", "pip_bottom_left", "pip_bottom_right", "pip_position",
    "pip_top_left", "pip_top_right", "play_speed", "playlist_name", "playlists", "port", "protected",
    "recently_viewed", "reload", "remove_favorites", "resume", "resume_plyaback_from_ast_position",
    "resume_to_watch", "scan_code", "search", "season", "select_all", "select_background_color",
    "select_categories_you_want_to_hide", "select_subtitle_color", "series", "settings", "sort_a_z", "sort_z_a",
    "stop_playback", "stop_playback_desc", "str_update_playlist", "string_default", "subtitel_background",
    "subtitel_color", "subtitel_size", "subtitle", "subtitle_settings", "time_format", "to_add_manage", "trailer",
    "unknown", "update_descr", "update_from_store", "update_title", "username", "visible_archive_icon",
    "watch_now", "xtreme_codes", "yes",
};

// Names what is missing, unknown or out of order instead of dumping two lists.
void expectKeyTable(const QStringList &keys)
{
    const QSet<QString> have(keys.begin(), keys.end());
    const QSet<QString> want(kKeyTable.begin(), kKeyTable.end());
    for (const QString &key : kKeyTable)
        EXPECT_TRUE(have.contains(key)) << "missing key " << key.toStdString();
    for (const QString &key : keys)
        EXPECT_TRUE(want.contains(key)) << "unknown key " << key.toStdString();
    if (have == want) {
        EXPECT_TRUE(keys == kKeyTable) << "keys are not in key table order";
    }
}

const AppLocalizations &catalogueOf(const SupportedLanguage &language)
{
    return AppLocalizations::lookupAppLocalizations(language.locale);
}

TEST(StringCatalogue, EnglishHoldsTheKeyTableInOrder)
{
    const StringCatalogueFile english = StringCatalogueFile::readEmbedded("en");
    EXPECT_TRUE(english.errors.isEmpty()) << english.errors.join(u"; ").toStdString();
    expectKeyTable(AppLocalizations::keys());
    const AppLocalizations &en = AppLocalizations::lookupAppLocalizations(LocaleId::parse(u"en"));
    EXPECT_EQ(en.text("live_tv"), "Live TV");
    EXPECT_EQ(en.text("clear_all"), "Deselect All");
    EXPECT_EQ(en.text("notification_title"), "Norvel IPTV Pro: the Best General Media Player");
}

// Every data file except the Brazilian overlay is complete on its own: each
// English key with a non-empty text, nothing else, in key table order.
TEST(StringCatalogue, EveryLanguageFileHasEveryKey)
{
    for (const SupportedLanguage &language : AppLocalizations::supportedLanguages()) {
        if (language.code == u"pt_BR")
            continue;
        SCOPED_TRACE(language.code.toStdString());
        const StringCatalogueFile file = StringCatalogueFile::readEmbedded(language.code);
        EXPECT_TRUE(file.errors.isEmpty()) << file.errors.join(u"; ").toStdString();
        QStringList keys;
        for (const auto &[key, text] : file.entries) {
            keys << key;
            EXPECT_FALSE(text.trimmed().isEmpty()) << "empty text for " << key.toStdString();
        }
        expectKeyTable(keys);
    }
}

TEST(StringCatalogue, BrazilianFileOverridesKnownKeysOnly)
{
    const StringCatalogueFile file = StringCatalogueFile::readEmbedded("pt_BR");
    EXPECT_TRUE(file.errors.isEmpty()) << file.errors.join(u"; ").toStdString();
    ASSERT_FALSE(file.entries.isEmpty());
    const QSet<QString> known(kKeyTable.begin(), kKeyTable.end());
    for (const auto &[key, text] : file.entries) {
        EXPECT_TRUE(known.contains(key)) << key.toStdString();
        EXPECT_FALSE(text.trimmed().isEmpty()) << key.toStdString();
    }

    const AppLocalizations &brazil = AppLocalizations::lookupAppLocalizations(LocaleId::parse(u"pt_BR"));
    const AppLocalizations &portugal = AppLocalizations::lookupAppLocalizations(LocaleId::parse(u"pt_PT"));
    EXPECT_EQ(brazil.text("live_tv"), "TV ao vivo"); // its own
    EXPECT_EQ(portugal.text("live_tv"), "TV em direto");
    EXPECT_EQ(brazil.text("movies"), portugal.text("movies")); // inherited
}

TEST(StringCatalogue, EveryCatalogueKeepsTheVersionToken)
{
    for (const SupportedLanguage &language : AppLocalizations::supportedLanguages()) {
        const QString text = catalogueOf(language).text("update_descr");
        EXPECT_EQ(text.count(u"@version"), 1) << language.code.toStdString();
    }
    // The caller puts the version in.
    const QString english =
        AppLocalizations::lookupAppLocalizations(LocaleId::parse(u"en")).text("update_descr").replace("@version", "2.1.0");
    EXPECT_EQ(english, "Version 2.1.0 is available now. Please update your app version.");
}

TEST(StringCatalogue, ResolvedCataloguesAreCompleteAndOwnTheirLocaleName)
{
    for (const SupportedLanguage &language : AppLocalizations::supportedLanguages()) {
        const AppLocalizations &catalogue = catalogueOf(language);
        EXPECT_EQ(catalogue.localeName(), language.code);
        for (const QString &key : kKeyTable)
            EXPECT_FALSE(catalogue.text(key).trimmed().isEmpty()) << language.code.toStdString() << " " << key.toStdString();
    }
}

TEST(StringCatalogue, MissingOrEmptyTextFallsBackAndUnknownKeysAreIgnored)
{
    const auto english = AppLocalizations::create("en", StringCatalogueFile::parse(R"({"a": "A", "b": "B"})"), nullptr);
    const auto base = AppLocalizations::create("xx", StringCatalogueFile::parse(R"({"a": "X", "b": "", "zz": "Z"})"),
                                               english.get());
    const auto variant = AppLocalizations::create("xx_YY", StringCatalogueFile::parse(R"({"b": "Y"})"), base.get());

    EXPECT_EQ(base->text("a"), "X");
    EXPECT_EQ(base->text("b"), "B");   // empty: English
    EXPECT_EQ(base->text("zz"), "zz"); // not a key: shown as the key, never empty
    EXPECT_EQ(variant->text("a"), "X");
    EXPECT_EQ(variant->text("b"), "Y");
}

TEST(StringCatalogueFile, ReportsWhatAReviewerMustFix)
{
    struct Case {
        const char *json;
        const char *error;
    };
    for (const Case c : {Case{R"({"a": "1", "a": "2"})", "duplicate key \"a\""},
                         Case{R"({"a": 1})", "value of \"a\" is not a text"},
                         Case{R"(["a"])", "not a JSON object"},
                         Case{R"({"a": "1",})", "not valid JSON"}}) {
        const StringCatalogueFile file = StringCatalogueFile::parse(c.json);
        ASSERT_EQ(file.errors.size(), 1) << c.json;
        EXPECT_TRUE(file.errors.first().startsWith(QString::fromUtf8(c.error))) << file.errors.first().toStdString();
    }
    const StringCatalogueFile ordered = StringCatalogueFile::parse(R"({"z": "1", "a": "Ünï"})");
    ASSERT_EQ(ordered.entries.size(), 2);
    EXPECT_EQ(ordered.entries[0].first, "z");
    EXPECT_EQ(ordered.entries[1].second, QStringLiteral("Ünï"));
}

} // namespace
