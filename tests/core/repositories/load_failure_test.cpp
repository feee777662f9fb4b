// Why a playlist could not be loaded, as the M3U download and the player API login
// tell it, against servers on 127.0.0.1: refused, not found, a web page, a server
// error, a time-out, a refused login; and the address without its credentials.
#include "core/records/record_test_support.h" // PrintTo for QString
#include "repositories/content_repository.h"
#include "repositories/provider_login.h"
#include "runtime/http_override.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "support/static_http_server.h"

#include <QCoroTask>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

void PrintTo(const LoadFailure &failure, std::ostream *out)
{
    *out << "kind " << int(failure.kind) << ", " << failure.address.toStdString() << ", status " << failure.httpStatus;
}

namespace {

using Kind = LoadFailure::Kind;

const QByteArray kPlaylist = "#EXTM3U\n#EXTINF:-1 tvg-name=\"One\" group-title=\"News\",One\nhttp://h/1.ts\n";
const QByteArray kWebPage = "<!DOCTYPE html>\n<html><head><title>Welcome</title></head><body>Sign in</body></html>\n";
const QByteArray kHtml = "Content-Type: text/html; charset=UTF-8\r\n";
const QByteArray kJson = "Content-Type: application/json\r\n";

// Takes connections and never answers.
struct SilentServer {
    QTcpServer server;
    SilentServer() { server.listen(QHostAddress::LocalHost, 0); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
};

// A port on 127.0.0.1 that nobody listens on.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

struct LoadFailureTest : ::testing::Test {
    // Short enough for a server that never answers to time out within the test.
    static constexpr std::chrono::milliseconds kTimeout = 400ms;

    QTemporaryDir dir;
    StorageRepository storage{dir.path()};
    ContentRepository content{MyHttpOverrides::createHttpClient(kTimeout), storage};
    StaticHttpServer server;
    SilentServer silent;
    const QString closed = QStringLiteral("http://127.0.0.1:%1").arg(closedPort());

    void SetUp() override
    {
        QCoro::waitFor(storage.initCoreStorage());
        QCoro::waitFor(storage.initDataStroage(QStringLiteral("1")));
    }
};

TEST_F(LoadFailureTest, TheM3uDownloadSaysWhyItBroughtNoPlaylist)
{
    server.set("/list.m3u", {200, kPlaylist, {}});
    server.set("/page.m3u", {200, kWebPage, kHtml});
    server.set("/empty.m3u", {200, QByteArray(), {}});
    server.set("/busy.m3u", {503, "busy", {}});
    struct Case {
        const char *name;
        QString url;
        std::optional<LoadFailure> failure;
    };
    const QString base = server.baseUrl();
    const Case cases[] = {
        {"a playlist", base + "/list.m3u", std::nullopt},
        {"refused, credentials left out", closed + "/get.php?username=me&password=secret&type=m3u_plus",
         LoadFailure(Kind::Refused, closed + "/get.php?type=m3u_plus")},
        {"not found", base + "/gone.m3u", LoadFailure(Kind::NotFound, base + "/gone.m3u", 404)},
        {"a web page", base + "/page.m3u", LoadFailure(Kind::NotAPlaylist, base + "/page.m3u")},
        {"an empty answer", base + "/empty.m3u", LoadFailure(Kind::NotAPlaylist, base + "/empty.m3u")},
        {"a server error", base + "/busy.m3u", LoadFailure(Kind::ServerError, base + "/busy.m3u", 503)},
        {"no answer in time", silent.baseUrl() + "/list.m3u",
         LoadFailure(Kind::TimedOut, silent.baseUrl() + "/list.m3u")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storage.saveStringBytes(StorageKeys::savedM3uData, QByteArray());
        const CatalogueLists lists = QCoro::waitFor(content.parseM3U(c.url));
        EXPECT_EQ(lists.failure, c.failure);
        if (c.failure) {
            EXPECT_TRUE(lists.channels.isEmpty());
            EXPECT_TRUE(storage.getStringBytes(StorageKeys::savedM3uData).isEmpty()) << "nothing is kept";
        } else {
            EXPECT_EQ(lists.channels.size(), 1);
        }
    }
}

TEST_F(LoadFailureTest, TheLoginSaysWhyItFailed)
{
    server.set("/refused/player_api.php?username=me&password=wrong", {200, R"({"user_info":{"auth":0}})", kJson});
    server.set("/denied/player_api.php?username=me&password=wrong", {401, "no", {}});
    server.set("/portal/player_api.php?username=me&password=wrong", {200, kWebPage, kHtml});
    const std::unique_ptr<QNetworkAccessManager> http = MyHttpOverrides::createHttpClient(kTimeout);
    struct Case {
        const char *name;
        QString server;
        LoadFailure::Kind kind;
        int status;
    };
    const QString base = server.baseUrl();
    const Case cases[] = {
        {"refused login", base + "/refused", Kind::LoginRefused, 0},
        {"unauthorised", base + "/denied", Kind::LoginRefused, 401},
        {"a web page", base + "/portal", Kind::NotAPlaylist, 0},
        {"refused connection", closed, Kind::Refused, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProviderLoginResult result = QCoro::waitFor(
            ProviderLogin::request(*http, c.server + QStringLiteral("/player_api.php?username=me&password=wrong")));
        ASSERT_TRUE(std::holds_alternative<LoadFailure>(result));
        EXPECT_EQ(std::get<LoadFailure>(result), LoadFailure(c.kind, c.server + "/player_api.php", c.status));
    }
}

TEST(LoadFailure, TheAddressLeavesOutTheCredentials)
{
    const std::pair<QString, QString> cases[] = {
        {"http://h:8080/get.php?username=U&password=P&type=m3u_plus&output=ts",
         "http://h:8080/get.php?type=m3u_plus&output=ts"},
        {"http://me:secret@h/list.m3u", "http://h/list.m3u"},
        {"http://me@h/list.m3u", "http://h/list.m3u"},
        {"http://h/get.php?UserName=U&PASSWORD=P", "http://h/get.php"},
        {"http://h/get.php?type=m3u&password=p%26ss&username=j.doe", "http://h/get.php?type=m3u"},
        {"http://h/playlist/U/P/m3u_plus", "http://h/playlist/"},
        {"https://h/list.m3u?token=abc", "https://h/list.m3u?token=abc"},
        {"file:///tmp/list.m3u", "file:///tmp/list.m3u"},
        {"not a url", ""},
    };
    for (const auto &[url, shown] : cases)
        EXPECT_EQ(LoadFailure::withoutCredentials(url), shown) << url.toStdString();
}

} // namespace
