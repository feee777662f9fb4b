/*
 * Derives or draws the identifiers of a new device; nothing here checks whether a MAC is taken,
 * which DeviceStore::addDevice reports by returning false.
 */
#include "device_credentials.h"

#include <QRandomGenerator>
#include <QRegularExpression>

std::optional<QString> DeviceCredentials::macFromDeviceId(const QString &deviceId)
{
    static const QRegularExpression mac(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    if (!mac.match(deviceId).hasMatch())
        return std::nullopt;
    return deviceId.toUpper();
}

QString DeviceCredentials::randomLocalMac()
{
    auto *random = QRandomGenerator::global();
    QStringList octets;
    for (int i = 0; i < 6; ++i) {
        // Clearing the low two bits and then setting the second turns 0xFF into 0xFE and 0x01 into
        // 0x02.
        quint32 octet = random->bounded(256u);
        if (i == 0)
            octet = (octet & 0xFCu) | 0x02u; // unicast, locally administered
        octets << QStringLiteral("%1").arg(octet, 2, 16, QLatin1Char('0')).toUpper();
    }
    return octets.join(u':');
}

QString DeviceCredentials::randomDeviceKey()
{
    // The upper bound is exclusive, so the result runs from 100000 to 999999.
    return QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
}
