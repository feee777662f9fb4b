/*
 * Turns JSON text into Base64 broken up by random filler, and reads it back. customEncode draws a
 * split and a filler length and passes them to scramble, which builds the text; customDecode gets
 * the same two numbers from the markers at the end and cuts the filler out. Both directions index
 * into the alphabet, so both need the same order of characters. Bad input ends in a
 * std::runtime_error thrown by fail, whose message says what was wrong.
 */
#include "repositories/data_encode_repository.h"

#include "runtime/app_config.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRandomGenerator>
#include <stdexcept>

namespace {

const QString kSettingKey = QStringLiteral("SCRAMBLE_ALPHABET");

// Being noreturn, it lets a caller use a value straight after the check that guards it, as
// alphabet() does with *value.
[[noreturn]] void fail(const QString &reason)
{
    throw std::runtime_error(reason.toStdString());
}

// Spelled out as ranges because QChar's own letter test also accepts letters of other scripts.
bool isAsciiAlphanumeric(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// Both callers pass a checked alphabet, so bounded gets 62 and the index stays in range. A
// negative count skips the loop, and qMax keeps it out of reserve.
QString fillFrom(const QString &alphabet, int count)
{
    QString out;
    out.reserve(qMax(count, 0));
    auto *random = QRandomGenerator::global();
    for (int i = 0; i < count; ++i)
        out += alphabet.at(int(random->bounded(quint32(alphabet.size()))));
    return out;
}

} // namespace

DataEncodeRepository::DataEncodeRepository(const QString &alphabet)
{
    const QString problem = alphabetProblem(alphabet);
    if (!problem.isEmpty())
        fail(QStringLiteral("scramble alphabet ") + problem);
    m_alphabet = alphabet;
}

// Distinct characters matter to customDecode: indexOf returns the first hit, so a repeated
// character would turn a marker into the wrong number.
QString DataEncodeRepository::alphabetProblem(const QString &alphabet)
{
    if (alphabet.size() != kAlphabetSize)
        return QStringLiteral("must hold %1 characters, not %2").arg(kAlphabetSize).arg(alphabet.size());
    for (qsizetype i = 0; i < alphabet.size(); ++i) {
        const QChar c = alphabet.at(i);
        if (!isAsciiAlphanumeric(c))
            return QStringLiteral("holds '%1', which is not an ASCII letter or digit").arg(c);
        // Searching to the right is enough, since a repeated pair is found from its first member.
        if (alphabet.indexOf(c, i + 1) >= 0)
            return QStringLiteral("holds '%1' more than once").arg(c);
    }
    return {};
}

// An alphabet given to the constructor was checked there and wins. Otherwise the setting is looked
// up and checked again on each call; nothing is kept.
QString DataEncodeRepository::alphabet() const
{
    if (m_alphabet)
        return *m_alphabet;
    const AppConfig &config = AppConfig::instance();
    if (!config.hasEnv())
        fail(kSettingKey + QStringLiteral(" is not available: the .env settings are not loaded"));
    const std::optional<QString> value = config.env().value(kSettingKey);
    if (!value)
        fail(kSettingKey + QStringLiteral(" is missing from the .env settings"));
    const QString problem = alphabetProblem(*value);
    if (!problem.isEmpty())
        fail(kSettingKey + u' ' + problem);
    return *value;
}

QString DataEncodeRepository::customEncode(const QString &jsonText) const
{
    // Base64 takes 4 characters for each started group of 3 bytes. The text "{}" has 2 bytes, so
    // (2 + 2) / 3 * 4 = 4, maxSplit becomes 3 and the split is 2 or 3.
    const qsizetype base64Size = (jsonText.toUtf8().size() + 2) / 3 * 4;
    // The part after the split must not be empty, or the other end reads nothing.
    const int maxSplit = int(qMin<qsizetype>(kMaxSplit, base64Size - 1));
    // Reached by an empty text, where maxSplit is -1; a single byte already gives 4 characters.
    if (maxSplit < kMinSplit)
        fail(QStringLiteral("nothing to scramble"));
    auto *random = QRandomGenerator::global();
    // bounded leaves out its upper end, hence the + 1 here and for the filler.
    const int split = random->bounded(kMinSplit, maxSplit + 1);
    const int filler = random->bounded(0, kMaxFiller + 1);
    return scramble(jsonText, split, filler);
}

QString DataEncodeRepository::scramble(const QString &jsonText, int split, int fillerLength) const
{
    const QString chars = alphabet();
    const QString base64 = QString::fromLatin1(jsonText.toUtf8().toBase64());
    if (split < kMinSplit || split > kMaxSplit || split >= base64.size())
        fail(QStringLiteral("split position %1 does not fit a Base64 text of %2").arg(split).arg(base64.size()));
    if (fillerLength < 0 || fillerLength > kMaxFiller)
        fail(QStringLiteral("filler length %1 is outside 0..%2").arg(fillerLength).arg(kMaxFiller));
    // For "{}" with split 2 and filler 3, the Base64 "e30=" becomes "e3", three filler characters,
    // "0=", and the alphabet characters at 2 and 3.
    return base64.left(split) + fillFrom(chars, fillerLength) + base64.mid(split) + chars.at(split)
           + chars.at(fillerLength);
}

std::optional<QJsonValue> DataEncodeRepository::customDecode(const QString &text) const
{
    const QString chars = alphabet();
    if (text.size() < 2)
        fail(QStringLiteral("a scrambled text ends in two markers; got %1 characters").arg(text.size()));
    const qsizetype split = chars.indexOf(text.at(text.size() - 2));
    const qsizetype filler = chars.indexOf(text.at(text.size() - 1));
    if (split < 0 || filler < 0)
        fail(QStringLiteral("a marker is not in the scramble alphabet"));
    const QStringView body = QStringView(text).chopped(2);
    // Equality passes: the tail is then empty and the answer is nothing, not an error.
    if (split + filler > body.size())
        fail(QStringLiteral("the markers point beyond the text"));
    const QStringView head = body.left(split);
    // In the example of scramble the body has 7 characters; the tail starts at 2 + 3 = 5 and is
    // "0=".
    const QStringView tail = body.mid(split + filler);
    if (head.isEmpty() || tail.isEmpty())
        return std::nullopt;

    // Latin-1 turns anything outside ASCII into bytes that strict Base64 refuses.
    const auto decoded =
        QByteArray::fromBase64Encoding(head.toLatin1() + tail.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        fail(QStringLiteral("the payload is not valid Base64"));

    // Qt reads only objects and arrays at the top; a one-element array takes any value
    // and refuses trailing text, since a second element or a stray bracket breaks it.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson('[' + *decoded + ']', &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        fail(QStringLiteral("the payload is not one JSON value"));
    return document.array().first();
}

QString DataEncodeRepository::randomString(int count) const
{
    return fillFrom(alphabet(), count);
}
