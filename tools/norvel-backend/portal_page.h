#pragma once

#include "device_store.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Where the portal's page and its forms live on the server.
inline constexpr char kPortalPagePath[] = "/portal/playlist";
inline constexpr char kPortalAddPath[] = "/portal/playlist/add";
inline constexpr char kPortalEditPath[] = "/portal/playlist/edit";
inline constexpr char kPortalDeletePath[] = "/portal/playlist/delete";

// What the portal page shows of one device.
struct PortalView {
    Device device;
    QList<PlaylistRow> playlists;
    QList<PlaylistRow> demos;
    QString notice; // why the last form was refused; "" for none
};

// The portal's one HTML page: the device's playlists with edit and delete forms, the demo
// playlists, and forms to add an M3U URL or an Xtream Codes account. Every text from a
// user or the store goes through escape(); the forms post the device's MAC and key back.
class PortalPage {
public:
    static QByteArray render(const PortalView &view);
    // The sign-in form: MAC address and device key, sent to the page itself; notice as above.
    static QByteArray renderSignIn(const QString &notice);
    // For element text and double-quoted attribute values.
    static QString escape(const QString &text);
};
