/*
 * Holds provider values as tagged fields and gives them one text form. The from functions set the
 * kind together with the one member that belongs to it, and textOf picks that member again by
 * kind. doubleText does the floating-point layout by hand, so that a whole double keeps its point
 * or exponent and stays distinct from an integer.
 */
#include "records/json_fields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

JsonField JsonField::fromString(QString value)
{
    JsonField f;
    f.kind = Kind::String;
    f.text = std::move(value);
    return f;
}

JsonField JsonField::fromInteger(qint64 value)
{
    JsonField f;
    f.kind = Kind::Integer;
    f.integer = value;
    return f;
}

JsonField JsonField::fromDouble(double value)
{
    JsonField f;
    f.kind = Kind::Double;
    f.number = value;
    return f;
}

JsonField JsonField::fromBool(bool value)
{
    JsonField f;
    f.kind = Kind::Bool;
    f.boolean = value;
    return f;
}

QString doubleText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");

    // Shortest digits and exponent, then laid out like ECMAScript's Number
    // toString with ".0" added to whole values below 1e21.
    char buf[40];
    // Without a precision argument to_chars writes the fewest digits that read back as the same
    // value; 40 bytes hold the longest of them, so the result's error code is not looked at.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view sci(buf, res.ptr - buf);
    const auto ePos = sci.find('e');
    std::string_view mantissa = sci.substr(0, ePos);
    // from_chars stops at the end of what to_chars wrote (atoi would read on).
    const char *exponentText = sci.data() + ePos + 1;
    if (*exponentText == '+')
        ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, sci.data() + sci.size(), exponent);

    QString out;
    out.reserve(32);
    if (!mantissa.empty() && mantissa.front() == '-') {
        out += QLatin1Char('-');
        mantissa.remove_prefix(1);
    }
    QByteArray digits;
    digits.reserve(20);
    for (char c : mantissa) {
        if (c != '.')
            digits += c;
    }
    const int k = int(digits.size());
    // 12.0 arrives as 1.2e+01: digits 12, k = 2, n = 2, and the first branch gives "12.0". For
    // 4.5, n is 1 and the point falls after the first digit.
    const int n = exponent + 1; // value = 0.digits * 10^n

    if (k <= n && n <= 21) {
        out += QLatin1String(digits);
        out += QString(n - k, QLatin1Char('0'));
        out += QLatin1String(".0");
    } else if (0 < n && n <= 21) {
        out += QLatin1String(digits.left(n));
        out += QLatin1Char('.');
        out += QLatin1String(digits.mid(n));
    } else if (-6 < n && n <= 0) {
        // 0.00012 has digits 12 and n = -3, so three zeros go between the point and the digits.
        // 1e-7 has n = -6 and takes the exponent form.
        out += QLatin1String("0.");
        out += QString(-n, QLatin1Char('0'));
        out += QLatin1String(digits);
    } else {
        out += QLatin1Char(digits.at(0));
        if (k > 1) {
            out += QLatin1Char('.');
            out += QLatin1String(digits.mid(1));
        }
        out += QLatin1Char('e');
        out += n - 1 >= 0 ? QLatin1Char('+') : QLatin1Char('-');
        out += QString::number(std::abs(n - 1));
    }
    return out;
}

QString textOf(const JsonField &field)
{
    switch (field.kind) {
    case JsonField::Kind::Absent:
        // Absent yields the word null, not an empty text; a caller that wants a default has to
        // test the kind first.
        return QStringLiteral("null");
    case JsonField::Kind::String:
    case JsonField::Kind::Other:
        return field.text;
    case JsonField::Kind::Integer:
        return QString::number(field.integer);
    case JsonField::Kind::Double:
        return doubleText(field.number);
    case JsonField::Kind::Bool:
        return field.boolean ? QStringLiteral("true") : QStringLiteral("false");
    }
    return QStringLiteral("null");
}

JsonFields::~JsonFields() = default;

JsonField::Kind JsonFields::kindOf(std::string_view key) const
{
    return field(key).kind;
}
