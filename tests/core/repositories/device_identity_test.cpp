// Where the device identity comes from: random bytes in the MAC form, ipconfig output and sysfs adapters.
#include "repositories/device_identity.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DeviceIdentity, IpconfigOutput)
{
    const struct {
        const char *output;
        const char *identity;
    } cases[] = {
        {"Windows IP Configuration\r\n\r\nEthernet adapter Ethernet:\r\n\r\n   Connection-specific DNS Suffix  . :\r\n"
         "   Description . . . . . . . . . . . : Intel(R) Ethernet\r\n"
         "   Physical Address. . . . . . . . . : 00-1A-2B-3C-4D-5E\r\n",
         "00:1A:2B:3C:4D:5E"},
        // The first address after the adapter line, not one before it.
        {"Wireless LAN adapter Wi-Fi:\n   Physical Address. . . : 11-11-11-11-11-11\n"
         "Ethernet adapter Ethernet 2:\n   MAC Address : 22-22-22-22-22-22\n",
         "22:22:22:22:22:22"},
        {"Ethernet adapter Ethernet:\n   Description . . : x\n", ""},
        {"Wireless LAN adapter Wi-Fi:\n   Physical Address. . . : 11-11-11-11-11-11\n", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeviceIdentity::fromIpconfigOutput(QString::fromLatin1(c.output)).toStdString(), c.identity)
            << c.output;
}

namespace {

void adapter(const QString &root, const QString &name, const QByteArray &address, bool physical, bool wireless = false,
             const QByteArray &type = "1")
{
    QDir(root).mkpath(name);
    const QString base = root + "/" + name;
    auto write = [&](const char *file, const QByteArray &text) {
        QFile f(base + "/" + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text + "\n");
    };
    write("address", address);
    write("type", type);
    if (physical)
        QDir(base).mkpath("device");
    if (wireless)
        QDir(base).mkpath("wireless");
}

} // namespace

TEST(DeviceIdentity, FirstPhysicalWiredAdapterInNameOrder)
{
    QTemporaryDir root;
    adapter(root.path(), "lo", "00:00:00:00:00:00", false, false, "772");
    adapter(root.path(), "docker0", "02:42:ac:11:00:01", false);
    adapter(root.path(), "eno1", "00:00:00:00:00:00", true); // no address yet
    adapter(root.path(), "enp3s0", "a4:bb:6d:01:02:03", true);
    adapter(root.path(), "enp9s0", "a4:bb:6d:09:09:09", true);
    adapter(root.path(), "wlan0", "f0:de:f1:00:00:01", true, true);
    EXPECT_EQ(DeviceIdentity::firstWiredMacAddress(root.path()), "A4:BB:6D:01:02:03");

    QTemporaryDir empty;
    EXPECT_EQ(DeviceIdentity::firstWiredMacAddress(empty.path()), "");
}

TEST(DeviceIdentity, RandomBytesInTheMacFormMarkedLocallyAdministered)
{
    const std::pair<QByteArray, const char *> cases[] = {
        {QByteArray::fromHex("000000000000"), "02:00:00:00:00:00"},
        {QByteArray::fromHex("ffffffffffff"), "FE:FF:FF:FF:FF:FF"}, // unicast, too
        {QByteArray::fromHex("a1b2c3d4e5f6"), "A2:B2:C3:D4:E5:F6"},
        {QByteArray::fromHex("a1b2c3"), ""},
    };
    for (const auto &[bytes, expected] : cases)
        EXPECT_EQ(DeviceIdentity::macFormOf(bytes), QString::fromLatin1(expected)) << bytes.toHex().constData();
    EXPECT_NE(DeviceIdentity::randomMacAddress(), DeviceIdentity::randomMacAddress());
}
