/*
 * Checks how a playlist URL becomes a provider account, and how text is escaped for the API
 * address built from it. The first test runs a table of URLs through the parser and compares the
 * four account fields, or expects no account at all. User name and password are held decoded,
 * while the API address carries them escaped again, so one row covers both directions. The second
 * test checks the escaping alone.
 */
#include "core/records/record_test_support.h" // PrintTo for QString
#include "repositories/provider_account.h"
#include "repositories/provider_urls.h"

#include <gtest/gtest.h>

namespace {

// For a URL that is rejected, the fields after server are not read. An empty string is different
// from nullptr: it expects an account whose user name or password is empty.
struct UrlCase {
    const char *name;
    const char *playlistUrl;
    const char *server; // nullptr: the URL cannot be read
    const char *username;
    const char *password;
    const char *apiUrl;
};

TEST(ProviderAccount, ReadsThePlaylistUrlForms)
{
    const UrlCase cases[] = {
        {"query form with port", "http://host:8080/get.php?username=U&password=P&type=m3u_plus", "http://host:8080",
         "U", "P", "http://host:8080/player_api.php?username=U&password=P"},
        {"first directory kept", "http://host/dir/get.php?username=U&password=P", "http://host/dir/", "U", "P",
         "http://host/dir//player_api.php?username=U&password=P"},
        {"only the first directory", "http://host/a/b/get.php?username=U&password=P", "http://host/a/", "U", "P",
         "http://host/a//player_api.php?username=U&password=P"},
        {"default http port left out", "http://host:80/get.php?username=U&password=P", "http://host", "U", "P",
         "http://host/player_api.php?username=U&password=P"},
        {"default https port left out", "https://host:443/get.php?username=U&password=P", "https://host", "U", "P",
         "https://host/player_api.php?username=U&password=P"},
        {"other scheme's default port kept", "https://host:80/get.php?username=U&password=P", "https://host:80", "U",
         "P", "https://host:80/player_api.php?username=U&password=P"},
        {"names in any case, empty values skipped", "http://h/get.php?username=&UserName=U&password=P", "http://h", "U",
         "P", "http://h/player_api.php?username=U&password=P"},
        {"first value of a name", "http://h/get.php?username=A&username=B&password=P", "http://h", "A", "P",
         "http://h/player_api.php?username=A&password=P"},
        {"path form", "http://host/playlist/U/P/m3u_plus", "http://host", "U", "P",
         "http://host/player_api.php?username=U&password=P"},
        {"path form without password", "http://host/playlist/U", nullptr, nullptr, nullptr, nullptr},
        {"port out of range", "http://host:99999/get.php?username=U&password=P", nullptr, nullptr, nullptr, nullptr},
        {"any other URL is the server", "http://host/list.m3u", "http://host/list.m3u", "", "",
         "http://host/list.m3u/player_api.php?username=&password="},
        // Credentials that a URL cannot carry as they stand are encoded on the way in.
        {"query values are form-decoded", "http://h/get.php?username=a%40b&password=p+q%2B", "http://h", "a@b", "p q+",
         "http://h/player_api.php?username=a%40b&password=p%20q%2B"},
        {"reserved characters in a password", "http://h/get.php?username=john&password=a%26b%23c%25d%2Be%2Ff%20g",
         "http://h", "john", "a&b#c%d+e/f g",
         "http://h/player_api.php?username=john&password=a%26b%23c%25d%2Be%2Ff%20g"},
        {"escapes in path pieces", "http://h/playlist/us%20er/p%26ss/m3u", "http://h", "us er", "p&ss",
         "http://h/player_api.php?username=us%20er&password=p%26ss"},
    };
    for (const UrlCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto account = ProviderAccount::fromPlaylistUrl(QString::fromUtf8(c.playlistUrl));
        // Tests the pointer, not the text, so a row that expects empty credentials still goes on
        // to the comparisons.
        if (!c.server) {
            EXPECT_FALSE(account.has_value());
            continue;
        }
        // Guards the dereferences below. A failure here ends the whole test, so the remaining rows
        // do not run.
        ASSERT_TRUE(account.has_value());
        EXPECT_EQ(account->serverUrl, QString::fromUtf8(c.server));
        EXPECT_EQ(account->username, QString::fromUtf8(c.username));
        EXPECT_EQ(account->password, QString::fromUtf8(c.password));
        EXPECT_EQ(account->apiUrl, QString::fromUtf8(c.apiUrl));
    }
}

TEST(ProviderUrls, EncodesAllButUnreservedCharacters)
{
    EXPECT_EQ(ProviderUrls::encode(QStringLiteral("Abc123-._~")), QStringLiteral("Abc123-._~"));
    // A space becomes "%20", never "+", and the hex digits are upper case.
    EXPECT_EQ(ProviderUrls::encode(QStringLiteral("&#%+/ ?=:@")), QStringLiteral("%26%23%25%2B%2F%20%3F%3D%3A%40"));
    // Escaping works on UTF-8 bytes, so this single character turns into two escapes.
    EXPECT_EQ(ProviderUrls::encode(QStringLiteral("é")), QStringLiteral("%C3%A9"));
}

} // namespace
