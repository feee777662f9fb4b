#pragma once

#include "device_store.h"

struct sqlite3;
class SqlStatement;

// The devices and playlists in one SQLite file (0600): the embedded store for one
// machine and for the demo.
class SqliteDeviceStore final : public DeviceStore {
public:
    // Opens or creates the file and its tables; nullptr with a reason on failure.
    static std::unique_ptr<SqliteDeviceStore> open(const QString &path, QString *error);
    ~SqliteDeviceStore() override;
    SqliteDeviceStore(const SqliteDeviceStore &) = delete;
    SqliteDeviceStore &operator=(const SqliteDeviceStore &) = delete;

    std::optional<Device> deviceById(const QString &deviceId) override;
    std::optional<Device> deviceByMac(const QString &mac) override;
    bool addDevice(const Device &device) override;
    void setPinHash(const QString &mac, const QString &pinHash) override;
    QList<PlaylistRow> playlistsOf(const QString &mac) override;
    QList<PlaylistRow> demoPlaylists() override;
    std::optional<PlaylistRow> playlist(const QString &idText) override;
    PlaylistRow addPlaylist(const QString &mac, const QString &name, const QString &url, bool isProtected) override;
    void updatePlaylist(qint64 id, const QString &name, const QString &url, bool isProtected) override;
    void deletePlaylist(qint64 id) override;
    void setDemoPlaylists(const QList<QPair<QString, QString>> &demos) override;

private:
    explicit SqliteDeviceStore(sqlite3 *db) : m_db(db) {}
    static QList<PlaylistRow> readPlaylists(SqlStatement &statement);
    void exec(const char *sql);

    sqlite3 *m_db = nullptr;
};
