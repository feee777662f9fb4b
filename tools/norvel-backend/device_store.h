#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

struct sqlite3;
class SqlStatement;

// A registered device.
struct Device {
    QString deviceId;
    QString mac;
    QString deviceKey;
    bool parentSynced = false;
};

// A playlist of a device, or a demo playlist (no device, is_demo set).
struct PlaylistRow {
    qint64 id = 0;
    QString mac;
    QString name;
    QString url;
    bool isProtected = false;
    bool isDemo = false;
};

// The SQLite file of devices and playlists. Every change is committed before the call
// returns, so an answered request survives a crash. Failures throw std::runtime_error.
// One thread only (the server's).
class DeviceStore {
public:
    // Opens or creates the file (0600) and its tables; nullptr with a reason on failure.
    static std::unique_ptr<DeviceStore> open(const QString &path, QString *error);
    ~DeviceStore();
    DeviceStore(const DeviceStore &) = delete;
    DeviceStore &operator=(const DeviceStore &) = delete;

    std::optional<Device> deviceById(const QString &deviceId);
    std::optional<Device> deviceByMac(const QString &mac);
    // The caller makes sure that neither the id nor the MAC is taken.
    void addDevice(const Device &device);
    // Stores the hashed PIN and marks the device's parental control as synced.
    void setPinHash(const QString &mac, const QString &pinHash);

    // The device's own playlists, oldest first.
    QList<PlaylistRow> playlistsOf(const QString &mac);
    QList<PlaylistRow> demoPlaylists();
    // By its id as the wire carries it (decimal text); nothing for any other text.
    std::optional<PlaylistRow> playlist(const QString &idText);
    PlaylistRow addPlaylist(const QString &mac, const QString &name, const QString &url, bool isProtected);
    void updatePlaylist(qint64 id, const QString &name, const QString &url, bool isProtected);
    void deletePlaylist(qint64 id);

    // Makes the demo playlists exactly these (name, url) pairs; one that keeps its name
    // keeps its id, so devices that selected it find it again.
    void setDemoPlaylists(const QList<QPair<QString, QString>> &demos);

private:
    explicit DeviceStore(sqlite3 *db) : m_db(db) {}
    static QList<PlaylistRow> readPlaylists(SqlStatement &statement);
    void exec(const char *sql);

    sqlite3 *m_db = nullptr;
};
