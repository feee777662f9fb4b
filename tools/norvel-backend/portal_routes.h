#pragma once

#include "attempt_limits.h"
#include "device_store.h"
#include "http_answer.h"

#include <QUrlQuery>

// The portal page and its three form posts. A request must name the device by
// "mac_address" and "device_key", as the page address the app shows does; any other
// pair gets 403 "Not allowed". A form that succeeds answers 303 back to the page; one
// that is refused shows the page again with the reason. Wrong pairs count against the
// client's address and the MAC address; past the limit every pair gets 429 for a while.
// client: the requester's address.
class PortalRoutes {
public:
    PortalRoutes(DeviceStore &store, AttemptLimits &limits) : m_store(store), m_limits(limits) {}

    HttpAnswer page(const QUrlQuery &query, const QString &client);
    // Form fields: kind "m3u" with name and url, or kind "xtream" with name, server,
    // username and password; "protected" = "1" hides the URL in the app.
    HttpAnswer add(const QByteArray &form, const QString &client);
    // playlist_id, name, url, protected.
    HttpAnswer edit(const QByteArray &form, const QString &client);
    // playlist_id.
    HttpAnswer remove(const QByteArray &form, const QString &client);

    // An application/x-www-form-urlencoded body ('+' is a space).
    static QUrlQuery readForm(const QByteArray &body);

private:
    // The device the pair names; else nothing, with the answer to give in refusal.
    std::optional<Device> authorise(const QUrlQuery &fields, const QString &client, HttpAnswer *refusal);
    HttpAnswer showPage(const Device &device, int status, const QString &notice);
    // The device's own playlist with that id, or nothing (with the status and reason set).
    std::optional<PlaylistRow> ownPlaylist(const Device &device, const QString &idText, int *status, QString *reason);

    DeviceStore &m_store;
    AttemptLimits &m_limits;
};
