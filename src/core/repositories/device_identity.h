#pragma once

#include <QByteArrayView>
#include <QString>

// Where a device's identity comes from, one source each; empty when a source has none.
namespace DeviceIdentity {

// Six random bytes in the MAC form the screens and the portal show ("0A:1B:..."),
// upper case, marked locally administered and unicast, so that it is never a
// hardware address; "" unless given exactly six bytes.
QString macFormOf(QByteArrayView randomBytes);

// A new identifier nobody can guess: macFormOf six bytes of the system's random
// source; "" when the machine has none.
QString randomMacAddress();

// The first "Ethernet adapter Ethernet" section's physical address in the output of
// `ipconfig /all`, with "-" turned into ":".
QString fromIpconfigOutput(const QString &output);

// The MAC address of the first physical wired adapter under netClassDir (sysfs
// /sys/class/net), in name order: upper case with colons. Virtual adapters (no
// "device" link), wireless ones and all-zero addresses do not count.
QString firstWiredMacAddress(const QString &netClassDir = QStringLiteral("/sys/class/net"));

// The machine's own identifier without "{" and "}".
QString machineId();

} // namespace DeviceIdentity
