// The account service's portal in a real browser (headless Chromium): sign in with the
// MAC address and device key, add an Xtream account whose password holds & and ", edit
// it, delete it, each change in the app's next sign-in; a wrong pair, another device's
// playlist id and a form posted from another site are refused; the page loads nothing
// from elsewhere.
#include "repositories/provider_account.h"
#include "support/backend_fixture.h"
#include "support/headless_browser.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("p&ss\"word");

QJsonObject playlistNamed(BackendFixture &backend, const QString &deviceId, const QString &name)
{
    const auto account = backend.authenticate(deviceId);
    for (const QJsonValue &url : account.value_or(QJsonObject()).value("urls").toArray()) {
        if (url.toObject().value("name").toString() == name)
            return url.toObject();
    }
    return {};
}

TEST(PortalInABrowser, SignInAddEditDeleteAndTheRefusals)
{
    BackendFixture backend({"--demo-provider", "http://127.0.0.1:8471"});
    QString error;
    ASSERT_TRUE(backend.start(&error)) << error.toStdString();
    const auto device = backend.authenticate("machine-a");
    ASSERT_TRUE(device.has_value());
    const QString mac = device->value("mac_address").toString();
    const QString key = device->value("device_key").toString();
    // Another device's playlist, which machine-a's forms must not reach.
    const auto other = backend.authenticate("machine-b");
    ASSERT_TRUE(other.has_value());
    const QString foreignId = backend
                                  .call("/playlists", {{"mac_address", other->value("mac_address")},
                                                       {"device_key", other->value("device_key")},
                                                       {"playlist_name", "Theirs"},
                                                       {"playlist_url", "http://127.0.0.1:1/theirs.m3u"}})
                                  .json()
                                  .value("id")
                                  .toString();
    ASSERT_FALSE(foreignId.isEmpty());

    HeadlessBrowser browser;
    if (!browser.start())
        GTEST_SKIP() << browser.problem().toStdString();
    const QString portal = backend.url("/portal/playlist");

    // A wrong pair, then the right one.
    ASSERT_TRUE(browser.open(portal));
    browser.type("input[name=mac_address]", mac);
    browser.type("input[name=device_key]", key == "100000" ? "100001" : "100000");
    ASSERT_TRUE(browser.clickAndWait("button[type=submit]"));
    EXPECT_TRUE(browser.text().contains("do not match"));
    browser.type("input[name=mac_address]", mac);
    browser.type("input[name=device_key]", key);
    ASSERT_TRUE(browser.clickAndWait("button[type=submit]"));
    ASSERT_TRUE(browser.text().contains(mac)) << browser.text().toStdString();
    EXPECT_EQ(browser.evaluate("Array.from(document.querySelectorAll('script,link,img,iframe,object,embed,video,audio,"
                               "source')).length"),
              QJsonValue(0))
        << "nothing loads from anywhere: styles are inline, no scripts";

    // Add an Xtream account as a person would type it.
    const QString xtream = QStringLiteral("form:has(input[name=kind][value=xtream]) ");
    browser.type(xtream + "input[name=name]", "Home");
    browser.type(xtream + "input[name=server]", "http://127.0.0.1:8471");
    browser.type(xtream + "input[name=username]", "demo");
    browser.type(xtream + "input[name=password]", kPassword);
    ASSERT_TRUE(browser.clickAndWait(xtream + "button[type=submit]"));
    const QJsonObject added = playlistNamed(backend, "machine-a", "Home");
    ASSERT_FALSE(added.isEmpty()) << browser.text().toStdString();
    const auto account = ProviderAccount::fromPlaylistUrl(added.value("url").toString());
    ASSERT_TRUE(account.has_value()) << added.value("url").toString().toStdString();
    EXPECT_EQ(account->username, QStringLiteral("demo"));
    EXPECT_EQ(account->password, kPassword) << "the app reads back what was typed";

    // Another device's playlist id in the edit form is refused.
    const QString edit = QStringLiteral("form:has(input[name=playlist_id]):has(input[name=url]) ");
    browser.evaluate(
        QStringLiteral("document.querySelector(%1).value = %2")
            .arg(HeadlessBrowser::quoted(edit + "input[name=playlist_id]"), HeadlessBrowser::quoted(foreignId)));
    ASSERT_TRUE(browser.clickAndWait(edit + "button[type=submit]"));
    EXPECT_TRUE(browser.text().contains("does not exist")) << browser.text().toStdString();
    EXPECT_FALSE(playlistNamed(backend, "machine-b", "Theirs").isEmpty());

    // Edit, then delete.
    ASSERT_TRUE(browser.open(portal + "?mac_address=" + mac + "&device_key=" + key));
    browser.evaluate(QStringLiteral("document.querySelector(%1).value = ''")
                         .arg(HeadlessBrowser::quoted(edit + "input[name=name]")));
    browser.type(edit + "input[name=name]", "Home 2");
    ASSERT_TRUE(browser.clickAndWait(edit + "button[type=submit]"));
    EXPECT_FALSE(playlistNamed(backend, "machine-a", "Home 2").isEmpty());
    ASSERT_TRUE(browser.clickAndWait("button.delete"));
    EXPECT_TRUE(playlistNamed(backend, "machine-a", "Home 2").isEmpty());

    // The same add form, with the right pair, posted from a page of another site.
    const QString forged =
        QStringLiteral("<form method=post action='%1'><input name=mac_address value='%2'>"
                       "<input name=device_key value='%3'><input name=kind value=m3u><input name=name value=Forged>"
                       "<input name=url value='http://127.0.0.1:1/x.m3u'><button type=submit>Go</button></form>")
            .arg(backend.url("/portal/playlist/add"), mac, key);
    ASSERT_TRUE(browser.open("data:text/html," + QString::fromLatin1(QUrl::toPercentEncoding(forged))));
    ASSERT_TRUE(browser.clickAndWait("button"));
    EXPECT_TRUE(browser.text().contains("another site")) << browser.text().toStdString();
    EXPECT_TRUE(playlistNamed(backend, "machine-a", "Forged").isEmpty());
}

} // namespace
