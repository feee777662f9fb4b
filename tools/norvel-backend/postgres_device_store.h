#pragma once

#include "device_store.h"

#include <QByteArray>
#include <initializer_list>

struct pg_conn;
struct pg_result;

// The devices and playlists in a PostgreSQL database, for many devices and several
// service processes at once: the service keeps nothing between requests, so any
// process answers any device. The schema is made and moved on by the numbered SQL
// files compiled in (one at a time under an advisory lock, so processes starting
// together do not race); every statement is prepared once per connection.
class PostgresDeviceStore final : public DeviceStore {
public:
    // url: "postgresql://user@host:port/database"; nullptr with a reason on failure.
    static std::unique_ptr<PostgresDeviceStore> open(const QString &url, QString *error);
    ~PostgresDeviceStore() override;
    PostgresDeviceStore(const PostgresDeviceStore &) = delete;
    PostgresDeviceStore &operator=(const PostgresDeviceStore &) = delete;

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
    class Result;

    explicit PostgresDeviceStore(pg_conn *connection) : m_connection(connection) {}
    void migrate();
    void prepare();
    // A lost connection is opened again (and its statements prepared) before the next call.
    void ensureConnected();
    Result run(const char *statement, std::initializer_list<QByteArray> parameters);
    void exec(const QByteArray &sql);
    std::optional<Device> oneDevice(const char *statement, const QString &key);
    QList<PlaylistRow> playlists(const Result &result) const;

    pg_conn *m_connection = nullptr;
};
