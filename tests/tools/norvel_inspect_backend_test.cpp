// norvel-inspect backend: this machine's account at our account service.
#include "support/backend_fixture.h"

#include "inspect_run.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Starts a local account service, points the tool at it through a temporary settings file and
// reads back the account printed for a given device id. The file's path travels in
// NORVEL_ENV_FILE, so the file must be complete and the variable set before inspect() runs.
TEST(NorvelInspectBackend, PrintsTheAccountWithPasswordsMasked)
{
    BackendFixture backend({"--demo-provider", "http://127.0.0.1:9"});
    QString error;
    ASSERT_TRUE(backend.start(&error)) << error.toStdString();
    QTemporaryDir dir;
    const QString envFile = dir.filePath("inspect.env");
    QFile env(envFile);
    ASSERT_TRUE(env.open(QIODevice::WriteOnly));
    env.write("API_URL=" + backend.baseUrl().toUtf8()
              + "api/\nAPP_VERSION=0.1.0\nSCRAMBLE_ALPHABET=" + BackendFixture::kAlphabet.toUtf8() + "\n");
    env.close();
    qputenv("NORVEL_ENV_FILE", envFile.toUtf8());
    const ToolRun run = inspect({"backend", "--device-id", "AA:BB:CC:DD:EE:10"});
    // Cleared straight after the run, so that later tests in this process do not inherit a path
    // that is about to be deleted.
    qunsetenv("NORVEL_ENV_FILE");

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject account = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(account["mac_address"].toString(), "AA:BB:CC:DD:EE:10");
    EXPECT_EQ(account["device_key"].toString().size(), 6);
    const QJsonArray urls = account["urls"].toArray();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(urls.isEmpty());
    for (const QJsonValue &playlist : urls)
        EXPECT_FALSE(playlist["url"].toString().contains("password=demo")) << playlist["url"].toString().toStdString();
    // The loop would also accept addresses that had lost their password altogether; this requires
    // the mask itself.
    EXPECT_TRUE(run.out.contains("password=****"));
}
