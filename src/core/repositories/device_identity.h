#pragma once

#include <QString>

// Where a device's identity comes from, one source each; empty when a source has none.
namespace DeviceIdentity {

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
