/*
 * Checks how playlist, notification and theme records are read from JSON: which fields have a
 * fallback, which numbers become text and which faults throw RecordTypeError. Each test builds
 * records from literal JSON and compares their fields, then feeds in bad input. For playlists and
 * notifications the bad input is a list, where one faulty element must fail the whole call instead
 * of being skipped.
 */
#include "core/records/record_test_support.h" // PrintTo for QString
#include "records/notification_model.h"
#include "records/playlist_model.h"
#include "records/record_type_error.h"
#include "records/theme_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

// The three records of the backend's account object.

namespace {

// Malformed text yields an empty object rather than an error, so a typo in a literal shows up as
// missing fields.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

TEST(PlayListModel, FromJson)
{
    const auto p =
        PlayListModel::fromJson(object(R"({"id":12,"name":"","url":"http://h/a.m3u","is_demo":true,"extra":1})"));
    EXPECT_EQ(p->id, QStringLiteral("12"));
    EXPECT_EQ(p->name, QStringLiteral("Unknown"));
    EXPECT_EQ(p->url, QStringLiteral("http://h/a.m3u"));
    EXPECT_FALSE(p->isProtected);
    EXPECT_TRUE(p->isDemo);
    const auto q = PlayListModel::fromJson(object(R"({"name":"Home","url":"u","is_protected":true})"));
    // An absent id becomes the text "null", not an empty string.
    EXPECT_EQ(q->id, QStringLiteral("null"));
    EXPECT_EQ(q->name, QStringLiteral("Home"));
    EXPECT_TRUE(q->isProtected);

    // A missing or non-text url fails the whole list.
    for (const char *json : {R"([{"id":1,"url":"u"},{"id":2}])", R"([{"id":1,"url":"u"},{"id":2,"url":5}])",
                             R"([{"id":1,"url":"u"},{"id":2,"url":null}])"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(PlayListModel::fromJsonList(QJsonDocument::fromJson(json).array()), RecordTypeError);
    }
}

TEST(NotificationModel, FromJson)
{
    const auto n = NotificationModel::fromJson(
        QJsonDocument::fromJson(R"({"_id":42,"type":"news","device_types":["Windows"],"created_at":"1700000000000"})")
            .object());
    EXPECT_EQ(n->id, QStringLiteral("42"));
    EXPECT_EQ(n->title, QStringLiteral("Unknown"));
    EXPECT_EQ(n->message, QString());
    EXPECT_EQ(n->deviceTypes, QStringList({"Windows"}));
    EXPECT_EQ(n->createdAt, QStringLiteral("1700000000000"));
    // Even an object without keys is accepted, since no field of a notification is required.
    EXPECT_EQ(NotificationModel::fromJson({})->id, QStringLiteral("null"));

    // One element that does not fit fails the whole list.
    for (const char *json : {R"([{"_id":"1"},{"_id":"2","device_types":"Windows"}])", R"([{"_id":"1"},{"title":3}])",
                             R"([{"_id":"1"},"x"])"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(NotificationModel::fromJsonList(QJsonDocument::fromJson(json).array()), RecordTypeError);
    }
}

TEST(ThemeModel, FromJson)
{
    const auto t = ThemeModel::fromJson(
        QJsonDocument::fromJson(R"({"theme_id":"blue","url":"http://x/blue.png","name":"Blue"})").object());
    EXPECT_EQ(t->id, QStringLiteral("blue"));
    EXPECT_EQ(t->imageUrl, QStringLiteral("http://x/blue.png"));
    EXPECT_EQ(t->modalColor, QString());
    // A theme is stricter than a playlist: an absent id throws, and so does the number 7, where a
    // playlist would turn it into text. The url is required in both.
    for (const char *json : {R"({"url":"u"})", R"({"theme_id":7,"url":"u"})", R"({"theme_id":"a"})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(ThemeModel::fromJson(QJsonDocument::fromJson(json).object()), RecordTypeError);
    }
}

} // namespace
