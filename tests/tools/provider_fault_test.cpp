// Faults of the stand-in provider, per request and for the whole run.

#include "support/provider_fixture.h"
#include "tools/provider_raw_client.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Has to be expanded directly in a test body: the ASSERT inside leaves only the enclosing
// function, and the test must not go on without a running provider.
#define START_PROVIDER(provider)                                                                                       \
    do {                                                                                                               \
        QString startError;                                                                                            \
        ASSERT_TRUE((provider).start(&startError)) << startError.toStdString();                                        \
    } while (0)

QByteArray headerValue(const QByteArray &response, const QByteArray &name)
{
    // Only the part above the blank line is searched, so body text cannot pass for a header.
    // Splitting at \n leaves a \r on each line, which trimmed() removes. Names match in any letter
    // case, and an absent header gives empty bytes.
    for (const QByteArray &line : response.left(response.indexOf("\r\n\r\n")).split('\n')) {
        if (line.toLower().startsWith(name.toLower() + ":"))
            return line.mid(name.size() + 1).trimmed();
    }
    return {};
}

TEST(ProviderFault, EachFaultDoesWhatItSays)
{
    ProviderFixture provider;
    START_PROVIDER(provider);
    const QByteArray target = ProviderFixture::apiPath("get_live_categories").toLatin1();
    // The undisturbed answer is the yardstick: the checks below compare a faulty body with it,
    // either for equality or as a shortened copy. It must therefore be fetched without a fault and
    // be valid JSON.
    const QByteArray healthy = provider.get(QString::fromLatin1(target)).body;
    ASSERT_FALSE(QJsonDocument::fromJson(healthy).isNull());

    struct Case {
        const char *fault;
        int readMs;
        std::function<void(const ProviderRawClient::Received &, qint64 elapsedMs)> check;
    };
    const Case cases[] = {
        {"slow:700", 3000,
         [&](const auto &r, qint64 elapsed) {
             // Ten milliseconds of slack below the asked 700. The body must still be complete:
             // slow delays the answer but does not change it.
             EXPECT_GE(elapsed, 690);
             EXPECT_EQ(ProviderRawClient::body(r.data), healthy);
         }},
        {"503", 2000, [](const auto &r, qint64) { EXPECT_TRUE(r.data.startsWith("HTTP/1.1 503 ")); }},
        {"404", 2000, [](const auto &r, qint64) { EXPECT_TRUE(r.data.startsWith("HTTP/1.1 404 Not Found")); }},
        {"page", 2000,
         [](const auto &r, qint64) {
             EXPECT_TRUE(r.data.startsWith("HTTP/1.1 200 "));
             EXPECT_TRUE(headerValue(r.data, "Content-Type").startsWith("text/html"));
             EXPECT_TRUE(ProviderRawClient::body(r.data).startsWith("<!DOCTYPE html>"));
         }},
        {"notjson", 2000,
         [](const auto &r, qint64) {
             EXPECT_TRUE(r.data.startsWith("HTTP/1.1 200 "));
             EXPECT_TRUE(headerValue(r.data, "Content-Type").startsWith("application/json"));
             // The header promises JSON but the body does not parse, so a client that trusts the
             // content type alone would be misled.
             EXPECT_TRUE(QJsonDocument::fromJson(ProviderRawClient::body(r.data)).isNull());
         }},
        {"html", 2000,
         [&](const auto &r, qint64) {
             // The reverse of notjson: the body is the healthy JSON, and only its label is wrong.
             EXPECT_TRUE(headerValue(r.data, "Content-Type").startsWith("text/html"));
             EXPECT_EQ(ProviderRawClient::body(r.data), healthy);
         }},
        {"truncate", 2000,
         [&](const auto &r, qint64) {
             EXPECT_TRUE(r.closed);
             // Content-Length still states the full size while the connection closes early. For a
             // length of 1000, a body of 400 bytes passes if those are the first 400 of the
             // healthy answer.
             EXPECT_EQ(headerValue(r.data, "Content-Length").toInt(), healthy.size());
             EXPECT_LT(ProviderRawClient::body(r.data).size(), healthy.size());
             EXPECT_TRUE(healthy.startsWith(ProviderRawClient::body(r.data)));
         }},
        {"reset", 2000,
         [](const auto &r, qint64) {
             EXPECT_TRUE(r.reset);
             // The reset comes before any byte of the answer, so there is not even a status line.
             EXPECT_TRUE(r.data.isEmpty());
         }},
        {"stall", 1500,
         [&](const auto &r, qint64) {
             EXPECT_FALSE(r.closed || r.reset) << "a stalled answer keeps the connection open";
             EXPECT_LT(ProviderRawClient::body(r.data).size(), healthy.size());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        // Once as a query parameter, once as a header.
        for (bool asHeader : {false, true}) {
            // A new connection for each run, because several faults close or break theirs. The
            // request asks for Connection: close so that a finished answer ends with the
            // connection.
            ProviderRawClient client(provider.port());
            QElapsedTimer clock;
            clock.start();
            // The header text is passed raw, so each line has to carry its own \r\n. The query
            // form uses & because the target already has a query.
            ASSERT_TRUE(asHeader
                            ? client.get(target, QByteArray("X-Norvel-Fault: ") + c.fault + "\r\nConnection: close\r\n")
                            : client.get(target + "&fault=" + c.fault, "Connection: close\r\n"));
            const auto received = client.readFor(c.readMs);
            c.check(received, clock.elapsed());
        }
    }
}

TEST(ProviderFault, LiveStreamStallsAfterTheAskedSeconds)
{
    ProviderFixture provider({"--live", "3"});
    START_PROVIDER(provider);
    const QJsonValue id =
        provider.get(ProviderFixture::apiPath("get_live_streams")).json().array().first()["stream_id"];
    // The id may be JSON text or a number; the path needs its plain digits either way.
    const QByteArray target =
        "/live/demo/demo/" + QByteArray::number(id.isString() ? id.toString().toLongLong() : id.toInteger()) + ".ts";
    ProviderRawClient client(provider.port());
    ASSERT_TRUE(client.get(target + "?fault=stall:1"));
    // Reads well past the one second of streaming, so that whatever was sent before the stall is
    // collected here and cannot turn up in the second read.
    const auto first = client.readFor(2500);
    // A transport stream packet is 188 bytes, so more than 18800 bytes means that over a hundred
    // packets' worth of stream came before the stall.
    EXPECT_GT(ProviderRawClient::body(first.data).size(), 188 * 100);
    const auto later = client.readFor(2000);
    // The second read on the same connection must find silence, yet neither a close nor a reset: a
    // player gets no signal that the stream has stopped.
    EXPECT_TRUE(later.data.isEmpty()) << "no bytes after the stall";
    EXPECT_FALSE(later.closed || later.reset);
}

TEST(ProviderFault, RunFaultsHitOnlyTheirTargetsAndCounts)
{
    // The + joins two targets for one fault. The channel list and the login are not among them and
    // must stay healthy.
    ProviderFixture provider({"--fault-status", "502", "--fault-on", "get_vod_streams+image"});
    START_PROVIDER(provider);
    EXPECT_EQ(provider.get(ProviderFixture::apiPath("get_vod_streams")).status, 502);
    EXPECT_EQ(provider.get(ProviderFixture::apiPath("get_live_streams")).status, 200);
    EXPECT_EQ(provider.get(ProviderFixture::apiPath()).status, 200);

    // Status 503, on logins only, for one request. A call to apiPath() without an action is the
    // login.
    ASSERT_TRUE(provider.setFaults("503@login*1"));
    EXPECT_EQ(provider.get(ProviderFixture::apiPath()).status, 503);
    EXPECT_EQ(provider.get(ProviderFixture::apiPath()).status, 200) << "a counted fault is spent";
    EXPECT_EQ(provider.get(ProviderFixture::apiPath("get_vod_streams")).status, 200) << "set replaces the run's faults";
}

TEST(ProviderFault, SkippedAndTimedFaultsMakeAnOutage)
{
    ProviderFixture provider;
    START_PROVIDER(provider);
    // The ~1 lets one login through, and the /1 ends the fault one second after its first hit. So
    // the first request passes, the second fails and starts that second, and the third has to
    // arrive before it is over.
    ASSERT_TRUE(provider.setFaults("503@login~1/1"));
    EXPECT_EQ(provider.get(ProviderFixture::apiPath()).status, 200) << "the first one passes";
    EXPECT_EQ(provider.get(ProviderFixture::apiPath()).status, 503);
    EXPECT_EQ(provider.get(ProviderFixture::apiPath()).status, 503);
    // 1100 ms is longer than the one-second outage, so the next login falls after its end.
    QThread::msleep(1100);
    EXPECT_EQ(provider.get(ProviderFixture::apiPath()).status, 200) << "over a second after it first hit";
}

} // namespace
