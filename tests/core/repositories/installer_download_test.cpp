// The update offer's installer: where it may come from, the digest check, and
// the hand-over to the desktop's opener.
#include "repositories/installer_download.h"
#include "support/static_http_server.h"

#include <QCoroTask>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kFilePath = QStringLiteral("/download/asset/download/Linux/NorvelIPTVPro-v1.0.0.deb");
const QByteArray kInstaller = QByteArray("!<arch>\n") + QByteArray(300000, 'p'); // several network reads

QByteArray sha256Hex(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

TEST(InstallerDownload, OnlyHttpsOrThisMachineIsASource)
{
    const struct {
        const char *base;
        const char *fileUrl; // "" when refused
    } cases[] = {
        {"https://get.example.org/dl", "https://get.example.org/dl/asset/download/Linux/NorvelIPTVPro-v1.0.0.deb"},
        {"https://get.example.org/dl//", "https://get.example.org/dl/asset/download/Linux/NorvelIPTVPro-v1.0.0.deb"},
        {"http://127.0.0.1:8470/download",
         "http://127.0.0.1:8470/download/asset/download/Linux/NorvelIPTVPro-v1.0.0.deb"},
        {"http://localhost/d", "http://localhost/d/asset/download/Linux/NorvelIPTVPro-v1.0.0.deb"},
        {"http://[::1]:9/d", "http://[::1]:9/d/asset/download/Linux/NorvelIPTVPro-v1.0.0.deb"},
        {"http://get.example.org/dl", ""},
        {"http://127.0.0.1.example.org/dl", ""},
        {"ftp://get.example.org/dl", ""},
        {"file:///tmp", ""},
        {"https://user:secret@get.example.org/dl", ""},
        {"https://get.example.org/dl?x=", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        const auto release = InstallerDownload::releaseFor(QString::fromUtf8(c.base), QStringLiteral("1.0.0"));
        EXPECT_EQ(release ? release->fileUrl.toString() : QString(), QString::fromUtf8(c.fileUrl)) << c.base;
        if (release) {
            EXPECT_EQ(release->digestUrl.toString(), QString::fromUtf8(c.fileUrl) + ".sha256");
            EXPECT_EQ(release->localName, "Norvel IPTV Pro v1.0.0.deb");
        }
    }
    EXPECT_FALSE(InstallerDownload::releaseFor("https://get.example.org", "1.0/../../x"));
    EXPECT_FALSE(InstallerDownload::releaseFor("https://get.example.org", ""));
}

TEST(InstallerDownload, ReadsTheDigestLikeSha256sumWrites)
{
    const QByteArray hex = sha256Hex("x");
    EXPECT_EQ(InstallerDownload::digestFromText(hex), hex);
    EXPECT_EQ(InstallerDownload::digestFromText(hex + "  NorvelIPTVPro-v1.0.0.deb\n"), hex);
    EXPECT_EQ(InstallerDownload::digestFromText(hex.toUpper() + "\n"), hex);
    EXPECT_EQ(InstallerDownload::digestFromText(hex.left(63)), "");
    EXPECT_EQ(InstallerDownload::digestFromText(hex + "0"), "");
    EXPECT_EQ(InstallerDownload::digestFromText("<html>not found</html>"), "");
    EXPECT_EQ(InstallerDownload::digestFromText(""), "");
}

struct InstallerFetchTest : ::testing::Test {
    StaticHttpServer server;
    QTemporaryDir target;

    std::optional<InstallerDownload::Release> release()
    {
        return InstallerDownload::releaseFor(server.baseUrl() + "/download", "1.0.0");
    }
    void publish(const QByteArray &installer, const QByteArray &digestText)
    {
        server.set(kFilePath, {200, installer, {}});
        server.set(kFilePath + ".sha256", {200, digestText, {}});
    }
    QString fetch()
    {
        InstallerDownload download;
        return QCoro::waitFor(download.fetch(*release(), target.path()));
    }
    bool targetIsEmpty() const
    {
        return QDir(target.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

TEST_F(InstallerFetchTest, AMatchingInstallerLandsInAPrivateFolder)
{
    publish(kInstaller, sha256Hex(kInstaller) + "  NorvelIPTVPro-v1.0.0.deb\n");
    const QString path = fetch();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).fileName(), "Norvel IPTV Pro v1.0.0.deb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kInstaller);
    const QFileInfo folder(QFileInfo(path).path());
    EXPECT_EQ(folder.path(), target.path());
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther), 0);
    EXPECT_EQ(server.requests(), QList<QString>({kFilePath + ".sha256", kFilePath}));
}

TEST_F(InstallerFetchTest, AnythingWrongLeavesNothingBehind)
{
    StaticHttpServer elsewhere;
    elsewhere.set("/x.deb", {200, kInstaller, {}});
    const struct {
        const char *what;
        std::function<void()> arrange;
    } cases[] = {
        {"digest differs", [&] { publish(kInstaller, sha256Hex("another file")); }},
        {"installer changed in transit", [&] { publish(kInstaller + "!", sha256Hex(kInstaller)); }},
        {"no digest published",
         [&] {
             server.set(kFilePath, {200, kInstaller, {}});
         }},
        {"digest unreadable", [&] { publish(kInstaller, "<html>soon</html>"); }},
        {"installer missing",
         [&] {
             server.set(kFilePath + ".sha256", {200, sha256Hex(kInstaller), {}});
         }},
        {"server error",
         [&] {
             publish(kInstaller, sha256Hex(kInstaller));
             server.set(kFilePath, {500, kInstaller, {}});
         }},
        {"redirect to another origin",
         [&] {
             publish(kInstaller, sha256Hex(kInstaller));
             server.set(kFilePath, {302, {}, "Location: " + elsewhere.baseUrl().toUtf8() + "/x.deb\r\n"});
         }},
    };
    for (const auto &c : cases) {
        server.clear();
        c.arrange();
        EXPECT_EQ(fetch(), "") << c.what;
        EXPECT_TRUE(targetIsEmpty()) << c.what;
    }
    EXPECT_TRUE(elsewhere.requests().isEmpty()) << "a foreign redirect is not followed";
}

TEST_F(InstallerFetchTest, TheOpenerGetsTheCheckedFileAndItsAnswerCounts)
{
    publish(kInstaller, sha256Hex(kInstaller));
    const QString path = fetch();
    ASSERT_FALSE(path.isEmpty());

    const QString record = target.filePath("opened.txt");
    const QString accepting = target.filePath("accepting-opener");
    const QString refusing = target.filePath("refusing-opener");
    for (const auto &[script, text] : {std::pair{accepting, "#!/bin/sh\nprintf '%s' \"$1\" > '" + record + "'\n"},
                                       std::pair{refusing, QStringLiteral("#!/bin/sh\nexit 3\n")}}) {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    EXPECT_TRUE(QCoro::waitFor(InstallerDownload(accepting).open(path)));
    QFile opened(record);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(opened.readAll()), path);
    EXPECT_FALSE(QCoro::waitFor(InstallerDownload(refusing).open(path)));
    EXPECT_FALSE(QCoro::waitFor(InstallerDownload(target.filePath("no-such-opener")).open(path)));
}

} // namespace
