/*
 * Answers the portal's page and its add, edit and delete posts. Each request goes through
 * authorise() first, and a post then has its playlist and fields checked before the store is
 * changed. Success redirects to the page, while a refusal after sign-in renders it at once with
 * the reason. No sign-in state is kept between requests; only the store and the attempt limits,
 * both held by reference, outlive one, so they must outlive this object.
 */
#include "portal_routes.h"

#include "playlist_input.h"
#include "portal_page.h"

#include <QUrl>
#include <cstdio>

namespace {

// A missing field reads as an empty string, and of a repeated field the first value counts.
QString field(const QUrlQuery &fields, const char *key)
{
    return fields.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

HttpAnswer notAllowed()
{
    return HttpAnswer::text(QByteArrayLiteral("Not allowed"), 403);
}

// Encodes both values, so a ':' in the MAC or a '&' in the key cannot upset the query that page()
// will read.
QByteArray pageLocation(const Device &device)
{
    return QByteArray(kPortalPagePath) + "?mac_address=" + QUrl::toPercentEncoding(device.mac)
           + "&device_key=" + QUrl::toPercentEncoding(device.deviceKey);
}

} // namespace

QUrlQuery PortalRoutes::readForm(const QByteArray &body)
{
    QByteArray encoded = body;
    // Must come before the percent-decoding in field(): "My+List%2B" then reads as "My List+",
    // since a real plus arrives as %2B and is not touched.
    encoded.replace('+', "%20");
    return QUrlQuery(QString::fromLatin1(encoded));
}

std::optional<Device> PortalRoutes::authorise(const QUrlQuery &fields, const QString &client, HttpAnswer *refusal)
{
    // The lookup and the attempt count both use the upper-case form, so changing the case of a MAC
    // does not start a fresh count. The key is compared exactly.
    const QString mac = field(fields, "mac_address").toUpper();
    const QString key = field(fields, "device_key");
    // Asked before the store is read: while a wait runs, even the right pair is refused. A wait of
    // 0 lets the request through.
    if (const int wait = m_limits.signInWait(client, mac)) {
        std::fprintf(stderr, "norvel-backend: portal sign-in refused for %s from %s: too many wrong pairs\n",
                     qPrintable(AttemptLimits::masked(mac)), qPrintable(client));
        *refusal = HttpAnswer::tooManyAttempts(wait);
        return std::nullopt;
    }
    std::optional<Device> device;
    if (!mac.isEmpty() && !key.isEmpty())
        device = m_store.deviceByMac(mac);
    // An unknown MAC, an empty field and a wrong key take the same path, so the answer does not
    // tell which MAC addresses exist.
    if (!device || device->deviceKey != key) {
        m_limits.signInFailed(client, mac);
        *refusal = notAllowed();
        return std::nullopt;
    }
    return device;
}

HttpAnswer PortalRoutes::showPage(const Device &device, int status, const QString &notice)
{
    // Reads the lists anew, so after a refused form the page shows the stored values and not the
    // ones just typed.
    const PortalView view{device, m_store.playlistsOf(device.mac), m_store.demoPlaylists(), notice};
    return HttpAnswer::html(PortalPage::render(view), status);
}

std::optional<PlaylistRow> PortalRoutes::ownPlaylist(const Device &device, const QString &idText, int *status,
                                                     QString *reason)
{
    const auto row = m_store.playlist(idText);
    // Demo rows come first because their MAC is not the device's; the next test would otherwise
    // call them missing.
    if (row && row->isDemo) {
        *status = 403;
        *reason = QStringLiteral("Demo playlists cannot be changed.");
        return std::nullopt;
    }
    // Another device's playlist gets the same answer as an id that does not exist.
    if (!row || row->mac != device.mac) {
        *status = 404;
        *reason = QStringLiteral("That playlist does not exist.");
        return std::nullopt;
    }
    return row;
}

HttpAnswer PortalRoutes::page(const QUrlQuery &query, const QString &client)
{
    // A bare visit gets the plain form and does not count as a wrong pair.
    if (field(query, "mac_address").isEmpty() && field(query, "device_key").isEmpty())
        return HttpAnswer::html(PortalPage::renderSignIn(QString()));
    HttpAnswer refusal;
    const auto device = authorise(query, client, &refusal);
    if (device)
        return showPage(*device, 200, QString());
    // Only a wrong pair is turned into the sign-in form; an answer about too many attempts goes
    // out unchanged.
    if (refusal.status == 403)
        return HttpAnswer::html(
            PortalPage::renderSignIn(QStringLiteral("That MAC address and device key do not match.")), 403);
    return refusal;
}

HttpAnswer PortalRoutes::add(const QByteArray &form, const QString &client)
{
    const QUrlQuery fields = readForm(form);
    HttpAnswer refusal;
    const auto device = authorise(fields, client, &refusal);
    if (!device)
        return refusal;
    // Trimmed before the check, so a name of spaces only counts as empty.
    const QString name = field(fields, "name").trimmed();
    QString url;
    QString problem;
    if (field(fields, "kind") == QLatin1String("xtream")) {
        // The password is passed on untrimmed, as spaces may belong to it. On failure the URL
        // stays empty and problem holds the reason, which stops the add below.
        url = PlaylistInput::xtreamUrl(field(fields, "server"), field(fields, "username").trimmed(),
                                       field(fields, "password"), &problem)
                  .value_or(QString());
    } else {
        url = field(fields, "url").trimmed();
        problem = PlaylistInput::urlProblem(url);
    }
    if (problem.isEmpty())
        problem = PlaylistInput::nameProblem(name);
    // With 99 playlists one more is accepted, with 100 none. The store is asked only once the
    // fields are fine.
    if (problem.isEmpty() && m_store.playlistsOf(device->mac).size() >= PlaylistInput::kMaxPlaylistsPerDevice)
        problem = QStringLiteral("a device holds at most %1 playlists").arg(PlaylistInput::kMaxPlaylistsPerDevice);
    if (!problem.isEmpty())
        return showPage(*device, 400, QStringLiteral("Not added: ") + problem + u'.');
    m_store.addPlaylist(device->mac, name, url, field(fields, "protected") == QLatin1String("1"));
    return HttpAnswer::redirect(pageLocation(*device));
}

HttpAnswer PortalRoutes::edit(const QByteArray &form, const QString &client)
{
    const QUrlQuery fields = readForm(form);
    HttpAnswer refusal;
    const auto device = authorise(fields, client, &refusal);
    if (!device)
        return refusal;
    // ownPlaylist() replaces this on each path that returns nothing.
    int status = 400;
    QString reason;
    const auto row = ownPlaylist(*device, field(fields, "playlist_id"), &status, &reason);
    if (!row)
        return showPage(*device, status, reason);
    const QString name = field(fields, "name").trimmed();
    const QString url = field(fields, "url").trimmed();
    QString problem = PlaylistInput::nameProblem(name);
    if (problem.isEmpty())
        problem = PlaylistInput::urlProblem(url);
    if (!problem.isEmpty())
        return showPage(*device, 400, QStringLiteral("Not saved: ") + problem + u'.');
    // Uses the id of the row that passed the ownership check, not the posted text.
    m_store.updatePlaylist(row->id, name, url, field(fields, "protected") == QLatin1String("1"));
    return HttpAnswer::redirect(pageLocation(*device));
}

HttpAnswer PortalRoutes::remove(const QByteArray &form, const QString &client)
{
    const QUrlQuery fields = readForm(form);
    HttpAnswer refusal;
    const auto device = authorise(fields, client, &refusal);
    if (!device)
        return refusal;
    int status = 400;
    QString reason;
    // The ownership check has to come before the delete, which goes by id alone and does not look
    // at the device.
    const auto row = ownPlaylist(*device, field(fields, "playlist_id"), &status, &reason);
    if (!row)
        return showPage(*device, status, reason);
    m_store.deletePlaylist(row->id);
    return HttpAnswer::redirect(pageLocation(*device));
}
