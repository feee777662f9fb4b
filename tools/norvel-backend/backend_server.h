#pragma once

#include "http_answer.h"

#include <QHttpServer>
#include <QStringList>

class AttemptLimits;
class BackendApi;
class PortalRoutes;

// The HTTP side: one catch-all handler that routes on the raw path itself, since the app
// joins its base URL and the call paths without normalising ("…/api/" + "/playlists").
// Listens on 127.0.0.1 only. Lives on the thread that runs the event loop.
class BackendServer {
public:
    // portalPageUrl: the PORTAL_URL setting; its path followed by "playlist" is one more
    // address of the portal page ("" for none).
    BackendServer(BackendApi &api, PortalRoutes &portal, AttemptLimits &limits,
                  const QString &portalPageUrl = QString());

    // The port it listens on, 0 when it cannot.
    quint16 listen(quint16 port);

    // The path without empty segments or a leading "api" segment:
    // "//playlists" and "/api//playlists" both give "playlists".
    static QString routeOf(const QString &path);

private:
    HttpAnswer answer(const QHttpServerRequest &request);
    HttpAnswer call(const QString &route, const QHttpServerRequest &request);

    BackendApi &m_api;
    PortalRoutes &m_portal;
    AttemptLimits &m_limits;
    QStringList m_pageRoutes;
    QHttpServer m_server;
};
