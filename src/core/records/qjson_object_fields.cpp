/*
 * Reads fields of a Qt JSON object as JsonField values. Both field and kindOf go through lookup
 * and switch on the Qt type; their cases must agree, since callers may check the kind first and
 * fetch the value later.
 */
#include "records/qjson_object_fields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QVariant>

namespace {

// The length is passed along because a string_view need not end in a null character.
QJsonValue lookup(const QJsonObject &object, std::string_view key)
{
    // Keys are ASCII; no conversion to QString needed.
    return object.value(QLatin1String(key.data(), qsizetype(key.size())));
}

} // namespace

QJsonObjectFields::QJsonObjectFields(QJsonObject object) : m_object(std::move(object)) {}

JsonField QJsonObjectFields::field(std::string_view key) const
{
    const QJsonValue value = lookup(m_object, key);
    // Qt answers Undefined for a key that is not there, so a missing key and an explicit null look
    // the same to callers.
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return {};
    case QJsonValue::Bool:
        return JsonField::fromBool(value.toBool());
    case QJsonValue::String:
        return JsonField::fromString(value.toString());
    case QJsonValue::Double: {
        // The variant's type is the only place Qt tells its integers from its doubles.
        const QVariant v = value.toVariant();
        // For example 12 and 12.0 both arrive as LongLong and are flagged, while 1.5 goes on to
        // fromDouble.
        if (v.typeId() == QMetaType::LongLong) {
            JsonField f = JsonField::fromInteger(v.toLongLong());
            f.mayBeWholeDouble = true;
            return f;
        }
        return JsonField::fromDouble(value.toDouble());
    }
    case QJsonValue::Array: {
        JsonField f;
        f.kind = JsonField::Kind::Other;
        // An array or object is carried as its compact JSON text.
        f.text = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        return f;
    }
    case QJsonValue::Object: {
        JsonField f;
        f.kind = JsonField::Kind::Other;
        f.text = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        return f;
    }
    }
    return {};
}

// Tells the kind without copying a text or serialising an array or object.
JsonField::Kind QJsonObjectFields::kindOf(std::string_view key) const
{
    switch (lookup(m_object, key).type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return JsonField::Kind::Absent;
    case QJsonValue::Bool:
        return JsonField::Kind::Bool;
    case QJsonValue::String:
        return JsonField::Kind::String;
    // Only a number needs the full read, as its Qt type does not separate integers from doubles.
    case QJsonValue::Double:
        return field(key).kind;
    case QJsonValue::Array:
    case QJsonValue::Object:
        return JsonField::Kind::Other;
    }
    return JsonField::Kind::Absent;
}
