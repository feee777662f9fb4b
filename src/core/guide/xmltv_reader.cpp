/*
 * Reads an XMLTV guide chunk by chunk, plain or gzip, and collects its channels and programmes.
 * feed puts text into m_pending, inflated first when packed; scan takes whole tokens off its front
 * through markup, and a token cut short stays for the next chunk. startElement and endElement
 * build the current record, steered by m_depth, m_element and m_capture. The caller empties the
 * finished records with the take methods between feeds and calls finish after the last one; once
 * m_error is set, reading does not resume.
 */
#include "guide/xmltv_reader.h"

#include "guide/gzip_inflater.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date.
qint64 daysFromEpoch(qint64 year, unsigned month, unsigned day)
{
    // January and February count as months of the year before, so a leap day falls at the year's
    // end. For 1970-01-01 the year becomes 1969: era 4, year 369 of the era, day 306 of the year,
    // day 135080 of the era, and 4 * 146097 + 135080 - 719468 = 0.
    year -= month <= 2;
    // Division rounds toward zero, so a negative year is shifted first: January of year 0 becomes
    // year -1, which belongs to era -1 as its year 399.
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = unsigned(year - era * 400);
    // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
    // for May.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + qint64(dayOfEra) - 719468;
}

bool validDate(int year, int month, int day)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The bool adds one day to February: the 29th passes in 2000 and 2024 but not in 1900.
    return day <= kDays[month - 1] + (month == 2 && leap);
}

// The caller makes sure the range lies inside text. ok is only ever cleared, so one flag can
// gather the outcome of several calls.
int digits(QByteArrayView text, qsizetype from, qsizetype count, bool *ok)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            *ok = false;
            return 0;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The result is a view into the caller's bytes, so it lasts only as long as they do.
QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isSpace(text.back()))
        text.chop(1);
    return text;
}

// The raw value of attribute name in a tag's attribute text; empty when absent.
QByteArrayView attribute(QByteArrayView attributes, QByteArrayView name)
{
    // Walks the name and value pairs in order, so a name that appears inside another attribute's
    // value is not taken for the attribute. The first pair without a quoted value ends the search
    // with an empty result.
    const char *p = attributes.data();
    const char *const end = p + attributes.size();
    while (p < end) {
        while (p < end && isSpace(*p))
            ++p;
        const char *const key = p;
        while (p < end && *p != '=' && !isSpace(*p))
            ++p;
        const QByteArrayView found(key, p - key);
        while (p < end && (isSpace(*p) || *p == '='))
            ++p;
        if (p == end || (*p != '"' && *p != '\''))
            return {};
        const char *const value = p + 1;
        // Only the kind of quote that opened the value closes it, so the other kind may stand
        // inside.
        const char *const close = static_cast<const char *>(std::memchr(value, *p, end - value));
        if (!close)
            return {};
        if (found == name)
            return QByteArrayView(value, close - value);
        p = close + 1;
    }
    return {};
}

// Writes c as UTF-8, one to four bytes: U+00E9 becomes C3 A9. The caller passes only what entity()
// accepted, so c is at most 0x10FFFF and no surrogate.
void appendCodePoint(QByteArray &out, char32_t c)
{
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

// "amp", "#233", "#xE9": the character it names, or 0 for a name we do not know.
char32_t entity(QByteArrayView name)
{
    if (name == "amp")
        return '&';
    if (name == "lt")
        return '<';
    if (name == "gt")
        return '>';
    if (name == "quot")
        return '"';
    if (name == "apos")
        return '\'';
    if (name.size() < 2 || name[0] != '#')
        return 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    bool ok = false;
    // "#233" is read from its second character in base 10 and "#xE9" from its third in base 16;
    // both give 233. A bare "#x" leaves nothing to convert and clears ok.
    const qulonglong value = name.sliced(hex ? 2 : 1).toULongLong(&ok, hex ? 16 : 10);
    // Zero is refused because it stands for an unknown name here, and surrogates because UTF-8 has
    // no form for them.
    if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return char32_t(value);
}

// Appends text with its entities decoded; an unknown or unfinished one stays as written.
void appendDecoded(QByteArray &out, QByteArrayView raw)
{
    const char *p = raw.data();
    const char *const end = p + raw.size();
    while (p < end) {
        const char *const amp = static_cast<const char *>(std::memchr(p, '&', end - p));
        if (!amp) {
            out.append(p, end - p);
            return;
        }
        out.append(p, amp - p);
        // The semicolon is looked for only within 12 bytes of the ampersand, so a stray one does
        // not cause a search through the whole text. The longest plain form, "&#x10FFFF;", takes
        // 10.
        const qsizetype room = std::min<qsizetype>(end - amp, 12);
        const char *const semicolon = static_cast<const char *>(std::memchr(amp, ';', room));
        const char32_t c = semicolon ? entity(QByteArrayView(amp + 1, semicolon - amp - 1)) : 0;
        if (c == 0) {
            // Only the ampersand is passed, and reading goes on right behind it, so "&foo &amp;"
            // becomes "&foo &".
            out.append('&');
            p = amp + 1;
            continue;
        }
        // The decoded character goes straight to out and is not read again: "&amp;lt;" becomes
        // "&lt;" and not "<".
        appendCodePoint(out, c);
        p = semicolon + 1;
    }
}

// Where needle starts in [from, end), or nullptr.
const char *find(const char *from, const char *end, std::string_view needle)
{
    const std::string_view hay(from, end - from);
    const size_t at = hay.find(needle);
    return at == std::string_view::npos ? nullptr : from + at;
}

// True when the bytes [at, end) are a start of prefix too short to tell.
bool mayStillBe(const char *at, const char *end, std::string_view prefix)
{
    // "<!-" may still become "<!--", while "<!D" cannot. With the full length there the answer is
    // false, and the caller compares for itself.
    const size_t have = size_t(end - at);
    return have < prefix.size() && prefix.substr(0, have) == std::string_view(at, have);
}

} // namespace

XmltvReader::XmltvReader() = default;
XmltvReader::~XmltvReader() = default;

std::optional<qint64> XmltvReader::parseTime(QStringView text)
{
    return parseTime(QByteArrayView(text.toLatin1()));
}

std::optional<qint64> XmltvReader::parseTime(QByteArrayView text)
{
    // Takes at least 12 digits, year to minute, and reads seconds only when there are 14.
    // "20240101120000 +0200" is 1704110400 by its own clock, less 7200 for the zone: 1704103200.
    text = trimmed(text);
    qsizetype digitsEnd = 0;
    while (digitsEnd < text.size() && text[digitsEnd] >= '0' && text[digitsEnd] <= '9')
        ++digitsEnd;
    if (digitsEnd < 12)
        return std::nullopt;
    bool ok = true;
    const int year = digits(text, 0, 4, &ok);
    const int month = digits(text, 4, 2, &ok);
    const int day = digits(text, 6, 2, &ok);
    const int hour = digits(text, 8, 2, &ok);
    const int minute = digits(text, 10, 2, &ok);
    const int second = digitsEnd >= 14 ? digits(text, 12, 2, &ok) : 0;
    // A second of 60 is let through for leap seconds and comes out as the first second of the next
    // minute.
    if (!ok || !validDate(year, month, day) || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    qint64 seconds = daysFromEpoch(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    const QByteArrayView zone = trimmed(text.sliced(digitsEnd));
    // Only a sign with four digits shifts the time; with no zone, or a name such as "UTC", it is
    // taken as UTC.
    if (zone.size() == 5 && (zone[0] == '+' || zone[0] == '-')) {
        const int hours = digits(zone, 1, 2, &ok);
        const int minutes = digits(zone, 3, 2, &ok);
        if (!ok)
            return std::nullopt;
        const qint64 offset = hours * 3600 + minutes * 60;
        // A zone ahead of UTC has the later clock, so its offset is taken away.
        seconds += zone[0] == '+' ? -offset : offset;
    }
    return seconds;
}

bool XmltvReader::feed(QByteArrayView bytes)
{
    // After an error the answer stays false. After the document's end it stays true, and further
    // bytes are ignored.
    if (!m_error.isEmpty() || m_complete)
        return m_error.isEmpty();
    // Counted as fed, so for a gzip guide this is the packed size.
    m_bytesRead += bytes.size();
    if (m_gzip)
        return inflateAndScan(bytes);
    m_pending.append(bytes);
    if (!m_started) {
        // Plain or gzip, told by the first two bytes: a first byte alone waits for the next.
        if (m_pending.size() < 2)
            return true;
        m_started = true;
        if (GzipInflater::looksLikeGzip(m_pending)) {
            m_gzip = std::make_unique<GzipInflater>();
            // m_pending has to be empty before inflating, since the text is appended to it. The
            // packed bytes moved out of it live until the call returns.
            return inflateAndScan(std::exchange(m_pending, {}));
        }
    }
    return scanPending();
}

bool XmltvReader::inflateAndScan(QByteArrayView bytes)
{
    // A packed megabyte is several of text: inflated a slice at a time, so the text
    // waiting to be read stays small.
    constexpr qsizetype kSlice = 64 * 1024;
    for (qsizetype at = 0; at < bytes.size(); at += kSlice) {
        const bool inflated = m_gzip->inflate(bytes.sliced(at, std::min(kSlice, bytes.size() - at)), m_pending);
        // What came before damaged data is read first: the document may end there, as it
        // would have had the damage arrived in a later chunk.
        if (!scanPending() || m_complete)
            return m_error.isEmpty();
        if (!inflated) {
            m_error = m_gzip->error();
            return false;
        }
    }
    return true;
}

bool XmltvReader::scanPending()
{
    // scan only reports how much it used. The line breaks in that part are counted before it is
    // removed, so m_line always belongs to the start of m_pending, as fail() needs.
    const qsizetype took = scan();
    if (!m_error.isEmpty())
        return false;
    m_line += std::count(m_pending.cbegin(), m_pending.cbegin() + took, '\n');
    m_pending.remove(0, took);
    return true;
}

bool XmltvReader::finish()
{
    // An error found earlier is kept. Otherwise the message tells a gzip stream that was cut off
    // from a document that was.
    if (m_error.isEmpty() && !m_complete) {
        if (m_gzip && !m_gzip->complete())
            m_error = QStringLiteral("the guide ends before its gzip stream does");
        else
            m_error = QStringLiteral("the guide ends before its document does");
    }
    return m_complete;
}

bool XmltvReader::fail(const char *at, const QString &what)
{
    // at must point into m_pending: the lines already removed are in m_line, and the rest are
    // counted up to at.
    const qint64 line = m_line + std::count(m_pending.constData(), at, '\n');
    m_error = QStringLiteral("the guide is not well-formed XML at line %1: %2").arg(line).arg(what);
    return false;
}

// Token by token; a token cut by the chunk's end waits in m_pending for the next chunk,
// with the element being read kept in the members.
qsizetype XmltvReader::scan()
{
    // These pointers hold because m_pending does not change until scan returns; scanPending
    // shortens it afterwards.
    const char *const begin = m_pending.constData();
    const char *const end = begin + m_pending.size();
    const char *p = begin;
    while (p < end && !m_complete) {
        if (*p != '<') {
            const char *const lt = static_cast<const char *>(std::memchr(p, '<', end - p));
            if (!lt) {
                // A text being kept waits whole, so an entity is never cut; others are passed.
                if (m_capture == Capture::None)
                    p = end;
                // p stays at the start of a kept text, so the next scan reads that text again from
                // there, with more behind it.
                break;
            }
            if (m_capture != Capture::None)
                appendText(m_text, QByteArrayView(p, lt - p), false);
            p = lt;
            continue;
        }
        const qsizetype took = markup(p, end);
        // Zero means the token is not whole yet, a negative number that it is wrong. Both end the
        // scan, and scanPending tells them apart by m_error.
        if (took <= 0)
            break;
        p += took;
    }
    return p - begin;
}

qsizetype XmltvReader::markup(const char *at, const char *end)
{
    // The second byte decides the kind of token, so a lone '<' waits.
    if (end - at < 2)
        return 0;
    if (at[1] == '/')
        return endTag(at, end);
    if (at[1] == '?') {
        const char *const close = find(at + 2, end, "?>");
        if (!close)
            return 0;
        // Only read before the root element opens, since the encoding has to be known before the
        // first text is kept.
        if (m_depth == 0)
            declaration(QByteArrayView(at + 2, close - at - 2));
        return close + 2 - at;
    }
    if (at[1] != '!')
        return startTag(at, end);
    // Without this wait, a chunk ending in "<!-" would be taken for a document type below.
    if (mayStillBe(at, end, "<!--") || mayStillBe(at, end, "<![CDATA["))
        return 0;
    if (std::string_view(at, 4) == "<!--") {
        // The search starts behind the opening dashes, so these cannot serve as the closing ones.
        const char *const close = find(at + 4, end, "-->");
        return close ? close + 3 - at : 0;
    }
    if (end - at >= 9 && std::string_view(at, 9) == "<![CDATA[") {
        const char *const close = find(at + 9, end, "]]>");
        if (!close)
            return 0;
        // Passed as CDATA, so "&amp;" inside it stays five characters.
        if (m_capture != Capture::None)
            appendText(m_text, QByteArrayView(at + 9, close - at - 9), true);
        return close + 3 - at;
    }
    // A document type, with an internal subset in brackets: skipped.
    int brackets = 0;
    // A '>' inside the brackets ends a declaration of the subset, not the whole: in "<!DOCTYPE tv
    // [<!ELEMENT tv ANY>]>" only the last one counts.
    for (const char *p = at + 2; p < end; ++p) {
        if (*p == '[')
            ++brackets;
        else if (*p == ']')
            --brackets;
        else if (*p == '>' && brackets <= 0)
            return p + 1 - at;
    }
    return 0;
}

qsizetype XmltvReader::startTag(const char *at, const char *end)
{
    // The closing '>' outside quoted values.
    const char *p = at + 1;
    // Quoted values are jumped over whole, so the tag in <a b="1>0"> ends at its last character.
    // An open quote or a missing '>' waits for more input.
    while (p < end && *p != '>') {
        if (*p == '"' || *p == '\'') {
            const char *const close = static_cast<const char *>(std::memchr(p + 1, *p, end - p - 1));
            if (!close)
                return 0;
            p = close;
        }
        ++p;
    }
    if (p == end)
        return 0;
    // For "<a/>" the slash is left out of the inside, so the name is "a" and not "a/".
    const bool empty = p[-1] == '/' && p - 1 > at + 1;
    const char *const inside = empty ? p - 1 : p;
    const char *nameEnd = at + 1;
    while (nameEnd < inside && !isSpace(*nameEnd))
        ++nameEnd;
    if (nameEnd == at + 1) {
        fail(at, QStringLiteral("a tag without a name"));
        return -1;
    }
    // Both views point into m_pending; startElement copies what has to outlast this scan.
    startElement(QByteArrayView(at + 1, nameEnd - at - 1), QByteArrayView(nameEnd, inside - nameEnd));
    if (empty)
        endElement();
    return p + 1 - at;
}

qsizetype XmltvReader::endTag(const char *at, const char *end)
{
    const char *const close = static_cast<const char *>(std::memchr(at + 2, '>', end - at - 2));
    if (!close)
        return 0;
    // White space before the '>' is allowed, so "</title >" closes a title.
    const QByteArrayView name = trimmed(QByteArrayView(at + 2, close - at - 2));
    if (m_depth == 0) {
        fail(at, QStringLiteral("</%1> closes no element").arg(QString::fromUtf8(name)));
        return -1;
    }
    const std::string &open = m_open[size_t(m_depth - 1)];
    if (name != QByteArrayView(open.data(), qsizetype(open.size()))) {
        fail(at, QStringLiteral("expected </%1>, found </%2>")
                     .arg(QString::fromUtf8(open.data(), qsizetype(open.size())), QString::fromUtf8(name)));
        return -1;
    }
    endElement();
    // The root has closed. This ends the loop in scan, and finish() reports success.
    if (m_depth == 0)
        m_complete = true;
    return close + 1 - at;
}

void XmltvReader::declaration(QByteArrayView body)
{
    if (!body.startsWith("xml"))
        return;
    const QByteArray encoding = attribute(body.sliced(3), "encoding").toByteArray().toLower();
    // No decoder is set for UTF-8 and its subset ASCII, so their bytes are kept as they come.
    if (encoding.isEmpty() || encoding == "utf-8" || encoding == "utf8" || encoding == "us-ascii")
        return;
    // Stateless, since each text is handed over whole and nothing may carry over from one to the
    // next. An encoding Qt does not know sets no decoder, and the bytes are then kept as they are.
    auto decoder = std::make_unique<QStringDecoder>(encoding.constData(), QStringDecoder::Flag::Stateless);
    if (decoder->isValid())
        m_decoder = std::move(decoder);
}

void XmltvReader::appendText(QByteArray &out, QByteArrayView raw, bool cdata) const
{
    // A guide in another encoding goes to UTF-8 first; entities are ASCII in either.
    const QByteArray converted = m_decoder ? QString(m_decoder->decode(raw)).toUtf8() : QByteArray();
    // raw now views converted, which is declared outside the branch so that it lives until the
    // append below.
    if (m_decoder)
        raw = converted;
    if (cdata)
        out.append(raw);
    else
        appendDecoded(out, raw);
}

void XmltvReader::startElement(QByteArrayView name, QByteArrayView attributes)
{
    // m_open grows to the deepest level seen and its strings are reused; m_depth alone says how
    // many of them are open.
    if (size_t(m_depth) == m_open.size())
        m_open.emplace_back();
    m_open[size_t(m_depth)].assign(name.data(), size_t(name.size()));
    ++m_depth;
    const auto decoded = [this](QByteArrayView raw) {
        QByteArray out;
        appendText(out, raw, false);
        return out;
    };
    if (m_element == Element::None) {
        // The root is at depth 1, its children at 2. Other children, and whatever lies inside
        // them, leave m_element at None and are passed over.
        if (m_depth != 2) // the guide's own children
            return;
        if (name == "programme") {
            m_element = Element::Programme;
            m_programme = XmltvProgramme{};
            m_programme.channel = decoded(attribute(attributes, "channel"));
            // Kept apart from the programme because a start that cannot be read drops the whole
            // programme in endElement, while a stop that cannot be read only becomes 0.
            m_programmeStart = parseTime(attribute(attributes, "start"));
            m_programme.stop = parseTime(attribute(attributes, "stop")).value_or(0);
        } else if (name == "channel") {
            m_element = Element::Channel;
            m_channel = XmltvChannel{};
            m_channel.id = decoded(attribute(attributes, "id"));
        }
        return;
    }
    // Children of the programme or channel: the first title and description, every name.
    if (m_capture != Capture::None || m_depth != 3)
        return;
    // Tested by the text and not by a flag, so an empty first title leaves room for a later one.
    if (m_element == Element::Programme && name == "title" && m_programme.title.isEmpty())
        m_capture = Capture::Title;
    else if (m_element == Element::Programme && name == "desc" && m_programme.description.isEmpty())
        m_capture = Capture::Description;
    else if (m_element == Element::Channel && name == "display-name")
        m_capture = Capture::Name;
    m_text.clear();
}

void XmltvReader::endElement()
{
    // Only the captured child itself, at depth 3, ends the capture. Text of elements nested in it
    // joins in: "<title>A <b>B</b></title>" gives "A B".
    if (m_capture != Capture::None && m_depth == 3) {
        switch (m_capture) {
        case Capture::Title:
            m_programme.title = std::exchange(m_text, {});
            break;
        case Capture::Description:
            m_programme.description = std::exchange(m_text, {});
            break;
        case Capture::Name:
            m_channel.names.append(std::exchange(m_text, {}));
            break;
        case Capture::None:
            break;
        }
        m_capture = Capture::None;
    } else if (m_element != Element::None && m_depth == 2) {
        if (m_element == Element::Channel) {
            m_channels.append(std::move(m_channel));
        } else if (m_programmeStart) {
            m_programme.start = *m_programmeStart;
            m_programmes.append(std::move(m_programme));
        }
        m_element = Element::None;
    }
    // Lowered last, because the tests above need the depth of the element being closed.
    --m_depth;
}

QList<XmltvChannel> XmltvReader::takeChannels()
{
    // Leaves an empty list behind, so each channel is handed over once. A record still being read
    // is in m_channel and not in this list.
    return std::exchange(m_channels, {});
}

QList<XmltvProgramme> XmltvReader::takeProgrammes()
{
    // Taken between feeds, this keeps the programmes held here to about what one chunk brings.
    return std::exchange(m_programmes, {});
}
