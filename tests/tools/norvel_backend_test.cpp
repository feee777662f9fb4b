// The account service over real HTTP on 127.0.0.1: the four scrambled calls, the device
// key check, refusals, the portal page and its forms, and a restart on the same data.

#include "support/backend_fixture.h"
#include "support/postgres_fixture.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Runs the account service through a BackendFixture and talks to it as the app and a browser
// would. A test usually authenticates a device id first, keeps the MAC address and key from the
// answer, and sends both with the changing calls or portal forms. What the service stored is then
// read back by authenticating again and comparing the urls array, where a device's own playlists
// come in the order they were added and the demo ones last. In the parameterised suite, SetUp
// picks the store and withStore hands it to the service, while the last test runs two services on
// one PostgreSQL database.
const QString kDemoProvider = QStringLiteral("http://127.0.0.1:8471");
const char kPortalPage[] = "/portal/playlist";

// This is a macro because ASSERT_TRUE returns from the function it stands in: here that ends the
// test itself, where in a helper it would end only the helper. The do/while makes it one statement
// and gives startError its own scope, so a test can use it twice, as the restart test does.
#define START_BACKEND(backend)                                                                                         \
    do {                                                                                                               \
        QString startError;                                                                                            \
        ASSERT_TRUE((backend).start(&startError)) << startError.toStdString();                                         \
    } while (0)

std::string text(const QByteArray &bytes)
{
    return bytes.toStdString();
}

// QJsonDocument takes only an array or an object at its top, so the value is wrapped in an array
// of one. A plain 42 therefore prints as [42], and an object prints inside brackets.
std::string text(const QJsonValue &value)
{
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

// Builds one entry as the account's urls array lists it. The answer to a /playlists call names the
// same things p_name and is_protect, so the two shapes can't be compared with each other. Tests
// compare whole objects, so a field that is added or dropped in the service fails them.
QJsonObject playlistObject(const QString &id, const QString &name, const QString &url, bool isProtected = false,
                           bool isDemo = false)
{
    return {{"id", id}, {"name", name}, {"url", url}, {"is_protected", isProtected}, {"is_demo", isDemo}};
}

// What a device needs for the changing calls.
struct DeviceAuth {
    QString mac;
    QString key;

    // Takes the request by value and returns the completed copy, so a test can reuse its own
    // fields. Insert replaces a field of the same name, and with({}) gives a request that holds
    // nothing but the pair.
    QJsonObject with(QJsonObject request) const
    {
        request.insert("mac_address", mac);
        request.insert("device_key", key);
        return request;
    }
    // Nothing is percent-encoded here: hex digits, colons and decimal digits may stand in a query
    // as they are.
    QString portalQuery() const { return QStringLiteral("?mac_address=") + mac + QStringLiteral("&device_key=") + key; }
};

// A failed sign-in gives an empty pair and no test failure, so a test that would mislead with an
// empty key has to check it. Calling this again for a known id returns the same pair, which the
// two-process test relies on.
DeviceAuth registerDevice(BackendFixture &backend, const QString &deviceId)
{
    const auto account = backend.authenticate(deviceId);
    if (!account)
        return {};
    return {account->value("mac_address").toString(), account->value("device_key").toString()};
}

// Every call is a sign-in of that device and counts towards its limit, which lets a burst of 20
// through. A failed sign-in gives an empty array, which looks the same as a device without
// playlists.
QJsonArray urlsOf(BackendFixture &backend, const QString &deviceId)
{
    return backend.authenticate(deviceId).value_or(QJsonObject()).value("urls").toArray();
}

// Returns an empty string when the add is refused, because a missing id reads as an undefined
// value and toString makes that empty. Callers check for this before they use the id.
QString addPlaylist(BackendFixture &backend, const DeviceAuth &device, const QString &name, const QString &url)
{
    return backend.call("/playlists", device.with({{"playlist_name", name}, {"playlist_url", url}}))
        .json()
        .value("id")
        .toString();
}

// Only the start of the content type is compared, so a charset after it is accepted. The error has
// to be a string: a missing one, or an object, doesn't count.
bool isJsonError(const BackendFixture::Reply &reply)
{
    return reply.header("Content-Type").startsWith("application/json") && reply.json().value("error").isString();
}

// Every call test runs on both stores: the SQLite file and a PostgreSQL database.
class NorvelBackend : public ::testing::TestWithParam<const char *> {
protected:
    // Each PostgreSQL test gets a database of its own, so ids such as "machine-a" are unknown at
    // its start although many tests use them. If there is no database, the skip made here keeps
    // the test body from running.
    void SetUp() override
    {
        // The parameter is a const char *, and == on two of those would compare addresses.
        // QLatin1String compares the characters.
        if (QLatin1String(GetParam()) == QLatin1String("postgresql")) {
            m_database = PostgresFixture::shared().freshDatabase();
            if (m_database.isEmpty())
                GTEST_SKIP() << PostgresFixture::shared().problem().toStdString();
        }
    }
    // The service's arguments with this run's store.
    QStringList withStore(QStringList arguments) const
    {
        // For SQLite the arguments stay as they are, and the service uses the store it has without
        // --database.
        if (!m_database.isEmpty())
            arguments << QStringLiteral("--database") << m_database;
        return arguments;
    }
    QString database() const { return m_database; }

private:
    // Empty means the SQLite run. withStore and the PIN test both decide by this.
    QString m_database;
};

// The first sign-in is made with the plain call, so that status, content type and scrambled data
// can be checked one by one. The second goes through the fixture and shows that the same id finds
// the same account.
TEST_P(NorvelBackend, AuthenticateRegistersADeviceOnceAndAnswersItsAccount)
{
    const QJsonArray notifications{QJsonObject{{"_id", "n1"}, {"title", "Hello"}, {"device_types", QJsonArray{}}}};
    const QJsonArray themes{QJsonObject{{"theme_id", "t1"}, {"url", "http://127.0.0.1:1/t1.png"}, {"name", "One"}}};
    // Declared before the backend and so destroyed after it: the messages file is there for as
    // long as the service runs.
    QTemporaryDir scratch;
    QFile messages(scratch.filePath("messages.json"));
    ASSERT_TRUE(messages.open(QIODevice::WriteOnly));
    messages.write(QJsonDocument(QJsonObject{{"notifications", notifications}, {"themes", themes}}).toJson());
    // QFile buffers what is written, so the file is closed before the service starts and reads it.
    messages.close();
    BackendFixture backend(withStore({"--demo-provider", kDemoProvider, "--messages", messages.fileName()}));
    START_BACKEND(backend);

    // A device id that is itself a MAC address comes back as that address in upper case. Any other
    // id, like the UUID here, gets a generated address, of which only the form can be checked.
    const struct {
        const char *deviceId;
        const char *mac; // nullptr: a generated, locally administered one
    } cases[] = {
        {"aa:bb:cc:dd:ee:0f", "AA:BB:CC:DD:EE:0F"},
        {"3F2504E0-4F89-11D3-9A0C-0305E82C3301", nullptr},
    };
    const QRegularExpression macPattern("^[0-9A-F]{2}(:[0-9A-F]{2}){5}$");
    // Six digits without a leading zero, so 100000 to 999999. Other tests build their wrong keys
    // on this range.
    const QRegularExpression keyPattern("^[1-9][0-9]{5}$");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.deviceId);
        const auto reply =
            backend.call("/authenticate", {{"app_device_id", c.deviceId}, {"app_type", "Linux"}, {"version", "0.1.0"}});
        ASSERT_EQ(reply.status, 200) << text(reply.body);
        EXPECT_TRUE(reply.header("Content-Type").startsWith("application/json"));
        const auto decoded = backend.scrambler().customDecode(reply.json().value("data").toString());
        ASSERT_TRUE(decoded && decoded->isObject()) << text(reply.body);
        const QJsonObject account = decoded->toObject();

        const QString mac = account.value("mac_address").toString();
        if (c.mac) {
            EXPECT_EQ(mac, QLatin1String(c.mac));
        } else {
            ASSERT_TRUE(macPattern.match(mac).hasMatch()) << mac.toStdString();
            // The two lowest bits of the first byte are tested: bit 0 clear means unicast, bit 1
            // set means locally administered. For 0x0E, binary 1110, the mask leaves 10, which is
            // 2 and passes; 0x0F leaves 3 and fails.
            EXPECT_EQ(mac.left(2).toInt(nullptr, 16) & 0x03, 0x02) << mac.toStdString(); // unicast, local
        }
        EXPECT_TRUE(keyPattern.match(account.value("device_key").toString()).hasMatch()) << text(account);
        // The flag is the string "0" or "1", and QJsonValue compares types too, so a number 0 or a
        // false would fail.
        EXPECT_EQ(account.value("parent_synced"), QJsonValue("0"));
        EXPECT_EQ(account.value("notifications"), QJsonValue(notifications));
        EXPECT_EQ(account.value("themes"), QJsonValue(themes));
        // A new device has no playlists of its own, so the two demo entries are the whole list,
        // and their order is fixed.
        const QJsonArray urls = account.value("urls").toArray();
        ASSERT_EQ(urls.size(), 2) << text(account);
        EXPECT_EQ(urls[0].toObject().value("name"), QJsonValue("Demo Xtream"));
        EXPECT_EQ(urls[0].toObject().value("url"),
                  QJsonValue(kDemoProvider + "/get.php?username=demo&password=demo&type=m3u_plus&output=ts"));
        EXPECT_EQ(urls[1].toObject().value("name"), QJsonValue("Demo M3U"));
        EXPECT_EQ(urls[1].toObject().value("url"), QJsonValue(kDemoProvider + "/playlist.m3u"));
        for (const QJsonValue &demo : urls) {
            EXPECT_TRUE(demo.toObject().value("is_demo").toBool()) << text(demo);
            EXPECT_FALSE(demo.toObject().value("is_protected").toBool()) << text(demo);
            EXPECT_TRUE(demo.toObject().value("id").isString()) << text(demo);
        }

        // Signing in again must find the stored device. A new key here would lock the device out
        // of its changing calls.
        const auto again = backend.authenticate(c.deviceId);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->value("device_key"), account.value("device_key"));
        EXPECT_EQ(again->value("mac_address"), account.value("mac_address"));
    }
}

// Adds one playlist under each spelling of the path, then edits one and deletes another through
// the "/api//" form. The final list shows all three results together.
TEST_P(NorvelBackend, PlaylistsAreAddedEditedAndDeletedUnderEveryPathSpelling)
{
    BackendFixture backend(withStore({"--demo-provider", kDemoProvider}));
    START_BACKEND(backend);
    const DeviceAuth device = registerDevice(backend, "machine-a");
    // Taken before anything is added, so it holds the demo entries alone and can be appended to
    // the expected list later.
    const QJsonArray demos = urlsOf(backend, "machine-a");

    // As the app joins its base URL and "/playlists": with the shipped "…/api/" the target is
    // "/api//playlists"; with a bare host Qt's client sends "//playlists" as "/playlists".
    const QStringList prefixes{"", "/", "/api/"};
    QStringList ids;
    for (const QString &prefix : prefixes) {
        // ids grows by one at the end of each pass, so its size is the number of the current pass:
        // List 0 to List 2, with 0.m3u to 2.m3u.
        const QString name = "List " + QString::number(ids.size());
        const QString url = "http://127.0.0.1:1/" + QString::number(ids.size()) + ".m3u";
        const auto reply =
            backend.call(prefix + "/playlists", device.with({{"playlist_name", name}, {"playlist_url", url}}));
        // An assertion and not an expectation: if one add failed, ids would be too short for the
        // indexes used after the loop.
        ASSERT_EQ(reply.status, 200) << prefix.toStdString() << text(reply.body);
        EXPECT_TRUE(reply.header("Content-Type").startsWith("application/json"));
        const QJsonObject answer = reply.json();
        ASSERT_TRUE(answer.value("id").isString()) << text(reply.body);
        EXPECT_EQ(answer.value("p_name"), QJsonValue(name));
        EXPECT_EQ(answer.value("url"), QJsonValue(url));
        EXPECT_EQ(answer.value("is_protect"), QJsonValue(false));
        ids << answer.value("id").toString();
    }

    // The path is the same as for adding. The playlist_id is what turns the call into an edit, and
    // the answer must carry that same id.
    const auto edited = backend.call("/api//playlists", device.with({{"playlist_name", "Renamed"},
                                                                     {"playlist_url", "https://example.test/x.m3u"},
                                                                     {"playlist_id", ids[1]}}));
    ASSERT_EQ(edited.status, 200) << text(edited.body);
    EXPECT_EQ(
        edited.json(),
        (QJsonObject{
            {"id", ids[1]}, {"p_name", "Renamed"}, {"url", "https://example.test/x.m3u"}, {"is_protect", false}}));

    const auto deleted = backend.call("/api//playlists/delete", device.with({{"playlist_id", ids[0]}}));
    ASSERT_EQ(deleted.status, 200) << text(deleted.body);
    EXPECT_EQ(deleted.json(), (QJsonObject{{"status", true}}));

    // List 0 is deleted, and List 1 keeps its id and its place before List 2 although it has a new
    // name. The demo entries follow the device's own.
    QJsonArray expected{playlistObject(ids[1], "Renamed", "https://example.test/x.m3u"),
                        playlistObject(ids[2], "List 2", "http://127.0.0.1:1/2.m3u")};
    for (const QJsonValue &demo : demos)
        expected.append(demo);
    EXPECT_EQ(urlsOf(backend, "machine-a"), expected);
    // Another device sees none of them.
    EXPECT_EQ(urlsOf(backend, "machine-b"), demos);
}

// Sends each of the four changes, which are add, edit, delete and set PIN, with each of four bad
// keys: sixteen requests, all refused. The account is compared only afterwards, so a single change
// that slipped through would show.
TEST_P(NorvelBackend, ChangingCallsNeedTheDevicesOwnKey)
{
    BackendFixture backend(withStore({}));
    START_BACKEND(backend);
    const DeviceAuth device = registerDevice(backend, "machine-a");
    const DeviceAuth other = registerDevice(backend, "machine-b");
    const QString id = addPlaylist(backend, device, "Mine", "http://127.0.0.1:1/mine.m3u");
    ASSERT_FALSE(id.isEmpty());
    const QJsonArray before = urlsOf(backend, "machine-a");

    // The real key is generated and could be 100000 itself, in which case 100001 is taken. The
    // wrong key is therefore well formed and differs from the real one in every run.
    const QString wrongKey = device.key == "100000" ? "100001" : "100000";
    // The cases are no key field at all, a wrong key, an empty key, and a key that is valid but
    // belongs to another device. The last one fails a service that looks for the key without tying
    // it to the MAC address.
    const QList<std::optional<QString>> keys{std::nullopt, wrongKey, "", other.key};
    const struct {
        const char *path;
        QJsonObject fields;
    } calls[] = {
        {"/playlists", {{"playlist_name", "Theirs"}, {"playlist_url", "http://127.0.0.1:1/t.m3u"}}},
        {"/playlists",
         {{"playlist_name", "Theirs"}, {"playlist_url", "http://127.0.0.1:1/t.m3u"}, {"playlist_id", id}}},
        {"/playlists/delete", {{"playlist_id", id}}},
        {"/parent-control/update", {{"parent_control", "0000"}}},
    };
    for (const auto &c : calls) {
        for (const auto &key : keys) {
            QJsonObject request = c.fields;
            request.insert("mac_address", device.mac);
            // The field is left out for nullopt, while the empty string is sent as a field with an
            // empty value.
            if (key)
                request.insert("device_key", *key);
            const auto reply = backend.call(c.path, request);
            EXPECT_EQ(reply.status, 403) << c.path << " key " << key.value_or("(none)").toStdString();
            EXPECT_TRUE(isJsonError(reply)) << text(reply.body);
        }
    }
    const auto account = backend.authenticate("machine-a");
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->value("urls").toArray(), before);
    EXPECT_EQ(account->value("parent_synced"), QJsonValue("0"));
}

// Each request breaks one thing and names the status it must get: 400 for a body or field that
// can't be used, 403 for a wrong device or a demo playlist, 404 for a playlist or call that isn't
// there. The lists of both devices are compared at the end.
TEST_P(NorvelBackend, MalformedOrForeignRequestsAreRefusedAndChangeNothing)
{
    BackendFixture backend(withStore({"--demo-provider", kDemoProvider}));
    START_BACKEND(backend);
    const DeviceAuth device = registerDevice(backend, "machine-a");
    const DeviceAuth other = registerDevice(backend, "machine-b");
    const QString mine = addPlaylist(backend, device, "Mine", "http://127.0.0.1:1/mine.m3u");
    const QString theirs = addPlaylist(backend, other, "Theirs", "http://127.0.0.1:1/theirs.m3u");
    // The demo entries come after the device's own, so the last entry is a demo one even though a
    // playlist has just been added.
    const QString demo = urlsOf(backend, "machine-a").last().toObject().value("id").toString();
    // The cases below need three real ids. With an empty one, a refusal would come from the bad id
    // and prove nothing about whose playlist it is.
    ASSERT_FALSE(mine.isEmpty() || theirs.isEmpty() || demo.isEmpty());
    const QJsonArray minesBefore = urlsOf(backend, "machine-a");
    const QJsonArray theirsBefore = urlsOf(backend, "machine-b");

    const auto &scrambler = backend.scrambler();
    // A request that would be accepted as it stands. The marker case swaps its last character for
    // "-", so that character is the only reason to refuse it.
    const QString validRequest = scrambler.customEncode(QString::fromUtf8(
        QJsonDocument(device.with({{"playlist_name", "X"}, {"playlist_url", "http://127.0.0.1:1/x.m3u"}})).toJson()));
    // Puts the value into the data field as it is, which allows data that is no string or isn't
    // scrambled. The next lambda scrambles a request first, so its cases get past decoding and
    // fail on their content.
    auto envelope = [](const QJsonValue &data) { return QJsonDocument(QJsonObject{{"data", data}}).toJson(); };
    auto scrambled = [&](const QJsonObject &request) {
        return envelope(scrambler.customEncode(QString::fromUtf8(QJsonDocument(request).toJson())));
    };
    // Another device's playlist gives the same 404 as the id 999999, which doesn't exist, so an
    // answer never tells whether a foreign id is in use. A demo playlist gives 403, since every
    // device sees it in its list but may not change it.
    const struct {
        const char *name;
        const char *path;
        QByteArray body;
        int status;
    } cases[] = {
        {"not JSON", "/playlists", "playlist_name=X", 400},
        {"no data field", "/playlists", R"({"mac_address":"x"})", 400},
        {"data that is not a text", "/playlists", envelope(42), 400},
        {"a marker outside the alphabet", "/playlists", envelope(validRequest.chopped(1) + u'-'), 400},
        {"data that is not Base64", "/playlists",
         envelope(QStringLiteral("!!!!!!!!") + BackendFixture::kAlphabet.at(2) + BackendFixture::kAlphabet.at(0)), 400},
        {"data holding an array", "/playlists", envelope(scrambler.customEncode("[1,2,3]")), 400},
        {"no playlist URL", "/playlists", scrambled(device.with({{"playlist_name", "X"}})), 400},
        {"a URL that is not http", "/playlists",
         scrambled(device.with({{"playlist_name", "X"}, {"playlist_url", "file:///etc/passwd"}})), 400},
        {"an empty name", "/playlists",
         scrambled(device.with({{"playlist_name", ""}, {"playlist_url", "http://127.0.0.1:1/x.m3u"}})), 400},
        {"an unknown device", "/playlists",
         scrambled({{"mac_address", "02:00:00:00:00:01"},
                    {"device_key", device.key},
                    {"playlist_name", "X"},
                    {"playlist_url", "http://127.0.0.1:1/x.m3u"}}),
         403},
        {"editing another device's playlist", "/playlists",
         scrambled(device.with(
             {{"playlist_name", "X"}, {"playlist_url", "http://127.0.0.1:1/x.m3u"}, {"playlist_id", theirs}})),
         404},
        {"editing a demo playlist", "/playlists",
         scrambled(device.with(
             {{"playlist_name", "X"}, {"playlist_url", "http://127.0.0.1:1/x.m3u"}, {"playlist_id", demo}})),
         403},
        {"editing a playlist that does not exist", "/playlists",
         scrambled(device.with(
             {{"playlist_name", "X"}, {"playlist_url", "http://127.0.0.1:1/x.m3u"}, {"playlist_id", "999999"}})),
         404},
        {"deleting another device's playlist", "/playlists/delete", scrambled(device.with({{"playlist_id", theirs}})),
         404},
        {"deleting a demo playlist", "/playlists/delete", scrambled(device.with({{"playlist_id", demo}})), 403},
        {"deleting without an id", "/playlists/delete", scrambled(device.with({})), 400},
        {"an empty PIN", "/parent-control/update", scrambled(device.with({{"parent_control", ""}})), 400},
        {"authenticate without a device id", "/authenticate", scrambled({{"app_type", "Linux"}}), 400},
        {"an unknown call", "/playlists/rename", scrambled(device.with({{"playlist_id", mine}})), 404},
    };
    for (const auto &c : cases) {
        // The bodies are complete already, so they go out through post; call would scramble them
        // and hide the faults in the envelope.
        const auto reply = backend.post(c.path, c.body);
        EXPECT_EQ(reply.status, c.status) << c.name << ": " << text(reply.body);
        EXPECT_TRUE(isJsonError(reply)) << c.name << ": " << text(reply.body);
    }
    // The path is known but takes no GET, hence 405 and not the 404 of an unknown call.
    const auto get = backend.get("/playlists");
    EXPECT_EQ(get.status, 405);
    EXPECT_TRUE(isJsonError(get)) << text(get.body);

    EXPECT_EQ(urlsOf(backend, "machine-a"), minesBefore);
    EXPECT_EQ(urlsOf(backend, "machine-b"), theirsBefore);
    EXPECT_EQ(backend.authenticate("machine-a")->value("parent_synced"), QJsonValue("0"));
}

// Looks for the PIN as clear text wherever it could come back: in the answer, in the account, and
// for SQLite in the files on disk.
TEST_P(NorvelBackend, ParentControlMarksTheDeviceSyncedAndKeepsNoClearPin)
{
    BackendFixture backend(withStore({}));
    START_BACKEND(backend);
    const DeviceAuth device = registerDevice(backend, "machine-a");
    // Long and unusual on purpose: a short PIN such as 1234 could turn up by chance inside an id,
    // a key or a database page.
    const QString pin = QStringLiteral("pin-7391-secret");

    const auto reply = backend.call("//parent-control/update", device.with({{"parent_control", pin}}));
    ASSERT_EQ(reply.status, 200) << text(reply.body);
    EXPECT_EQ(reply.json(), (QJsonObject{{"status", true}}));
    EXPECT_FALSE(reply.body.contains(pin.toUtf8()));

    const auto account = backend.authenticate("machine-a");
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->value("parent_synced"), QJsonValue("1"));
    EXPECT_FALSE(QJsonDocument(*account).toJson().contains(pin.toUtf8()));

    if (!database().isEmpty())
        return;     // the file check below is the SQLite store's
    backend.stop(); // the database and its journal as they are on disk
    QDirIterator files(backend.dataDir(), QDir::Files, QDirIterator::Subdirectories);
    // Without any file the loop would check nothing and the test would still pass. This is set for
    // each file read, and the last line needs at least one.
    bool sawDatabase = false;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        EXPECT_FALSE(file.readAll().contains(pin.toUtf8())) << file.fileName().toStdString();
        sawDatabase = true;
    }
    EXPECT_TRUE(sawDatabase);
}

// Looks at the page under four paths with the right pair, then with three bad pairs, then with
// none. The playlist's name and URL both hold characters that mean something in HTML.
TEST_P(NorvelBackend, PortalPageShowsOnlyTheRightPairAndEscapesEveryText)
{
    BackendFixture backend(withStore({"--demo-provider", kDemoProvider}));
    START_BACKEND(backend);
    const DeviceAuth device = registerDevice(backend, "machine-a");
    ASSERT_FALSE(
        addPlaylist(backend, device, "<script>alert(1)</script>", "http://127.0.0.1:1/a.m3u?x=1&y=\"2\"").isEmpty());

    // The app shows PORTAL_URL + "playlist?…", and PORTAL_URL may or may not end in "/".
    for (const char *path : {"/portal/playlist", "//portal/playlist", "/portalplaylist", "/playlist"}) {
        SCOPED_TRACE(path);
        const auto page = backend.get(path + device.portalQuery());
        ASSERT_EQ(page.status, 200) << text(page.body);
        EXPECT_TRUE(page.header("Content-Type").startsWith("text/html"));
        EXPECT_TRUE(page.body.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
        // The tag is left open in the search so that a script element with attributes is found
        // too. The page may hold none at all, neither from the playlist's name nor its own.
        EXPECT_FALSE(page.body.contains("<script"));
        // In the URL only & and the quotes are escaped: &y="2" becomes &amp;y=&quot;2&quot;. An
        // unescaped quote could end the attribute that holds the link.
        EXPECT_TRUE(page.body.contains("http://127.0.0.1:1/a.m3u?x=1&amp;y=&quot;2&quot;"));
        EXPECT_TRUE(page.body.contains("Demo M3U"));
        EXPECT_FALSE(page.header("Content-Security-Policy").isEmpty());
    }

    const QString wrongKey = device.key == "100000" ? "100001" : "100000";
    // A wrong key, no key, and no MAC address. Half a pair is refused like a wrong one and isn't
    // taken as a first visit.
    for (const QString &query : {"?mac_address=" + device.mac + "&device_key=" + wrongKey, "?mac_address=" + device.mac,
                                 "?device_key=" + device.key}) {
        const auto refused = backend.get("/portal/playlist" + query);
        EXPECT_EQ(refused.status, 403) << query.toStdString();
        EXPECT_TRUE(refused.body.contains("do not match")) << query.toStdString();
        // The third query sends the real key, so this also fails a page that repeats what it was
        // given.
        EXPECT_FALSE(refused.body.contains(device.key.toUtf8())) << "the page never shows the key";
        EXPECT_FALSE(refused.body.contains("script"));
    }
    // With neither value in the query, the page answers 200 and offers the form that asks for the
    // pair.
    const auto signIn = backend.get("/portal/playlist");
    EXPECT_EQ(signIn.status, 200);
    EXPECT_TRUE(signIn.body.contains("name=\"device_key\""));
}

// Adds a playlist of both kinds, edits one and deletes the other, then sends forms that must be
// refused. The same expected list is compared before and after the refusals.
TEST_P(NorvelBackend, PortalFormsChangeTheDevicesPlaylistsWithTheRightPairOnly)
{
    BackendFixture backend(withStore({"--demo-provider", kDemoProvider}));
    START_BACKEND(backend);
    const DeviceAuth device = registerDevice(backend, "machine-a");
    const QJsonArray demos = urlsOf(backend, "machine-a");
    // The forms carry the pair as ordinary fields in the body. The lambda below puts it before the
    // fields of each form.
    const QList<QPair<QString, QString>> pair{{"mac_address", device.mac}, {"device_key", device.key}};
    auto form = [&pair](const QList<QPair<QString, QString>> &fields) { return pair + fields; };

    // The URL has a space on both sides, as pasted text may have; the stored entry compared
    // further down has none.
    const auto m3u =
        backend.postForm("/portal/playlist/add",
                         form({{"kind", "m3u"}, {"name", "Evening News"}, {"url", " http://127.0.0.1:1/news.m3u "}}));
    // After a 303 the browser fetches the target with GET, so reloading the page doesn't send the
    // form again.
    ASSERT_EQ(m3u.status, 303) << text(m3u.body);
    // Location may be relative or absolute, and resolving it against the service's own address
    // handles both.
    const QUrl back = QUrl(backend.url("/")).resolved(QUrl(QString::fromLatin1(m3u.header("Location"))));
    EXPECT_EQ(back.path(), "/portal/playlist");
    // Decoded before comparing, since the colons of the MAC address may be percent-encoded in the
    // redirect.
    EXPECT_EQ(QUrlQuery(back).queryItemValue("mac_address", QUrl::FullyDecoded), device.mac);
    EXPECT_EQ(QUrlQuery(back).queryItemValue("device_key", QUrl::FullyDecoded), device.key);
    // Follows the redirect as a browser would: its query must be enough to open the page without
    // signing in again.
    EXPECT_EQ(backend.get(back.path() + "?" + back.query(QUrl::FullyEncoded)).status, 200);

    const auto xtream = backend.postForm("/portal/playlist/add", form({{"kind", "xtream"},
                                                                       {"name", "Panel"},
                                                                       {"server", "127.0.0.1:8080/"},
                                                                       {"username", "a b&c"},
                                                                       {"password", "p/w+1"}}));
    ASSERT_EQ(xtream.status, 303) << text(xtream.body);

    QJsonArray urls = urlsOf(backend, "machine-a");
    ASSERT_EQ(urls.size(), 2 + demos.size()) << text(urls);
    const QString news = urls[0].toObject().value("id").toString();
    const QString panel = urls[1].toObject().value("id").toString();
    EXPECT_EQ(urls[0].toObject(), playlistObject(news, "Evening News", "http://127.0.0.1:1/news.m3u"));
    EXPECT_EQ(urls[1].toObject(), playlistObject(panel, "Panel",
                                                 "http://127.0.0.1:8080/get.php?username=a%20b%26c&password=p%2Fw%2B1"
                                                 "&type=m3u_plus&output=ts"));

    // The field protected with "1" is what makes is_protected true in the expected entry; the two
    // adds didn't send it and got false.
    EXPECT_EQ(backend
                  .postForm("/portal/playlist/edit", form({{"playlist_id", news},
                                                           {"name", "World News"},
                                                           {"url", "https://127.0.0.1:1/world.m3u"},
                                                           {"protected", "1"}}))
                  .status,
              303);
    EXPECT_EQ(backend.postForm("/portal/playlist/delete", form({{"playlist_id", panel}})).status, 303);
    QJsonArray expected{playlistObject(news, "World News", "https://127.0.0.1:1/world.m3u", true)};
    for (const QJsonValue &demo : demos)
        expected.append(demo);
    EXPECT_EQ(urlsOf(backend, "machine-a"), expected);

    // Refused forms change nothing.
    const QString wrongKey = device.key == "100000" ? "100001" : "100000";
    // Written out in full because form() would put the right key in front of the wrong one.
    const auto foreign = backend.postForm("/portal/playlist/add", {{"mac_address", device.mac},
                                                                   {"device_key", wrongKey},
                                                                   {"kind", "m3u"},
                                                                   {"name", "X"},
                                                                   {"url", "http://127.0.0.1:1/x.m3u"}});
    EXPECT_EQ(foreign.status, 403);
    EXPECT_EQ(foreign.body, "Not allowed");
    // Two things at once: a scheme other than http or https is refused, and the page that says so
    // must not repeat the name's markup unescaped.
    const auto badUrl = backend.postForm("/portal/playlist/add",
                                         form({{"kind", "m3u"}, {"name", "<b>X</b>"}, {"url", "javascript:alert(1)"}}));
    EXPECT_EQ(badUrl.status, 400);
    EXPECT_TRUE(badUrl.header("Content-Type").startsWith("text/html"));
    EXPECT_FALSE(badUrl.body.contains("<b>"));
    const QString demoId = demos.first().toObject().value("id").toString();
    EXPECT_EQ(backend.postForm("/portal/playlist/delete", form({{"playlist_id", demoId}})).status, 403);
    // Deleting takes a POST, so merely opening a link to this path can't remove a playlist.
    EXPECT_EQ(backend.get("/portal/playlist/delete").status, 405);
    EXPECT_EQ(urlsOf(backend, "machine-a"), expected);
}

TEST_P(NorvelBackend, DevicesPlaylistsAndPinSurviveARestart)
{
    BackendFixture backend(withStore({"--demo-provider", kDemoProvider}));
    START_BACKEND(backend);
    const auto first = backend.authenticate("machine-a");
    ASSERT_TRUE(first.has_value());
    const DeviceAuth device{first->value("mac_address").toString(), first->value("device_key").toString()};
    ASSERT_FALSE(addPlaylist(backend, device, "Kept", "http://127.0.0.1:1/kept.m3u").isEmpty());
    ASSERT_EQ(backend.call("/parent-control/update", device.with({{"parent_control", "1234"}})).status, 200);
    // Taken after the playlist and the PIN were stored, so it is the full state that the restart
    // must keep.
    const auto before = backend.authenticate("machine-a");
    ASSERT_TRUE(before.has_value());

    backend.stop();
    // The same fixture object starts again, so the second process gets the same arguments and
    // finds the data of the first.
    START_BACKEND(backend);
    const auto after = backend.authenticate("machine-a");
    ASSERT_TRUE(after.has_value());
    // Same key and MAC, same playlists with the same ids (demo ones too), still synced.
    EXPECT_EQ(*after, *before);
    // The comparison above would also pass if the PIN had been lost before the stop; this shows
    // that it was stored.
    EXPECT_EQ(after->value("parent_synced"), QJsonValue("1"));
    EXPECT_EQ(backend.get("/portal/playlist" + device.portalQuery()).status, 200);
}

} // namespace

namespace {

// Walking through device ids or guessing a key is slowed down: a burst passes, then
// 429 with a retry time; other devices are not held up by one device's limit.
TEST_P(NorvelBackend, SignInsAreLimitedPerDeviceAndPerAddress)
{
    BackendFixture backend(withStore({"--demo-provider", kDemoProvider}));
    START_BACKEND(backend);
    // Uses the plain call to see the status and the Retry-After header.
    const auto signIn = [&backend](const QString &deviceId) {
        return backend.call("/authenticate",
                            {{"app_device_id", deviceId}, {"app_type", "Linux"}, {"version", "0.1.0"}});
    };
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(signIn("machine-a").status, 200) << "attempt " << i + 1;
    const auto refused = signIn("machine-a");
    EXPECT_EQ(refused.status, 429);
    EXPECT_TRUE(isJsonError(refused));
    EXPECT_GT(refused.header("Retry-After").toInt(), 0);
    EXPECT_EQ(signIn("machine-b").status, 200);

    // Every request here comes from 127.0.0.1: after a burst of 120 sign-ins, any id waits.
    int walkers = 0;
    // The loop stops at the first refusal, so walkers is the number of new ids that got in. The
    // bound of 200 ends it if there is no limit.
    while (walkers < 200 && signIn(QStringLiteral("walker-%1").arg(walkers)).status == 200)
        ++walkers;
    // The part above has already made 22 sign-ins from this address, which leaves about 98 of the
    // 120. The bound of 90 allows some room, and fewer than 200 proves that a limit was met.
    EXPECT_GE(walkers, 90) << "a burst passes";
    EXPECT_LT(walkers, 200);
    EXPECT_EQ(signIn("walker-last").status, 429);
}

// Ten wrong pairs are answered with 403, and the eleventh request has to wait even with the right
// key. If the right key still passed, a guesser could go on trying and would see which one works.
TEST_P(NorvelBackend, WrongPortalPairsAreLimitedEvenForTheRightKeyAfterwards)
{
    BackendFixture backend(withStore({"--demo-provider", kDemoProvider}));
    START_BACKEND(backend);
    const DeviceAuth device = registerDevice(backend, "machine-a");
    ASSERT_FALSE(device.key.isEmpty());
    // Generated keys don't begin with 0, so this one is wrong for every device.
    const DeviceAuth wrong{device.mac, QStringLiteral("000000")};
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(backend.get(QLatin1String(kPortalPage) + wrong.portalQuery()).status, 403) << "attempt " << i + 1;
    const auto refused = backend.get(QLatin1String(kPortalPage) + device.portalQuery());
    EXPECT_EQ(refused.status, 429) << "the right key waits too, so guessing gains nothing";
    EXPECT_GT(refused.header("Retry-After").toInt(), 0);
    // The requests come from the same address, so a page for another device shows that the wrong
    // pairs held up only the device they named.
    const DeviceAuth other = registerDevice(backend, "machine-b");
    EXPECT_EQ(backend.get(QLatin1String(kPortalPage) + other.portalQuery()).status, 200);
}

} // namespace

namespace {

// Several service processes on one PostgreSQL database: any of them answers any
// device, and a process killed in the middle of work loses nothing it answered.
TEST(NorvelBackendPostgres, TwoProcessesShareOneDatabaseAndAKilledOneLosesNothingAnswered)
{
    const QString database = PostgresFixture::shared().freshDatabase();
    if (database.isEmpty())
        GTEST_SKIP() << PostgresFixture::shared().problem().toStdString();
    // Both get the same database and run as separate processes. The arguments are written out
    // because this test isn't part of the parameterised suite and has no withStore.
    BackendFixture first({"--demo-provider", kDemoProvider, "--database", database});
    BackendFixture second({"--demo-provider", kDemoProvider, "--database", database});
    START_BACKEND(first);
    START_BACKEND(second);

    const DeviceAuth device = registerDevice(first, "machine-a");
    ASSERT_FALSE(device.key.isEmpty());
    EXPECT_EQ(registerDevice(second, "machine-a").key, device.key) << "one device, whichever process answers";
    QStringList answered;
    for (int i = 0; i < 20; ++i) {
        const QString id = addPlaylist(first, device, QStringLiteral("List %1").arg(i), "http://127.0.0.1:1/a.m3u");
        ASSERT_FALSE(id.isEmpty());
        answered << id;
    }
    // Read through the second process, though the first one stored them: a list that a process
    // kept in its own memory would be out of date here.
    EXPECT_EQ(urlsOf(second, "machine-a").size(), 20 + 2) << "the other process sees them at once (and the demos)";

    // Killed while a request is on its way: every answered add is still there.
    const QByteArray body =
        QJsonDocument(
            QJsonObject{{"data", first.scrambler().customEncode(QString::fromUtf8(
                                     QJsonDocument(device.with({{"playlist_name", "In flight"},
                                                                {"playlist_url", "http://127.0.0.1:1/b.m3u"}}))
                                         .toJson(QJsonDocument::Compact)))}})
            .toJson(QJsonDocument::Compact);
    // A bare socket, because the request must still be open when the process dies; the fixture's
    // call would wait for the reply first.
    QTcpSocket inFlight;
    inFlight.connectToHost(QHostAddress::LocalHost, QUrl(first.baseUrl()).port());
    ASSERT_TRUE(inFlight.waitForConnected(2000));
    // The length is taken from the body itself: one that is too large would leave the service
    // waiting for more, and a smaller one would cut the JSON.
    inFlight.write("POST /playlists HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
                   + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // Returns once bytes have been handed to the system, which doesn't say how far the service has
    // got with them. The kill may come before, during or after the insert.
    inFlight.waitForBytesWritten(1000);
    // On Unix this is SIGKILL, so the process can't finish its work or close its connections in
    // order.
    first.process()->kill();
    first.process()->waitForFinished();
    QStringList kept;
    // Asks the process that is still running. Only the answered ids are looked up and the entries
    // aren't counted, because the request in flight was never answered and may or may not be
    // there.
    for (const QJsonValue &url : urlsOf(second, "machine-a"))
        kept << url.toObject().value("id").toString();
    for (const QString &id : answered)
        EXPECT_TRUE(kept.contains(id)) << id.toStdString();
}

// Runs each TEST_P of the suite once for each store. The last argument puts the store's name in
// place of a number, so a failing test ends in /sqlite or /postgresql.
INSTANTIATE_TEST_SUITE_P(Stores, NorvelBackend, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

} // namespace
