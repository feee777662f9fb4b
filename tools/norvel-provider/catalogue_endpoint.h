#pragma once

#include "catalogue.h"
#include "http_request.h"
#include "http_response.h"
#include "m3u_writer.h"
#include "xtream_answers.h"

#include <functional>

class AnswerCache;

// The player API (/player_api.php) and the playlist (/get.php with the
// account, /playlist.m3u without) over one catalogue.
class CatalogueEndpoint {
public:
    using Respond = std::function<void(HttpResponse)>;

    CatalogueEndpoint(const Catalogue &catalogue, const XtreamAnswers &answers, AnswerCache &cache,
                      PanelAccount account, M3uExtras m3uExtras);

    void playerApi(const HttpRequest &request, Respond respond);
    // withCredentials: the request must name the account (get.php).
    void playlist(const HttpRequest &request, bool withCredentials, Respond respond);
    // xmltv.php: the guide of every channel as XMLTV.
    void xmltv(const HttpRequest &request, Respond respond);

private:
    bool authorised(const HttpRequest &request) const;
    void items(ItemKind kind, const HttpRequest &request, Respond respond);

    const Catalogue &m_catalogue;
    const XtreamAnswers &m_answers;
    AnswerCache &m_cache;
    PanelAccount m_account;
    M3uExtras m_m3uExtras;
};
