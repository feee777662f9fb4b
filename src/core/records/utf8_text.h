#pragma once

#include <QByteArray>
#include <QString>
#include <QUtf8StringView>

#include <string_view>

// A text the program only passes on, such as an image's or a stream's address, kept as
// UTF-8: half the bytes of a QString for the Latin letters addresses are made of, which
// counts in a catalogue of a few hundred thousand records.
class Utf8Text {
public:
    Utf8Text() = default;
    Utf8Text(const QString &text) : m_bytes(text.toUtf8()) // NOLINT: any text converts
    {
        m_bytes.squeeze(); // toUtf8 makes room for three bytes a letter
    }
    static Utf8Text fromUtf8(std::string_view bytes)
    {
        Utf8Text made;
        made.m_bytes = QByteArray(bytes.data(), qsizetype(bytes.size()));
        return made;
    }

    QString toString() const { return QString::fromUtf8(m_bytes); }
    const QByteArray &utf8() const { return m_bytes; }
    bool isEmpty() const { return m_bytes.isEmpty(); }

    friend bool operator==(const Utf8Text &, const Utf8Text &) = default;
    friend bool operator==(const Utf8Text &text, QUtf8StringView other)
    {
        return QUtf8StringView(text.m_bytes) == other;
    }

private:
    QByteArray m_bytes;
};
