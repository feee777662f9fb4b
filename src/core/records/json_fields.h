#pragma once

#include <QString>
#include <QtGlobal>
#include <string_view>

// One value looked up in a provider map, already reduced to what the record
// factories care about. A JSON null is reported as Absent so that defaults apply.
struct JsonField {
    enum class Kind { Absent, String, Integer, Double, Bool, Other };

    Kind kind = Kind::Absent;
    QString text;         // String: the text; Other: compact JSON of the object or array
    qint64 integer = 0;   // Integer
    double number = 0.0;  // Double
    bool boolean = false; // Bool
    // Integer read from a source that folds whole doubles into integers (Qt JSON
    // stores 12.0 as 12), so it may have been written as a floating-point number.
    bool mayBeWholeDouble = false;

    bool isAbsent() const { return kind == Kind::Absent; }

    static JsonField fromString(QString value);
    static JsonField fromInteger(qint64 value);
    static JsonField fromDouble(double value);
    static JsonField fromBool(bool value);
};

// The text form of a value as the provider's data is compared and shown:
// 12 -> "12", 12.0 -> "12.0", 4.5 -> "4.5", true -> "true", absent -> "null".
QString textOf(const JsonField &field);

// Shortest round-trip form of a double, always with a decimal point or an
// exponent (12.0, 4.5, 1e+21, 1e-7), so a whole double never reads as an integer.
QString doubleText(double value);

// Read-only access to one flat map of provider data, whatever parsed it.
// Implementations are cheap views; a record factory asks for a dozen keys.
class JsonFields {
public:
    virtual ~JsonFields();

    virtual JsonField field(std::string_view key) const = 0;
    // Only the kind, for type checks of values that are not kept. Override when
    // converting the value is costly.
    virtual JsonField::Kind kindOf(std::string_view key) const;
};
