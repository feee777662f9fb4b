#pragma once

#include "records/json_fields.h"
#include "records/qjson_object_fields.h"
#include "records/record_type_error.h"
#include "records/simdjson_fields.h"

#include <QJsonDocument>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Calls fn with the same JSON object text read through Qt JSON and through simdjson,
// so every expectation holds for both readers.
template <class Fn> void forEachReader(std::string_view json, Fn fn)
{
    {
        SCOPED_TRACE("Qt JSON");
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json.data(), qsizetype(json.size())));
        ASSERT_TRUE(doc.isObject()) << json;
        const QJsonObjectFields fields(doc.object());
        fn(static_cast<const JsonFields &>(fields));
    }
    {
        SCOPED_TRACE("simdjson");
        simdjson::dom::parser parser;
        simdjson::dom::object object;
        ASSERT_EQ(parser.parse(json.data(), json.size()).get_object().get(object), simdjson::SUCCESS) << json;
        const SimdjsonFields fields(object);
        fn(static_cast<const JsonFields &>(fields));
    }
}

// One factory case: a JSON object, then either checks on the built record or the
// key the factory must name when it fails.
template <class Record> struct RecordCase {
    const char *name;
    const char *json;
    std::function<void(const Record &)> check = {};
    const char *failKey = nullptr;
};

template <class Record> void runRecordCases(const std::vector<RecordCase<Record>> &cases)
{
    for (const RecordCase<Record> &c : cases) {
        SCOPED_TRACE(c.name);
        forEachReader(c.json, [&](const JsonFields &map) {
            if (c.failKey) {
                try {
                    Record::fromJson(map);
                    ADD_FAILURE() << "factory accepted the map";
                } catch (const RecordTypeError &e) {
                    EXPECT_EQ(e.key(), c.failKey);
                }
            } else {
                const auto record = Record::fromJson(map);
                ASSERT_NE(record, nullptr);
                c.check(*record);
            }
        });
    }
}
