// Answers captured from four real panels load from the cache without losing an entry.
#include "content_repository_test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>

namespace {

using ContentRepositoryCaptures = ContentRepositoryTest;

// Feeds captured panel answers through the repository's list loaders and compares the result with
// the raw JSON. Each panel is a directory with one JSON file per action; readCapture() fetches the
// bytes, cache() stores them under the key the loader reads, and the loader builds its list from
// there. One test counts entries for every panel, the other compares single fields for one panel.
// Both skip when there are no captures, so a checkout without that data does not fail.
const QString kCaptures = QStringLiteral(NORVEL_SOURCE_DIR "/../shared/testdata/xtream/tellytv-go.xtream-codes");

// A missing or unreadable file gives empty bytes. These parse to zero entries, so a panel that
// lacks one action is passed over in the first test and makes the second one skip.
QByteArray readCapture(const QString &panel, const char *action)
{
    QFile file(kCaptures + u'/' + panel + u'/' + QLatin1String(action) + ".json");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ContentRepositoryCaptures, EveryEntryOfEveryPanelLoads)
{
    const QStringList panels = QDir(kCaptures).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (panels.isEmpty())
        GTEST_SKIP() << "no captures at " << kCaptures.toStdString();

    // One row for each list: the capture to read, the cache key it belongs under, and the loader
    // that consumes that key. Key and loader must match, or the loader would look at an entry this
    // row never filled.
    const struct {
        const char *action;
        QLatin1String key;
        // Brings loaders with different element types to one signature by returning only the size.
        // The lambdas capture nothing and take the repository as a parameter, so no coroutine
        // depends on a lambda object staying alive.
        std::function<QCoro::Task<qsizetype>(ContentRepository &)> load;
        // Entries the repository adds ahead of the provider's own. Category lists get three, so a
        // capture of 40 categories must load as 43; the content and channel lists get none.
        qsizetype virtualCount;
    } lists[] = {
        {"get_vod_categories", StorageKeys::savedMovieCategories,
         [](ContentRepository &c) -> QCoro::Task<qsizetype> {
             co_return (co_await c.getCategories(ContentsType::movie)).size();
         },
         3},
        {"get_series_categories", StorageKeys::savedSeriesCategories,
         [](ContentRepository &c) -> QCoro::Task<qsizetype> {
             co_return (co_await c.getCategories(ContentsType::series)).size();
         },
         3},
        {"get_live_categories", StorageKeys::savedChannelCategories,
         [](ContentRepository &c) -> QCoro::Task<qsizetype> {
             co_return (co_await c.getCategories(ContentsType::channel)).size();
         },
         3},
        {"get_vod_streams", StorageKeys::savedMovies,
         [](ContentRepository &c) -> QCoro::Task<qsizetype> {
             co_return (co_await c.getContents(ContentsType::movie)).size();
         },
         0},
        {"get_series", StorageKeys::savedSeries,
         [](ContentRepository &c) -> QCoro::Task<qsizetype> {
             co_return (co_await c.getContents(ContentsType::series)).size();
         },
         0},
        {"get_live_streams", StorageKeys::savedChannels,
         [](ContentRepository &c) -> QCoro::Task<qsizetype> { co_return (co_await c.getChannels()).size(); }, 0},
    };
    for (const QString &panel : panels) {
        for (const auto &list : lists) {
            // Names panel and action in a failure message, since one assertion serves all
            // combinations.
            SCOPED_TRACE((panel + u'/' + QLatin1String(list.action)).toStdString());
            const QByteArray json = readCapture(panel, list.action);
            // Counted from the raw array, malformed elements included, so a single dropped entry
            // makes the totals differ. Text that is not a JSON array counts as zero.
            const qsizetype entries = QJsonDocument::fromJson(json).array().size();
            // An empty capture ("[]") would be fetched again; there is no provider here.
            if (entries == 0)
                continue;
            cache(list.key, json);
            EXPECT_EQ(wait(list.load(content)), entries + list.virtualCount);
        }
    }
}

TEST_F(ContentRepositoryCaptures, AMovieReadsAsThePanelWroteIt)
{
    const QByteArray json = readCapture(QStringLiteral("tnt"), "get_vod_streams");
    if (json.isEmpty())
        GTEST_SKIP() << "no captures at " << kCaptures.toStdString();
    cache(StorageKeys::savedMovies, json);
    const QList<ContentModelPtr> movies = wait(content.getContents(ContentsType::movie));
    const QJsonArray raw = QJsonDocument::fromJson(json).array();
    ASSERT_EQ(movies.size(), raw.size());
    // The sizes are equal at this point, so one index addresses the same entry in both lists.
    // Checking the last as well as the first would show a shift or a changed order in between.
    for (qsizetype i : {qsizetype(0), raw.size() - 1}) {
        const QJsonObject entry = raw.at(i).toObject();
        // The capture holds the id as a JSON number while the model holds text, so 101 is compared
        // as "101". The other fields are texts on both sides.
        EXPECT_EQ(movies[i]->id, QString::number(entry.value("stream_id").toInteger()));
        EXPECT_EQ(movies[i]->title, entry.value("name").toString());
        EXPECT_EQ(movies[i]->icon, entry.value("stream_icon").toString());
        EXPECT_EQ(movies[i]->extension, entry.value("container_extension").toString());
        EXPECT_EQ(movies[i]->categoryId, entry.value("category_id").toString());
    }
}

} // namespace
