/*
 * Answers a panel's player API, playlist and guide requests from one catalogue. Requests that need
 * the account are checked first, and a refusal takes the form of a JSON login answer for the API
 * but a plain 403 for the playlist and guide. Item lists and playlists go through the answer cache
 * under keys that name the variant; the other answers are asked for again on each request. The
 * catalogue, the answers and the cache are held by reference, so they must outlive the endpoint.
 */
#include "catalogue_endpoint.h"

#include "answer_cache.h"
#include "m3u_writer.h"
#include "wall_clock.h"

CatalogueEndpoint::CatalogueEndpoint(const Catalogue &catalogue, const XtreamAnswers &answers, AnswerCache &cache,
                                     PanelAccount account, M3uExtras m3uExtras)
    : m_catalogue(catalogue), m_answers(answers), m_cache(cache), m_account(std::move(account)),
      m_m3uExtras(std::move(m3uExtras))
{
}

// Both values are compared in full as UTF-8 text, so case matters and a partial match is refused.
bool CatalogueEndpoint::authorised(const HttpRequest &request) const
{
    return request.queryValue(QStringLiteral("username")).toStdString() == m_account.user
           && request.queryValue(QStringLiteral("password")).toStdString() == m_account.password;
}

void CatalogueEndpoint::playerApi(const HttpRequest &request, Respond respond)
{
    // Panels answer wrong credentials with a refused login, whatever the action.
    if (!authorised(request)) {
        respond(HttpResponse::json(XtreamAnswers::loginRefused()));
        return;
    }
    const QString action = request.queryValue(QStringLiteral("action"));
    const qint64 now = WallClock::now();
    // Text that does not parse as a whole number becomes 0, so the XtreamAnswers calls have to
    // cope with an id of 0.
    const auto idParam = [&request](const char *name) { return request.queryValue(QLatin1String(name)).toLongLong(); };
    if (action == QLatin1String("get_live_categories"))
        respond(HttpResponse::json(m_answers.categories(ItemKind::Live)));
    else if (action == QLatin1String("get_vod_categories"))
        respond(HttpResponse::json(m_answers.categories(ItemKind::Movie)));
    else if (action == QLatin1String("get_series_categories"))
        respond(HttpResponse::json(m_answers.categories(ItemKind::Series)));
    else if (action == QLatin1String("get_live_streams"))
        items(ItemKind::Live, request, std::move(respond));
    else if (action == QLatin1String("get_vod_streams"))
        items(ItemKind::Movie, request, std::move(respond));
    else if (action == QLatin1String("get_series"))
        items(ItemKind::Series, request, std::move(respond));
    else if (action == QLatin1String("get_vod_info"))
        respond(HttpResponse::json(m_answers.movieInfo(idParam("vod_id"))));
    else if (action == QLatin1String("get_series_info"))
        respond(HttpResponse::json(m_answers.seriesInfo(idParam("series_id"))));
    else if (action == QLatin1String("get_simple_data_table"))
        respond(HttpResponse::json(m_answers.guide(idParam("stream_id"), now)));
    else if (action == QLatin1String("get_short_epg")) {
        // A limit that is zero, negative or not a number falls back to 4 entries, while limit=10
        // is passed on as 10.
        const int limit = request.queryValue(QStringLiteral("limit")).toInt();
        respond(HttpResponse::json(m_answers.shortGuide(idParam("stream_id"), now, limit > 0 ? limit : 4)));
    } else {
        // No action, and actions a panel does not know (get_profile, get_server_info), give the login answer.
        respond(HttpResponse::json(m_answers.login(now)));
    }
}

// Resolves the optional category_id to a position in the category list, because the cache key and
// XtreamAnswers::items work with positions, not ids.
void CatalogueEndpoint::items(ItemKind kind, const HttpRequest &request, Respond respond)
{
    std::optional<int> categoryIndex;
    const QString categoryId = request.queryValue(QStringLiteral("category_id"));
    if (!categoryId.isEmpty()) {
        const auto &categories = m_catalogue.categories(kind);
        for (std::size_t i = 0; i < categories.size(); ++i) {
            // Ids are compared as text, so "07" does not select category 7.
            if (QString::number(categories[i].id) == categoryId)
                categoryIndex = int(i);
        }
        // An id that fits no category gives an empty list rather than the whole catalogue, and
        // returns before the cache so that unknown ids add no entries to it.
        if (!categoryIndex) {
            respond(HttpResponse::json("[]"));
            return;
        }
    }
    // -1 marks the unfiltered list: movies in the fourth category use items/1/3, all live channels
    // items/0/-1.
    const QString key = QStringLiteral("items/%1/%2").arg(int(kind)).arg(categoryIndex.value_or(-1));
    const XtreamAnswers *answers = &m_answers;
    m_cache.get(
        key, [answers, kind, categoryIndex] { return answers->items(kind, categoryIndex); },
        [respond](QByteArray body) { respond(HttpResponse::json(std::move(body))); });
}

void CatalogueEndpoint::playlist(const HttpRequest &request, bool withCredentials, Respond respond)
{
    if (withCredentials && !authorised(request)) {
        respond(HttpResponse::text(403, "forbidden\n"));
        return;
    }
    // Only the account playlist with type=m3u is plain; another type or none gives the attributes,
    // and so does the playlist without credentials.
    const bool withAttributes = !withCredentials || request.queryValue(QStringLiteral("type")) != QLatin1String("m3u");
    const Catalogue *catalogue = &m_catalogue;
    const std::string baseUrl = m_answers.baseUrl();
    const PanelAccount account = m_account;
    const M3uExtras extras = m_m3uExtras;
    // The key needs only the form, since account and extras stay the same for this endpoint. The
    // builder holds copies of them, so it does not depend on this call's locals.
    m_cache.get(
        withAttributes ? QStringLiteral("m3u/plus") : QStringLiteral("m3u/plain"),
        [catalogue, baseUrl, account, withAttributes, extras] {
            return writeM3u(*catalogue, baseUrl, account.user, account.password, withAttributes, extras);
        },
        [respond](QByteArray body) {
            HttpResponse response = HttpResponse::bytes(200, "audio/x-mpegurl; charset=UTF-8", std::move(body));
            response.setHeader("Content-Disposition", "attachment; filename=\"playlist.m3u\"");
            respond(std::move(response));
        });
}

void CatalogueEndpoint::xmltv(const HttpRequest &request, Respond respond)
{
    if (!authorised(request)) {
        respond(HttpResponse::text(403, "forbidden\n"));
        return;
    }
    // Built for the current time on every request, so it does not go through the answer cache.
    respond(HttpResponse::bytes(200, "application/xml; charset=UTF-8", m_answers.xmltv(WallClock::now())));
}
