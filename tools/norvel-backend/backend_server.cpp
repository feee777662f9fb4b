/*
 * Takes HTTP requests through one handler and turns each into an HttpAnswer. answer() reduces the
 * path with routeOf and hands it to call(), which looks it up among the API calls, the portal
 * page's paths and the portal's form posts, in that order, and answers 404 for the rest. Handlers
 * may refuse by throwing, and answer() turns those exceptions into replies. Only references to the
 * API, portal and limits are kept, so these must outlive the server.
 */
#include "backend_server.h"

#include "attempt_limits.h"
#include "backend_api.h"
#include "portal_page.h"
#include "portal_routes.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QUrl>
#include <cstdio>

namespace {

using Method = QHttpServerRequest::Method;
using ApiCall = HttpAnswer (BackendApi::*)(const QByteArray &);

const QHash<QString, ApiCall> &apiCalls()
{
    // Keys must be in the form routeOf gives, with no leading slash and no leading "api", or a
    // lookup never finds them.
    static const QHash<QString, ApiCall> calls{
        {QStringLiteral("authenticate"), &BackendApi::authenticate},
        {QStringLiteral("playlists"), &BackendApi::savePlaylist},
        {QStringLiteral("playlists/delete"), &BackendApi::deletePlaylist},
        {QStringLiteral("parent-control/update"), &BackendApi::updateParentControl},
    };
    return calls;
}

using PortalPost = HttpAnswer (PortalRoutes::*)(const QByteArray &, const QString &);

const QHash<QString, PortalPost> &portalPosts()
{
    // The path constants pass through routeOf so that they match the form incoming paths are
    // reduced to.
    static const QHash<QString, PortalPost> posts{
        {BackendServer::routeOf(QLatin1String(kPortalAddPath)), &PortalRoutes::add},
        {BackendServer::routeOf(QLatin1String(kPortalEditPath)), &PortalRoutes::edit},
        {BackendServer::routeOf(QLatin1String(kPortalDeletePath)), &PortalRoutes::remove},
    };
    return posts;
}

// A form another page posts here. Browsers say where a request comes from
// (Sec-Fetch-Site); older ones name the page's origin. The portal's own page sends no
// referrer, so its posts carry Origin "null" and count by the first answer. Clients
// that are not browsers send neither.
bool isCrossSite(const QHttpServerRequest &request)
{
    const QByteArray site = request.value(QByteArrayLiteral("Sec-Fetch-Site"));
    // "none" marks a request the user started directly, such as from a bookmark. "same-site" is
    // refused too: it covers other subdomains and ports.
    if (!site.isEmpty())
        return site != "same-origin" && site != "none";
    const QByteArray origin = request.value(QByteArrayLiteral("Origin"));
    if (origin.isEmpty() || origin == "null")
        return false;
    return QUrl(QString::fromLatin1(origin)).authority()
           != QString::fromLatin1(request.value(QByteArrayLiteral("Host")));
}

} // namespace

BackendServer::BackendServer(BackendApi &api, PortalRoutes &portal, AttemptLimits &limits, const QString &portalPageUrl)
    : m_api(api), m_portal(portal), m_limits(limits)
{
    // The app shows PORTAL_URL + "playlist?…"; with PORTAL_URL ".../portal" that is
    // "/portalplaylist", so the page answers there as well as at its own path.
    m_pageRoutes = {routeOf(QLatin1String(kPortalPagePath)), QStringLiteral("playlist"),
                    QStringLiteral("portalplaylist")};
    if (!portalPageUrl.isEmpty()) {
        // A PORTAL_URL path of "/portal/" gives "portal/playlist", a new route; "/portal" gives
        // "portalplaylist", which is listed already and not added twice.
        const QString extra = routeOf(QUrl(portalPageUrl).path() + QStringLiteral("playlist"));
        if (!extra.isEmpty() && !m_pageRoutes.contains(extra))
            m_pageRoutes << extra;
    }
    // No route is registered on m_server, so requests end up in its missing handler. The lambda
    // captures this, so the object must stay at its address while it serves.
    m_server.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        const HttpAnswer reply = answer(request);
        QHttpServerResponse response(reply.contentType, reply.body, QHttpServerResponse::StatusCode(reply.status));
        for (const auto &[name, value] : reply.headers)
            response.addHeader(name, value);
        response.write(std::move(responder));
    });
}

quint16 BackendServer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

QString BackendServer::routeOf(const QString &path)
{
    // Only one "api" is dropped: "/api/api/playlists" gives "api/playlists". The path "/" gives an
    // empty route.
    QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.first() == QLatin1String("api"))
        parts.removeFirst();
    return parts.join(u'/');
}

HttpAnswer BackendServer::answer(const QHttpServerRequest &request)
{
    const QString route = routeOf(request.url().path());
    try {
        return call(route, request);
    } catch (const RequestRefused &refused) {
        // This catch must come before the one for std::exception, from which RequestRefused
        // derives; otherwise a refusal would become a 500.
        HttpAnswer answer = HttpAnswer::jsonError(refused.status(), refused.message());
        if (refused.retryAfter() > 0)
            answer.headers.append({QByteArrayLiteral("Retry-After"), QByteArray::number(refused.retryAfter())});
        return answer;
    } catch (const std::exception &failure) {
        // The reason goes to stderr only; the client gets a fixed text, so internal details stay
        // out of the answer.
        std::fprintf(stderr, "norvel-backend: /%s failed: %s\n", qPrintable(route), failure.what());
        return HttpAnswer::jsonError(500, QStringLiteral("internal error"));
    }
}

HttpAnswer BackendServer::call(const QString &route, const QHttpServerRequest &request)
{
    const Method method = request.method();
    const QString client = request.remoteAddress().toString();
    if (const auto it = apiCalls().constFind(route); it != apiCalls().constEnd()) {
        if (method != Method::Post)
            return HttpAnswer::jsonError(405, QStringLiteral("use POST"));
        // Runs after the method check, so a GET uses up no attempt, and before the body is parsed.
        // A nonzero wait means refused, and answer() sends it as Retry-After.
        if (route == u"authenticate") {
            if (const int wait = m_limits.authenticateFromAddress(client)) {
                std::fprintf(stderr, "norvel-backend: authenticate refused for %s: too many attempts\n",
                             qPrintable(client));
                throw RequestRefused(429, QStringLiteral("too many attempts; try again later"), wait);
            }
        }
        return (m_api.*(*it))(request.body());
    }
    if (m_pageRoutes.contains(route)) {
        if (method != Method::Get && method != Method::Head)
            return HttpAnswer::text(QByteArrayLiteral("Use GET"), 405);
        return m_portal.page(request.query(), client);
    }
    if (const auto it = portalPosts().constFind(route); it != portalPosts().constEnd()) {
        if (method != Method::Post)
            return HttpAnswer::text(QByteArrayLiteral("Use POST"), 405);
        // Checked before the body reaches the portal, so a refused post changes nothing.
        if (isCrossSite(request)) {
            std::fprintf(stderr, "norvel-backend: portal post from another site refused (%s)\n", qPrintable(client));
            return HttpAnswer::text(QByteArrayLiteral("Not allowed from another site"), 403);
        }
        return (m_portal.*(*it))(request.body(), client);
    }
    return HttpAnswer::jsonError(404, QStringLiteral("not found"));
}
