// The stand-in provider's player API: login, lists, details and guide.

#include "support/provider_fixture.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Ids come as numbers or as texts, as real panels send them.
QString idText(const QJsonValue &value)
{
    // Both forms give the same text: 1234 and "1234" become "1234", so ids from different answers
    // can be compared or put into a query. A null or missing id becomes "0", not an empty string.
    return value.isString() ? value.toString() : QString::number(value.toInteger());
}

// True only for a JSON string that parses as a 64-bit integer: "12" passes, while the number 12,
// "" and "12a" do not.
bool isNumericText(const QJsonValue &value)
{
    bool ok = false;
    value.toString().toLongLong(&ok);
    return value.isString() && ok;
}

// Failures come back as marker texts that start with '<', so a caller can test for both kinds with
// one startsWith('<'). Empty input is valid base64 and gives an empty text, which needs its own
// check.
QString decodedUtf8(const QString &base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QStringLiteral("<not base64>");
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Decoding happens in the conversion to QString, so hasError() means something only after this
    // line. Holding the result in an auto variable would delay the decoding past that check.
    const QString text = utf8(*decoded);
    return utf8.hasError() ? QStringLiteral("<not utf-8>") : text;
}

// An answer that is not a JSON array becomes an empty array here. A loop over the result then runs
// no checks at all, so a test needs a size or a counter assertion beside it.
QJsonArray list(ProviderFixture &provider, const char *action)
{
    return provider.get(ProviderFixture::apiPath(QLatin1String(action))).json().array();
}

// A macro, because ASSERT_TRUE returns from the function it stands in: inside a helper it would
// end only the helper and the test would run on. The do/while block keeps startError in its own
// scope, so one test can start several providers.
#define START_PROVIDER(provider)                                                                                       \
    do {                                                                                                               \
        QString startError;                                                                                            \
        ASSERT_TRUE((provider).start(&startError)) << startError.toStdString();                                        \
    } while (0)

TEST(ProviderApi, LoginStatesTheAccountAndThePanelClock)
{
    // Kolkata is five and a half hours ahead of UTC, so a time_now written in UTC or with a
    // whole-hour offset fails the last check.
    ProviderFixture provider({"--timezone", "Asia/Kolkata"});
    START_PROVIDER(provider);
    const auto reply = provider.get(ProviderFixture::apiPath());
    ASSERT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.header("Content-Type").startsWith("application/json"));
    const QJsonObject user = reply.json()["user_info"].toObject();
    const QJsonObject server = reply.json()["server_info"].toObject();
    EXPECT_EQ(user["auth"].toInt(), 1);
    EXPECT_EQ(user["status"].toString(), "Active");
    EXPECT_TRUE(isNumericText(user["exp_date"]));
    EXPECT_EQ(server["url"].toString(), "127.0.0.1");
    EXPECT_EQ(server["port"].toString(), QString::number(provider.port()));
    EXPECT_EQ(server["timezone"].toString(), "Asia/Kolkata");
    // time_now is timestamp_now read on the panel's wall clock.
    const qint64 stamp = server["timestamp_now"].toInteger();
    // Five seconds of leeway cover the time between the provider's stamp and this reading of the
    // clock.
    EXPECT_NEAR(double(stamp), double(QDateTime::currentSecsSinceEpoch()), 5);
    EXPECT_EQ(server["time_now"].toString(),
              QDateTime::fromSecsSinceEpoch(stamp, QTimeZone("Asia/Kolkata")).toString("yyyy-MM-dd HH:mm:ss"));
}

TEST(ProviderApi, StopsCleanlyOnSigterm)
{
    ProviderFixture provider;
    START_PROVIDER(provider);
    // terminate() sends SIGTERM on Unix. A process killed by the signal itself would be reported
    // as CrashExit, so NormalExit with code 0 shows that the provider handles the signal and ends
    // by its own exit.
    provider.process()->terminate();
    ASSERT_TRUE(provider.process()->waitForFinished(5000));
    EXPECT_EQ(provider.process()->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(provider.process()->exitCode(), 0);
}

TEST(ProviderApi, WrongCredentialsGetARefusedLogin)
{
    ProviderFixture provider({"--user", "alice", "--password", "secret"});
    START_PROVIDER(provider);
    // A wrong password at login, an unknown user asking for a list, and the demo pair, which must
    // stop working once --user and --password name another account.
    const QString paths[] = {ProviderFixture::apiPath({}, "alice", "wrong"),
                             ProviderFixture::apiPath("get_live_streams", "bob", "secret"),
                             ProviderFixture::apiPath({}, "demo", "demo")};
    for (const QString &path : paths) {
        const auto reply = provider.get(path);
        EXPECT_EQ(reply.status, 200) << path.toStdString();
        EXPECT_TRUE(reply.header("Content-Type").startsWith("application/json"));
        // The refusal is an ordinary 200 JSON answer, so a client has to read auth and not the
        // status. The body is compared byte for byte: no other account field may appear in it.
        EXPECT_EQ(reply.body, R"({"user_info":{"auth":0}})") << path.toStdString();
    }
    // The right pair still gets in, which rules out a provider that refuses everyone.
    EXPECT_EQ(provider.get(ProviderFixture::apiPath({}, "alice", "secret")).json()["user_info"]["auth"].toInt(), 1);
}

TEST(ProviderApi, ExpiryCanBeNull)
{
    ProviderFixture provider({"--exp-date", "null"});
    START_PROVIDER(provider);
    // isNull() holds only for an explicit JSON null. A missing exp_date would be undefined and
    // fail here.
    EXPECT_TRUE(provider.get(ProviderFixture::apiPath()).json()["user_info"]["exp_date"].isNull());
}

TEST(ProviderApi, ListsHaveTheAskedSizesAndPanelValueForms)
{
    // Three different sizes, so an answer built from the wrong list cannot pass the count check.
    ProviderFixture provider({"--live", "53", "--movies", "41", "--series", "9"});
    START_PROVIDER(provider);
    struct Case {
        const char *categoriesAction;
        const char *itemsAction;
        int count;
        const char *idKey;
    };
    const Case cases[] = {{"get_live_categories", "get_live_streams", 53, "stream_id"},
                          {"get_vod_categories", "get_vod_streams", 41, "stream_id"},
                          {"get_series_categories", "get_series", 9, "series_id"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.itemsAction);
        const QJsonArray categories = list(provider, c.categoriesAction);
        ASSERT_FALSE(categories.isEmpty());
        QStringList categoryIds;
        // Set once a category name contains "xxx" or "adult" in any letter case; each of the three
        // category lists must have at least one.
        bool adultCategory = false;
        for (const QJsonValue &category : categories) {
            EXPECT_TRUE(isNumericText(category["category_id"]));
            categoryIds << category["category_id"].toString();
            const QString name = category["category_name"].toString().toLower();
            adultCategory = adultCategory || name.contains("xxx") || name.contains("adult");
        }
        EXPECT_TRUE(adultCategory);

        const auto reply = provider.get(ProviderFixture::apiPath(QLatin1String(c.itemsAction)));
        // Checked in the raw bytes, since parsing turns the escaped \/ back into a plain slash.
        EXPECT_TRUE(reply.body.contains("\\/")) << "panels escape slashes";
        const QJsonArray items = reply.json().array();
        ASSERT_EQ(items.size(), c.count);
        int idsAsText = 0;
        int idsAsNumber = 0;
        bool nonAscii = false;
        for (const QJsonValue &item : items) {
            const QJsonValue id = item[QLatin1String(c.idKey)];
            // Each bool adds 0 or 1, and an id counts as text or as number, never both. The sum
            // reaches c.count only if no id is null or non-numeric text; for 53 channels, 40
            // numbers and 13 texts would pass. The two checks above zero then demand a real mix.
            idsAsText += isNumericText(id);
            idsAsNumber += id.isDouble();
            // An item may have a null category, but a category it does name must be in the list
            // fetched above. A category_id sent as a number reads as empty text here and is not
            // found.
            EXPECT_TRUE(item["category_id"].isNull() || categoryIds.contains(item["category_id"].toString()));
            const QString name = item["name"].toString();
            EXPECT_FALSE(name.isEmpty());
            nonAscii = nonAscii || std::any_of(name.begin(), name.end(), [](QChar ch) { return ch.unicode() > 127; });
        }
        EXPECT_EQ(idsAsText + idsAsNumber, c.count);
        EXPECT_GT(idsAsText, 0);
        EXPECT_GT(idsAsNumber, 0);
        EXPECT_TRUE(nonAscii);
    }

    int archives = 0;
    for (const QJsonValue &channel : list(provider, "get_live_streams")) {
        // The default of -1 keeps a missing or textual flag from passing as 0.
        const int archive = channel["tv_archive"].toInt(-1);
        EXPECT_TRUE(channel["tv_archive"].isDouble() && (archive == 0 || archive == 1));
        EXPECT_TRUE(channel["stream_icon"].isString());
        archives += archive == 1;
    }
    EXPECT_GT(archives, 0);
    // Ratings must occur in both forms within one list. A null rating counts for neither and does
    // not fail the test.
    int textRatings = 0;
    int numberRatings = 0;
    for (const QJsonValue &movie : list(provider, "get_vod_streams")) {
        textRatings += movie["rating"].isString();
        numberRatings += movie["rating"].isDouble();
    }
    EXPECT_GT(textRatings, 0);
    EXPECT_GT(numberRatings, 0);
}

TEST(ProviderApi, SameSeedGivesTheSameCatalogue)
{
    ProviderFixture first({"--seed", "7"});
    ProviderFixture second({"--seed", "7"});
    ProviderFixture other({"--seed", "8"});
    START_PROVIDER(first);
    START_PROVIDER(second);
    START_PROVIDER(other);
    // Names are kept in the order of the answer, so the same films in another order count as a
    // different catalogue.
    const auto names = [](ProviderFixture &provider) {
        QStringList out;
        for (const QJsonValue &movie : list(provider, "get_vod_streams"))
            out << movie["name"].toString();
        return out;
    };
    EXPECT_EQ(names(first), names(second));
    EXPECT_NE(names(first), names(other));
}

TEST(ProviderApi, DetailsDescribeTheListedItems)
{
    ProviderFixture provider;
    START_PROVIDER(provider);
    const QJsonObject movie = list(provider, "get_vod_streams").first().toObject();
    const QString movieId = idText(movie["stream_id"]);
    // The id parameter travels inside the action text, so the query gets its second parameter only
    // while apiPath leaves the & as it is.
    const QJsonDocument vod = provider.get(ProviderFixture::apiPath("get_vod_info&vod_id=" + movieId)).json();
    EXPECT_EQ(vod["info"]["name"].toString(), movie["name"].toString());
    EXPECT_TRUE(vod["info"]["plot"].isString());
    // Ids are compared as text because the list and the details may use different JSON forms for
    // the same id.
    EXPECT_EQ(idText(vod["movie_data"]["stream_id"]), movieId);
    EXPECT_EQ(vod["movie_data"]["container_extension"].toString(), movie["container_extension"].toString());

    const QJsonObject series = list(provider, "get_series").first().toObject();
    const QJsonDocument show =
        provider.get(ProviderFixture::apiPath("get_series_info&series_id=" + idText(series["series_id"]))).json();
    EXPECT_EQ(show["info"]["name"].toString(), series["name"].toString());
    const QJsonObject episodes = show["episodes"].toObject();
    // At least two seasons, so that the grouping by season is really exercised.
    ASSERT_GE(episodes.size(), 2);
    // Episodes are an object keyed by season number, with an array under each key. An episode
    // whose season is 2 must stand under "2"; a key such as "02" would not match.
    for (auto season = episodes.begin(); season != episodes.end(); ++season) {
        ASSERT_FALSE(season.value().toArray().isEmpty());
        for (const QJsonValue &episode : season.value().toArray()) {
            EXPECT_TRUE(isNumericText(episode["id"]));
            EXPECT_EQ(QString::number(episode["season"].toInt()), season.key());
            EXPECT_FALSE(episode["title"].toString().isEmpty());
            EXPECT_FALSE(episode["container_extension"].toString().isEmpty());
        }
    }

    // Unknown ids get what panels send for them.
    EXPECT_EQ(provider.get(ProviderFixture::apiPath("get_vod_info&vod_id=7")).json()["info"].toArray().size(), 0);
    // The name has to be present and null; an answer without the field would be undefined and
    // fail.
    EXPECT_TRUE(
        provider.get(ProviderFixture::apiPath("get_series_info&series_id=999999")).json()["info"]["name"].isNull());
}

TEST(ProviderApi, GuideListsArchiveNowAndNextOnThePanelClock)
{
    const QTimeZone zone("America/New_York");
    ProviderFixture provider({"--timezone", "America/New_York"});
    START_PROVIDER(provider);
    QString archiveChannel;
    QString plainChannel;
    for (const QJsonValue &channel : list(provider, "get_live_streams")) {
        // The reference picks which of the two strings to fill, so one loop finds the first
        // channel with an archive and the first without one. Once a slot is filled, later channels
        // of that kind leave it alone.
        QString &slot = channel["tv_archive"].toInt() == 1 ? archiveChannel : plainChannel;
        if (slot.isEmpty() && !channel["epg_channel_id"].isNull())
            slot = idText(channel["stream_id"]);
    }
    ASSERT_FALSE(archiveChannel.isEmpty());
    ASSERT_FALSE(plainChannel.isEmpty());

    // Read before the guide is requested, so the provider's own clock may be slightly ahead. The
    // two seconds added to or taken from now in the checks below absorb that.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const auto guide = [&provider](const QString &id) {
        return provider.get(ProviderFixture::apiPath("get_simple_data_table&stream_id=" + id))
            .json()["epg_listings"]
            .toArray();
    };
    const QJsonArray listings = guide(archiveChannel);
    ASSERT_GT(listings.size(), 10);
    int onAir = 0;
    int archived = 0;
    qint64 previousStop = 0;
    for (const QJsonValue &listing : listings) {
        const qint64 start = listing["start_timestamp"].toString().toLongLong();
        const qint64 stop = listing["stop_timestamp"].toString().toLongLong();
        EXPECT_LT(start, stop);
        // Zero marks the first listing, which has no predecessor. From then on each start must
        // equal the last stop, so both gaps and overlaps fail.
        if (previousStop) {
            EXPECT_EQ(start, previousStop) << "programmes follow each other";
        }
        previousStop = stop;
        // The stamps count seconds from the epoch while the texts show the panel's wall clock:
        // 1700000000 must read 2023-11-14 17:13:20 in New York, though it is 22:13:20 in UTC. The
        // stop time's text is under "end", not "stop".
        EXPECT_EQ(listing["start"].toString(),
                  QDateTime::fromSecsSinceEpoch(start, zone).toString("yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(listing["end"].toString(), QDateTime::fromSecsSinceEpoch(stop, zone).toString("yyyy-MM-dd HH:mm:ss"));
        const QString title = decodedUtf8(listing["title"].toString());
        EXPECT_FALSE(title.isEmpty());
        // Catches both marker texts of decodedUtf8, so a title must be valid base64 holding valid
        // UTF-8.
        EXPECT_FALSE(title.startsWith('<')) << title.toStdString();
        EXPECT_FALSE(decodedUtf8(listing["description"].toString()).startsWith('<'));
        if (listing["now_playing"].toInt() == 1) {
            ++onAir;
            // With now at 1000, a programme from 1001 to 4600 passes, as it may have begun while
            // the request was under way; one starting at 1003 fails.
            EXPECT_TRUE(start <= now + 2 && now - 2 < stop);
        }
        if (listing["has_archive"].toInt() == 1) {
            ++archived;
            EXPECT_LE(stop, now + 2) << "only finished programmes are in the archive";
        }
    }
    // Programmes do not overlap, so exactly one can be on air.
    EXPECT_EQ(onAir, 1);
    EXPECT_GT(archived, 0);

    const QJsonArray plain = guide(plainChannel);
    // Without this an empty guide would pass, since the loop below would have nothing to check.
    ASSERT_FALSE(plain.isEmpty());
    for (const QJsonValue &listing : plain)
        EXPECT_EQ(listing["has_archive"].toInt(), 0);
}

TEST(ProviderApi, LargeCatalogueAnswersHaveTheAskedSizes)
{
    ProviderFixture provider({"--live", "50000", "--movies", "150000", "--series", "30000"});
    START_PROVIDER(provider);
    const std::pair<const char *, int> cases[] = {
        {"get_live_streams", 50000}, {"get_vod_streams", 150000}, {"get_series", 30000}};
    for (const auto &[action, count] : cases) {
        const auto reply = provider.get(ProviderFixture::apiPath(QLatin1String(action)), {}, 60000);
        ASSERT_EQ(reply.status, 200) << action;
        // The opening and closing brackets show that the array arrived whole and was not cut off.
        EXPECT_TRUE(reply.body.startsWith("[{") && reply.body.endsWith("}]")) << action;
        // Counting the opening of each item in the raw bytes avoids parsing up to 150000 objects.
        // It relies on "num" being the first key of an item, written without spaces.
        EXPECT_EQ(reply.body.count("{\"num\":"), count) << action;
    }
}

} // namespace
