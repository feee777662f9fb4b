// An Xtream panel's whole guide against the stand-in provider: imported from xmltv.php
// after the live channels load, read by the guide grid's rows; and, where the panel has no
// whole guide, rows filled from the per-channel request, a bounded number of them.
#include "content_repository_test_support.h"

#include "core/guide/guide_rows_fixture.h"
#include "guide/m3u_guide.h"
#include "repositories/program_guide_reader.h"
#include "support/provider_fixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

struct PanelGuide : ContentRepositoryTest {
    static inline std::unique_ptr<ProviderFixture> provider;

    static void SetUpTestSuite()
    {
        provider = std::make_unique<ProviderFixture>(QStringList{"--live", "30", "--movies", "0", "--series", "0"});
        if (!provider->start())
            provider.reset();
    }
    static void TearDownTestSuite() { provider.reset(); }

    void SetUp() override
    {
        ContentRepositoryTest::SetUp();
        ASSERT_TRUE(provider) << "norvel-provider did not start";
        content.setAccount(account());
    }

    // The account as the login makes it, with the panel's clock offset from its server_info.
    static ProviderAccount account()
    {
        const QJsonObject server =
            provider->get(ProviderFixture::apiPath()).json().object().value("server_info").toObject();
        const qint64 offset = server.value("timestamp_now").toVariant().toLongLong()
                              - ProgramGuideReader::localSeconds(server.value("time_now").toString()).value_or(0);
        return ProviderAccount{.serverUrl = provider->baseUrl(),
                               .username = QStringLiteral("demo"),
                               .password = QStringLiteral("demo"),
                               .apiUrl = provider->baseUrl() + ProviderFixture::apiPath(),
                               .timeOffset = offset};
    }
    void TearDown() override { provider->setFaults({}); }

    // The requests since the last clear whose target starts with prefix.
    static QStringList requested(const QString &prefix)
    {
        QStringList targets;
        for (const QJsonValue request : provider->requests()) {
            const QString target = request.toObject().value("target").toString();
            if (target.startsWith(prefix))
                targets.append(target);
        }
        return targets;
    }

    // The channels with a guide id, and the live channels loaded with the import they start.
    QList<ChannelModelPtr> loadChannels()
    {
        const QList<ChannelModelPtr> channels = wait(content.getChannels());
        QCoro::waitFor(content.m3uGuide().whenImported());
        return channels;
    }

    QList<GuideRow> rows(const QStringList &ids, qint64 from, qint64 to)
    {
        GuideAnswers answers(content.guideRows());
        const quint64 ticket = content.guideRows().requestRows(ids, from, to);
        EXPECT_TRUE(answers.wait(ticket, 20000));
        return answers.rows.value(ticket);
    }

    // The panel's own guide of a channel, as cells over [from, to).
    QList<GuideCell> perChannel(const QString &id, qint64 from, qint64 to)
    {
        QList<GuideCell> cells;
        const ProgramGuide guide = wait(content.getPrograms(id));
        for (const ProgramModelPtr &p : guide.programs.value_or(QList<ProgramModelPtr>())) {
            const qint64 start = p->startTimestamp.toLongLong(), stop = p->stopTimestamp.toLongLong();
            if (stop > from && start < to)
                cells.append({start, stop, QString::fromUtf8(QByteArray::fromBase64(p->title.toLatin1())),
                              QString::fromUtf8(QByteArray::fromBase64(p->description.toLatin1())), p->hasArchive});
        }
        return cells;
    }
};

TEST_F(PanelGuide, RowsComeFromThePanelsWholeGuideAsThePanelListsEachChannel)
{
    provider->clearRequests();
    const QList<ChannelModelPtr> channels = loadChannels();
    ASSERT_TRUE(content.m3uGuide().lastResult().complete) << content.m3uGuide().lastResult().error.toStdString();
    EXPECT_EQ(requested("/xmltv.php"), QStringList{"/xmltv.php?username=demo&password=demo"});

    QStringList ids;
    for (const ChannelModelPtr &channel : channels) {
        if (!channel->epgId.isEmpty() && ids.size() < 8 && (ids.size() < 6 || channel->tvArchive))
            ids.append(channel->id);
    }
    ASSERT_EQ(ids.size(), 8);
    content.guideRows().setChannels(channels);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Within what the panel lists of every channel: three hours back to a day ahead.
    const qint64 from = now - 2 * 3600, to = now + 3 * 3600;
    provider->clearRequests();
    const QList<GuideRow> got = rows(ids, from, to);
    EXPECT_TRUE(requested("/player_api.php").isEmpty()) << "no per-channel request";
    ASSERT_EQ(got.size(), ids.size());
    int archived = 0;
    for (const GuideRow &row : got) {
        SCOPED_TRACE(row.streamId.toStdString());
        EXPECT_TRUE(row.matched);
        const QList<GuideCell> expected = perChannel(row.streamId, from, to);
        ASSERT_EQ(row.cells.size(), expected.size());
        ASSERT_FALSE(expected.isEmpty());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(row.cells[i].start, expected[i].start) << "the panel's clock read the same both ways";
            EXPECT_EQ(row.cells[i].stop, expected[i].stop);
            EXPECT_EQ(row.cells[i].title, expected[i].title);
            EXPECT_EQ(row.cells[i].description, expected[i].description);
            // Seconds apart, the two answers may judge a programme ending just now apart.
            if (std::abs(row.cells[i].stop - now) > 120)
                EXPECT_EQ(row.cells[i].archive, expected[i].archive) << row.cells[i].title.toStdString();
            archived += row.cells[i].archive;
        }
    }
    EXPECT_GT(archived, 0) << "archive channels' past programmes";
}

TEST_F(PanelGuide, WithoutAWholeGuideTheRowsAskedComeFromTheChannelsOwnGuides)
{
    for (const char *fault : {"404@xmltv", "page@xmltv"}) {
        SCOPED_TRACE(fault);
        QTemporaryDir box;
        StorageRepository storage(box.path());
        QCoro::waitFor(storage.initCoreStorage());
        QCoro::waitFor(storage.initDataStroage(QStringLiteral("panel")));
        ContentRepository repository(MyHttpOverrides::createHttpClient(ContentRepository::kTimeout), storage);
        repository.setAccount(account());
        ASSERT_TRUE(provider->setFaults(QString::fromLatin1(fault)));
        const QList<ChannelModelPtr> channels = wait(repository.getChannels());
        QCoro::waitFor(repository.m3uGuide().whenImported());
        ASSERT_FALSE(repository.m3uGuide().lastResult().complete);
        EXPECT_FALSE(repository.m3uGuide().lastResult().error.contains(QLatin1String("password")))
            << repository.m3uGuide().lastResult().error.toStdString();

        GuideRowsSource &source = repository.guideRows();
        GuideAnswers answers(source);
        source.setChannels(channels);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QStringList first, second;
        for (int i = 0; i < 12; ++i)
            (i < 8 ? first : second).append(channels[i]->id);

        // A question overtaken by the next one: only the rows still asked are fetched.
        provider->clearRequests();
        const quint64 overtaken = source.requestRows(first, now - 3600, now + 3600);
        QCoreApplication::processEvents();
        const quint64 asked = source.requestRows(second, now - 3600, now + 3600);
        ASSERT_TRUE(answers.wait(asked, 20000));
        EXPECT_TRUE(answers.rows.contains(overtaken)) << "answered with what there was";
        const QStringList fetched = requested("/player_api.php");
        // The first question's fetches in flight, and as many started as those ended while it was
        // still the newest (a loaded machine answers within the one processEvents).
        EXPECT_LE(fetched.size(), 2 * PlaylistGuideRows::kFetches + second.size()) << fetched.join('\n').toStdString();
        EXPECT_LT(fetched.size(), first.size() + second.size()) << "not every row of the overtaken question";
        int withProgrammes = 0;
        for (const GuideRow &row : answers.rows.value(asked)) {
            EXPECT_TRUE(fetched.contains("/player_api.php?username=demo&password=demo&action=get_simple_data_table"
                                         "&stream_id="
                                         + row.streamId));
            if (row.matched && !row.cells.isEmpty()) {
                ++withProgrammes;
                EXPECT_EQ(row.cells, perChannel(row.streamId, now - 3600, now + 3600));
            }
        }
        EXPECT_GT(withProgrammes, 0);

        // Asked again: from what the session keeps.
        provider->clearRequests();
        const quint64 again = source.requestRows(second, now, now + 1800);
        ASSERT_TRUE(answers.wait(again, 20000));
        EXPECT_TRUE(requested("/player_api.php").isEmpty());
        EXPECT_EQ(answers.rows.value(again).size(), second.size());
    }
}

} // namespace
