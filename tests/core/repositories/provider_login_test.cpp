/*
 * Checks how the provider's answer to a login is read: which answers count as a login at all, and
 * which expiry and clock offset come out of the good ones. A helper builds answers whose two
 * clocks lie exactly one hour apart, and a table pairs content types and bodies with the expected
 * expiry. Every accepted row must also give the same offset.
 */
#include "core/records/record_test_support.h" // PrintTo for QString
#include "repositories/provider_login.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

constexpr const char *kJson = "application/json; charset=utf-8";

// A login answer whose "time_now" reads as 2024-01-01 12:00:00 on this device and
// whose "timestamp_now" is one hour later than that.
QByteArray answer(const QByteArray &userInfo, const QByteArray &serverInfoRest, bool timestampAsText = false)
{
    // Taken as local time, as the reader takes "time_now", so the difference stays 3600 seconds in
    // whichever zone the test runs.
    const qint64 local = QDateTime(QDate(2024, 1, 1), QTime(12, 0)).toSecsSinceEpoch();
    QByteArray stamp = QByteArray::number(local + 3600);
    if (timestampAsText)
        stamp = '"' + stamp + '"';
    // The rest is spliced in right after the timestamp, so it must be empty or begin with a comma.
    return R"({"user_info":)" + userInfo + R"(,"server_info":{"time_now":"2024-01-01 12:00:00","timestamp_now":)"
           + stamp + serverInfoRest + "}}";
}

struct LoginCase {
    const char *name;
    const char *contentType;
    QByteArray body;
    const char *expireAt; // nullptr: the login fails
};

TEST(ProviderLogin, ReadsTheAnswer)
{
    // A null or absent expiry becomes the text "null", while an empty one stays empty; nullptr
    // alone marks a refused answer.
    const LoginCase cases[] = {
        {"text expiry", kJson, answer(R"({"exp_date":"1735689600"})", ""), "1735689600"},
        {"timestamp as text", "application/json", answer(R"({"exp_date":"1"})", "", true), "1"},
        {"null expiry", kJson, answer(R"({"exp_date":null})", ""), "null"},
        {"absent expiry", kJson, answer("{}", ""), "null"},
        {"empty expiry", kJson, answer(R"({"exp_date":""})", ""), ""},
        {"number expiry", kJson, answer(R"({"exp_date":1735689600})", ""), "1735689600"},
        {"declared as html", "text/html; charset=UTF-8", answer("{}", ""), nullptr},
        {"no content type", "", answer("{}", ""), nullptr},
        {"not JSON", kJson, "<?php echo $x;", nullptr},
        {"a JSON list", kJson, "[]", nullptr},
        {"wrong credentials", kJson, R"({"user_info":{"auth":0}})", nullptr},
        {"null user_info", kJson, answer("null", ""), nullptr},
        {"time_now of another pattern", kJson,
         R"({"user_info":{},"server_info":{"time_now":"2024-01-01T12:00:00","timestamp_now":1}})", nullptr},
        {"no time_now", kJson, R"({"user_info":{},"server_info":{"timestamp_now":1}})", nullptr},
        {"timestamp not a number", kJson,
         R"({"user_info":{},"server_info":{"time_now":"2024-01-01 12:00:00","timestamp_now":"soon"}})", nullptr},
    };
    for (const LoginCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ProviderLogin::read(c.contentType, c.body);
        if (!c.expireAt) {
            EXPECT_FALSE(read.has_value());
            continue;
        }
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->expireAt, QString::fromUtf8(c.expireAt));
        // Timestamp minus "time_now": the helper puts the first one hour later, hence plus 3600.
        EXPECT_EQ(read->timeOffset, 3600);
    }
}

} // namespace
