/*
 * Finds or makes identifiers for a device from independent sources: random bytes, the text of
 * ipconfig, the sysfs network folder and the system's machine id. The functions share no state and
 * can be called in any order; only randomMacAddress builds on another, macFormOf. A source that
 * fails gives an empty string, so callers test for that instead of catching errors.
 */
#include "repositories/device_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>

namespace DeviceIdentity {

QString macFormOf(QByteArrayView randomBytes)
{
    if (randomBytes.size() != 6)
        return QString();
    // A first byte of 0x00 becomes 02, and 0xFF becomes FE; the other five bytes stay as they are.
    QByteArray bytes = randomBytes.toByteArray();
    // Bit 1 of the first byte: locally administered; bit 0 clear: unicast.
    bytes[0] = char((uchar(bytes[0]) | 0x02) & ~0x01);
    return QString::fromLatin1(bytes.toHex(':').toUpper());
}

QString randomMacAddress()
{
    QFile source(QStringLiteral("/dev/urandom"));
    // Unbuffered, so that no more than the six bytes needed are drawn from the source. A short
    // read fails the size test in macFormOf and gives "".
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QString();
    return macFormOf(source.read(6));
}

QString fromIpconfigOutput(const QString &output)
{
    const QStringList lines = output.split(u'\n');
    qsizetype adapter = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().startsWith(u"Ethernet adapter Ethernet")) {
            adapter = i;
            break;
        }
    }
    if (adapter < 0)
        return QString();
    for (qsizetype i = adapter + 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // The address itself is written with dashes, so the part after the first colon holds all
        // of it.
        if (line.startsWith(u"Physical Address") || line.startsWith(u"MAC Address"))
            return line.section(u':', 1, 1).trimmed().replace(u'-', u':');
    }
    return QString();
}

namespace {

// A missing file reads as "", which fails the type and address tests of the caller.
QString readLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readLine()).trimmed();
}

} // namespace

QString firstWiredMacAddress(const QString &netClassDir)
{
    const QDir dir(netClassDir);
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString &name : names) {
        const QString base = dir.filePath(name);
        // A physical adapter has a bus device behind it; bridges, tunnels and veths do not.
        if (!QFileInfo::exists(base + QStringLiteral("/device")))
            continue;
        // Wireless adapters report type 1 as well, so the type test below would let them through.
        if (QFileInfo::exists(base + QStringLiteral("/wireless"))
            || QFileInfo::exists(base + QStringLiteral("/phy80211")))
            continue;
        if (readLine(base + QStringLiteral("/type")) != u"1") // Ethernet
            continue;
        const QString address = readLine(base + QStringLiteral("/address")).toUpper();
        // Six pairs of digits and five colons make 17 characters; longer or missing addresses drop
        // out here.
        if (address.size() != 17 || address == u"00:00:00:00:00:00")
            continue;
        return address;
    }
    return QString();
}

QString machineId()
{
    return QString::fromLatin1(QSysInfo::machineUniqueId()).remove(u'{').remove(u'}');
}

} // namespace DeviceIdentity
