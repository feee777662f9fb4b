#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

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

// Where devices and playlists are kept: SQLite for one machine and the demo, PostgreSQL
// for many devices and several service processes. Every change is committed before
// the call returns, so an answered request survives a crash. Failures throw
// std::runtime_error. One thread only (the server's).
class DeviceStore {
public:
    // "postgresql://..." (or "postgres://...") opens that database; anything else is a
    // folder that holds the SQLite file. nullptr with a reason on failure.
    static std::unique_ptr<DeviceStore> open(const QString &database, QString *error);

    virtual ~DeviceStore() = default;

    virtual std::optional<Device> deviceById(const QString &deviceId) = 0;
    virtual std::optional<Device> deviceByMac(const QString &mac) = 0;
    // False, changing nothing, when the id or the MAC is taken (another process may
    // have registered the same device a moment ago).
    virtual bool addDevice(const Device &device) = 0;
    // Stores the hashed PIN and marks the device's parental control as synced.
    virtual void setPinHash(const QString &mac, const QString &pinHash) = 0;

    // The device's own playlists, oldest first.
    virtual QList<PlaylistRow> playlistsOf(const QString &mac) = 0;
    virtual QList<PlaylistRow> demoPlaylists() = 0;
    // By its id as the wire carries it (decimal text); nothing for any other text.
    virtual std::optional<PlaylistRow> playlist(const QString &idText) = 0;
    virtual PlaylistRow addPlaylist(const QString &mac, const QString &name, const QString &url, bool isProtected) = 0;
    virtual void updatePlaylist(qint64 id, const QString &name, const QString &url, bool isProtected) = 0;
    virtual void deletePlaylist(qint64 id) = 0;

    // Makes the demo playlists exactly these (name, url) pairs; one that keeps its name
    // keeps its id, so devices that selected it find it again. One transaction.
    virtual void setDemoPlaylists(const QList<QPair<QString, QString>> &demos) = 0;
};
