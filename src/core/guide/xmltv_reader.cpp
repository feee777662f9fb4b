#include "guide/xmltv_reader.h"

#include "guide/gzip_inflater.h"

#include <QDate>

namespace {

// Days from 1970-01-01 to the date (proleptic Gregorian), without QDateTime's zone work.
qint64 daysFromEpoch(int year, int month, int day)
{
    return QDate(year, month, day).toJulianDay() - QDate(1970, 1, 1).toJulianDay();
}

int digits(QStringView text, qsizetype from, qsizetype count, bool *ok)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9') {
            *ok = false;
            return 0;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

XmltvReader::XmltvReader() = default;
XmltvReader::~XmltvReader() = default;

std::optional<qint64> XmltvReader::parseTime(QStringView text)
{
    text = text.trimmed();
    qsizetype digitsEnd = 0;
    while (digitsEnd < text.size() && text[digitsEnd].isDigit())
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
    if (!ok || !QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    qint64 seconds = daysFromEpoch(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    const QStringView zone = text.mid(digitsEnd).trimmed();
    if (zone.size() == 5 && (zone[0] == u'+' || zone[0] == u'-')) {
        const int hours = digits(zone, 1, 2, &ok);
        const int minutes = digits(zone, 3, 2, &ok);
        if (!ok)
            return std::nullopt;
        const qint64 offset = hours * 3600 + minutes * 60;
        seconds += zone[0] == u'+' ? -offset : offset;
    }
    return seconds;
}

bool XmltvReader::feed(QByteArrayView bytes)
{
    if (!m_error.isEmpty() || m_complete)
        return m_error.isEmpty();
    m_bytesRead += bytes.size();
    if (!m_started) {
        m_started = true;
        if (GzipInflater::looksLikeGzip(bytes))
            m_gzip = std::make_unique<GzipInflater>();
    }
    if (m_gzip) {
        m_inflated.clear();
        if (!m_gzip->inflate(bytes, m_inflated)) {
            m_error = m_gzip->error();
            return false;
        }
        m_xml.addData(m_inflated);
    } else {
        m_xml.addData(QByteArray(bytes.data(), bytes.size()));
    }
    read();
    return m_error.isEmpty();
}

bool XmltvReader::finish()
{
    if (m_error.isEmpty() && !m_complete) {
        if (m_gzip && !m_gzip->complete())
            m_error = QStringLiteral("the guide ends before its gzip stream does");
        else
            m_error = QStringLiteral("the guide ends before its document does");
    }
    return m_complete;
}

// Token by token, with the element being read kept between calls: a chunk may end
// anywhere, even inside a title, and the next chunk carries on from there.
void XmltvReader::read()
{
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement:
            startElement();
            break;
        case QXmlStreamReader::Characters:
            if (m_capture != Capture::None)
                m_text += m_xml.text();
            break;
        case QXmlStreamReader::EndElement:
            endElement();
            break;
        case QXmlStreamReader::EndDocument:
            m_complete = true;
            return;
        default:
            break;
        }
    }
    if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return; // more bytes to come
    if (m_xml.hasError())
        m_error = QStringLiteral("the guide is not well-formed XML at line %1: %2")
                      .arg(m_xml.lineNumber())
                      .arg(m_xml.errorString());
}

void XmltvReader::startElement()
{
    ++m_depth;
    const QStringView name = m_xml.name();
    if (m_element == Element::None) {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        if (name == u"programme") {
            m_element = Element::Programme;
            m_programme = XmltvProgramme{};
            m_programme.channel = attributes.value(QLatin1StringView("channel")).toString();
            m_programmeStart = parseTime(attributes.value(QLatin1StringView("start")));
            m_programme.stop = parseTime(attributes.value(QLatin1StringView("stop"))).value_or(0);
        } else if (name == u"channel") {
            m_element = Element::Channel;
            m_channel = XmltvChannel{};
            m_channel.id = attributes.value(QLatin1StringView("id")).toString();
        } else {
            return;
        }
        m_elementDepth = m_depth;
        return;
    }
    if (m_capture != Capture::None || m_depth != m_elementDepth + 1)
        return;
    // The first title and description; every display name.
    if (m_element == Element::Programme && name == u"title" && m_programme.title.isEmpty())
        m_capture = Capture::Title;
    else if (m_element == Element::Programme && name == u"desc" && m_programme.description.isEmpty())
        m_capture = Capture::Description;
    else if (m_element == Element::Channel && name == u"display-name")
        m_capture = Capture::Name;
    m_text.clear();
}

void XmltvReader::endElement()
{
    if (m_capture != Capture::None && m_depth == m_elementDepth + 1) {
        switch (m_capture) {
        case Capture::Title:
            m_programme.title = m_text;
            break;
        case Capture::Description:
            m_programme.description = m_text;
            break;
        case Capture::Name:
            m_channel.names.append(m_text);
            break;
        case Capture::None:
            break;
        }
        m_capture = Capture::None;
    } else if (m_element != Element::None && m_depth == m_elementDepth) {
        if (m_element == Element::Channel) {
            m_channels.append(std::move(m_channel));
        } else if (m_programmeStart) {
            m_programme.start = *m_programmeStart;
            m_programmes.append(std::move(m_programme));
        }
        m_element = Element::None;
    }
    --m_depth;
}

QList<XmltvChannel> XmltvReader::takeChannels()
{
    return std::exchange(m_channels, {});
}

QList<XmltvProgramme> XmltvReader::takeProgrammes()
{
    return std::exchange(m_programmes, {});
}
