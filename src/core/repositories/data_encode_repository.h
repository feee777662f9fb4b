#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// Scrambles and unscrambles the backend's payloads.
//
// A scrambled text is the Base64 of the JSON text with a run of filler characters
// inserted at a split position, followed by two markers: the alphabet characters at
// the split position and at the filler length. App and backend share the alphabet
// (62 distinct ASCII letters and digits, in an order of our own).
//
// Thread contract: every method is const and keeps no state; an instance built with
// an explicit alphabet may be used from any thread. The default instance reads the
// alphabet from AppConfig at each call, so it follows AppConfig's UI-thread rule.
class DataEncodeRepository {
public:
    static constexpr int kAlphabetSize = 62;
    static constexpr int kMinSplit = 2;
    static constexpr int kMaxSplit = 43;
    static constexpr int kMaxFiller = 61;

    // Uses the SCRAMBLE_ALPHABET setting of the loaded .env, read when needed, so the
    // service can be built before the settings are loaded.
    DataEncodeRepository() = default;
    // For the backend and for tests. Throws std::runtime_error when alphabet is not valid.
    explicit DataEncodeRepository(const QString &alphabet);

    // Empty when alphabet is usable, else why not.
    static QString alphabetProblem(const QString &alphabet);

    // Scrambles with a random split position (2..43) and filler length (0..61). A text
    // too short for the drawn split gets a smaller one, so the result always decodes.
    // Throws std::runtime_error for an empty text or an unusable alphabet.
    QString customEncode(const QString &jsonText) const;
    // The same with a chosen split and filler length; throws std::runtime_error when
    // split is outside 2..43 or not shorter than the Base64, or filler is outside 0..61.
    QString scramble(const QString &jsonText, int split, int fillerLength) const;

    // The JSON value (any kind, not only objects and arrays), or nothing when the part
    // before the filler or the part after it is empty. Throws std::runtime_error for a
    // marker outside the alphabet, a position beyond the text, and invalid Base64 or JSON.
    std::optional<QJsonValue> customDecode(const QString &text) const;

    // count characters drawn uniformly from the alphabet; "" for count <= 0.
    QString randomString(int count) const;

private:
    QString alphabet() const;

    std::optional<QString> m_alphabet;
};
