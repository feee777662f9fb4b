#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GzipInflater;
class QStringDecoder;

// Texts are UTF-8, as the store keeps them: a guide's text goes from the wire to the
// store without a round trip through UTF-16.
struct XmltvChannel {
    QByteArray id;
    QList<QByteArray> names; // every display-name, in order
};

struct XmltvProgramme {
    QByteArray channel;
    qint64 start = 0; // epoch seconds
    qint64 stop = 0;  // 0 when the guide gives none
    QByteArray title;
    QByteArray description;
};

// Reads an XMLTV guide as its bytes arrive, plain or gzip (told by its first
// bytes), without ever holding the whole document: the caller feeds chunks and
// takes the channels and programmes read so far in batches. Pure: no I/O, one
// thread at a time.
//
// Its own scanner rather than a general XML reader: a guide is hundreds of
// megabytes of a few element kinds, and finding the next '<' with memchr is most of
// the work. It checks what a guide needs checked (tags nest and close, the document
// ends) and decodes the predefined and numeric entities; a DTD is skipped.
class XmltvReader {
public:
    XmltvReader();
    ~XmltvReader();

    // False once the input is known to be broken (see error()); what was read stays.
    bool feed(QByteArrayView bytes);
    // The input ended: true when the document ended too.
    bool finish();
    bool complete() const { return m_complete; }
    QString error() const { return m_error; }
    qint64 bytesRead() const { return m_bytesRead; }

    QList<XmltvChannel> takeChannels();
    QList<XmltvProgramme> takeProgrammes();
    qsizetype pendingProgrammes() const { return m_programmes.size(); }

    // "20260822063000 +0300" (seconds and the offset optional; no offset is UTC).
    static std::optional<qint64> parseTime(QStringView text);
    static std::optional<qint64> parseTime(QByteArrayView text);

private:
    enum class Element { None, Channel, Programme };
    enum class Capture { None, Title, Description, Name };

    // Inflates packed bytes and reads what they give; false on an error.
    bool inflateAndScan(QByteArrayView packed);
    // Reads the complete tokens at the front of m_pending and drops them; false on an error.
    bool scanPending();
    // Reads the complete tokens at the front of m_pending; returns how many bytes they took.
    qsizetype scan();
    // Each returns the bytes the token took, 0 when it is not complete yet, -1 on an error.
    qsizetype markup(const char *at, const char *end);
    qsizetype startTag(const char *at, const char *end);
    qsizetype endTag(const char *at, const char *end);
    void declaration(QByteArrayView body);
    void startElement(QByteArrayView name, QByteArrayView attributes);
    void endElement();
    bool fail(const char *at, const QString &what);
    // Appends raw text of the guide as UTF-8, its entities decoded unless it is CDATA.
    void appendText(QByteArray &out, QByteArrayView raw, bool cdata) const;

    std::unique_ptr<GzipInflater> m_gzip;
    std::unique_ptr<QStringDecoder> m_decoder; // for a guide that declares another encoding
    bool m_started = false;
    bool m_complete = false;
    qint64 m_bytesRead = 0;
    qint64 m_line = 1; // of the first byte in m_pending
    QString m_error;
    QByteArray m_pending; // bytes not read yet: the start of a token cut by a chunk's end
    QList<XmltvChannel> m_channels;
    QList<XmltvProgramme> m_programmes;
    // Names of the open elements; the strings keep their room as elements come and go.
    std::vector<std::string> m_open;
    qsizetype m_depth = 0;
    // The element being read, across chunks.
    Element m_element = Element::None;
    Capture m_capture = Capture::None;
    QByteArray m_text;
    XmltvChannel m_channel;
    XmltvProgramme m_programme;
    std::optional<qint64> m_programmeStart;
};
