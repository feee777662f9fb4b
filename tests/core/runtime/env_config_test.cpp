/*
 * Checks how .env text turns into key and value settings and how these reach the AppConfig
 * singleton. The parsing tests use EnvConfig alone, while the tests that touch
 * AppConfig::instance() run in a fixture that resets it, because that object outlives a single
 * test. Settings are applied in two steps: setEnv hands over the parsed text, then applyEnv fills
 * the public fields from it. The last test reads the .env in the source tree, so editing that file
 * can make it fail.
 */
#include "runtime/app_config.h"
#include "runtime/env_config.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct AppConfigReset : ::testing::Test {
    void TearDown() override { AppConfig::instance().reset(); }
};

TEST(EnvConfig, MissingFileIsAnErrorNamingTheReason)
{
    // It starts out empty, so any text in it afterwards comes from load.
    QString reason;
    EXPECT_FALSE(EnvConfig::load(QStringLiteral("/nonexistent/dir/.env"), &reason));
    EXPECT_FALSE(reason.isEmpty());
}

TEST(EnvConfig, ParsesKeyValueLines)
{
    // The API_URL value has an equals sign of its own and must be split at the first one only, so
    // "?a=b" stays in it. QUOTED loses the outer blanks and the quotes but keeps the space between
    // its words.
    const auto env = EnvConfig::parse("# comment\n"
                                      "API_URL=http://127.0.0.1:8470/api/?a=b\n"
                                      "  QUOTED = \"with spaces\"  \n"
                                      "export EXPORTED=1\n"
                                      "\r\n"
                                      "CRLF=yes\r\n"
                                      "EMPTY=\n"
                                      "no equals sign\n");
    EXPECT_EQ(env.value(QStringLiteral("API_URL")), QStringLiteral("http://127.0.0.1:8470/api/?a=b"));
    EXPECT_EQ(env.value(QStringLiteral("QUOTED")), QStringLiteral("with spaces"));
    EXPECT_EQ(env.value(QStringLiteral("EXPORTED")), QStringLiteral("1"));
    EXPECT_EQ(env.value(QStringLiteral("CRLF")), QStringLiteral("yes"));
    // A key with nothing after the equals sign is present with an empty value. A missing key gives
    // an empty optional, which does not equal QString(), so this line tells the two apart.
    EXPECT_EQ(env.value(QStringLiteral("EMPTY")), QString());
    EXPECT_FALSE(env.value(QStringLiteral("no equals sign")));
}

TEST_F(AppConfigReset, AppliesVersionApiUrlAndStoreBuild)
{
    struct Case {
        const char *text;
        QString apiBaseUrl;
        QString appVersion;
        bool isStoreBuild;
    };
    const Case cases[] = {
        {"API_URL=http://x/\nAPP_VERSION=1.2.3\nIS_BUILD_FOR_STORE=1\n", "http://x/", "1.2.3", true},
        // An absent version is the text "null"; an absent URL is "".
        {"IS_BUILD_FOR_STORE=0\n", "", "null", false},
        {"IS_BUILD_FOR_STORE=true\n", "", "null", false},
        {"", "", "null", false},
    };
    for (const Case &c : cases) {
        AppConfig &config = AppConfig::instance();
        config.setEnv(EnvConfig::parse(c.text));
        config.applyEnv();
        EXPECT_EQ(config.apiBaseUrl, c.apiBaseUrl) << c.text;
        EXPECT_EQ(config.appVersion, c.appVersion) << c.text;
        EXPECT_EQ(config.isStoreBuild, c.isStoreBuild) << c.text;
    }
}

TEST_F(AppConfigReset, ReadingSettingsBeforeLoadingIsAnError)
{
    // The throw needs an AppConfig without an env, so a test that sets one and skips the reset can
    // break this one in the same process.
    EXPECT_THROW(AppConfig::instance().setting(QStringLiteral("PORTAL_URL")), std::logic_error);
}

TEST(EnvConfig, RepositoryFileCarriesEverySetting)
{
    const auto env = EnvConfig::load(QStringLiteral(NORVEL_SOURCE_DIR "/.env"));
    ASSERT_TRUE(env);
    // Only presence is checked here; a key with an empty value passes.
    for (const char *key : {"API_URL", "APP_VERSION", "IS_BUILD_FOR_STORE", "DEFAULT_LOCK_CODE", "PORTAL_URL",
                            "SCRAMBLE_ALPHABET", "DOWNLOAD_URL", "STORE_URL"})
        EXPECT_TRUE(env->value(QString::fromLatin1(key))) << key;
    EXPECT_EQ(env->value(QStringLiteral("DEFAULT_LOCK_CODE")), QStringLiteral("7391"));
    // 62 distinct letters and digits, shared with the backend.
    const QString alphabet = env->value(QStringLiteral("SCRAMBLE_ALPHABET"), QString());
    EXPECT_EQ(alphabet.size(), 62);
    // A set drops repeats, so 62 entries again means that no character occurs twice.
    EXPECT_EQ(QSet<QChar>(alphabet.begin(), alphabet.end()).size(), 62);
    // isLetterOrNumber also accepts letters of other scripts, hence the extra limit to ASCII.
    for (QChar c : alphabet)
        EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128) << c.toLatin1();
}

} // namespace
