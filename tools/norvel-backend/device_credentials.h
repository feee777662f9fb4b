#pragma once

#include <QString>
#include <optional>

// How a new device gets its MAC address and device key.
class DeviceCredentials {
public:
    // The device id in upper case when it is a MAC address "AA:BB:CC:DD:EE:FF".
    static std::optional<QString> macFromDeviceId(const QString &deviceId);
    // A random unicast, locally administered MAC, so it never looks like a vendor's.
    static QString randomLocalMac();
    // Six random digits, the first not 0.
    static QString randomDeviceKey();
};
