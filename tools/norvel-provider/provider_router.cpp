/*
 * Sorts each request by its path twice: requestClasses() names the fault classes it belongs to,
 * and handle() picks the endpoint that answers it. The constructor only keeps references and
 * settings. start() builds the endpoints because the answers they share need the port, and
 * handle() uses them without a check, so start() has to run first. Paths beginning with "/_" are
 * answered here from the request log and the fault plan and have no classes.
 */
#include "provider_router.h"

#include "answer_cache.h"
#include "catalogue_endpoint.h"
#include "fault_plan.h"
#include "image_endpoint.h"
#include "media_cache.h"
#include "request_log.h"
#include "stream_endpoint.h"

ProviderRouter::ProviderRouter(const Catalogue &catalogue, const WallClock &clock, MediaCache &media, RequestLog &log,
                               FaultPlan &faults, PanelAccount account, bool rawUnicode, M3uExtras m3uExtras,
                               QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_clock(clock), m_media(media), m_log(log), m_faults(faults),
      m_account(std::move(account)), m_rawUnicode(rawUnicode), m_m3uExtras(std::move(m3uExtras))
{
}

// Defaulted here and not in the header, where the endpoints are only declared: unique_ptr needs
// their full types to delete them.
ProviderRouter::~ProviderRouter() = default;

void ProviderRouter::start(quint16 port)
{
    // The answers and the cache come first because the catalogue endpoint is handed references to
    // both.
    m_answers = std::make_unique<XtreamAnswers>(m_catalogue, m_clock, m_account, port, m_rawUnicode);
    m_cache = new AnswerCache(this);
    m_catalogueEndpoint =
        std::make_unique<CatalogueEndpoint>(m_catalogue, *m_answers, *m_cache, m_account, m_m3uExtras);
    m_streams = std::make_unique<StreamEndpoint>(m_catalogue, m_media, m_clock, m_account);
    m_images = std::make_unique<ImageEndpoint>(m_catalogue);
}

QStringList ProviderRouter::requestClasses(const HttpRequest &request) const
{
    const QString &path = request.path;
    if (path.startsWith(QLatin1String("/_")))
        return {};
    if (path == QLatin1String("/player_api.php")) {
        const QString action = request.queryValue(QStringLiteral("action"));
        // The broad class comes first, then the narrow one: action=abc gives "api" and "abc", and
        // a call without an action counts as "login".
        return {QStringLiteral("api"), action.isEmpty() ? QStringLiteral("login") : action};
    }
    if (path == QLatin1String("/get.php") || path == QLatin1String("/playlist.m3u"))
        return {QStringLiteral("m3u")};
    if (path == QLatin1String("/xmltv.php"))
        return {QStringLiteral("xmltv")};
    if (path == QLatin1String("/streaming/timeshift.php") || path.startsWith(QLatin1String("/timeshift/")))
        return {QStringLiteral("stream"), QStringLiteral("timeshift")};
    for (const char *kind : {"live", "movie", "series"}) {
        // The slashes on both sides make this match a whole first segment, so "/live/u/p/5.ts" is
        // a live stream but "/lively" ends as "other".
        if (path.startsWith(QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/')))
            return {QStringLiteral("stream"), QLatin1String(kind)};
    }
    if (path.startsWith(QLatin1String("/images/")))
        return {QStringLiteral("image")};
    return {QStringLiteral("other")};
}

void ProviderRouter::handle(const HttpRequest &request, std::function<void(HttpResponse)> respond)
{
    const QString &path = request.path;
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The order matters: a live path with a utc parameter must be caught before the last branch,
    // which would answer it with the endless stream. That branch also takes the "/timeshift/"
    // paths and unknown ones, which stream() turns into errors.
    if (path.startsWith(QLatin1String("/_")))
        respond(control(request));
    else if (path == QLatin1String("/player_api.php"))
        m_catalogueEndpoint->playerApi(request, std::move(respond));
    else if (path == QLatin1String("/get.php"))
        m_catalogueEndpoint->playlist(request, true, std::move(respond));
    else if (path == QLatin1String("/playlist.m3u"))
        m_catalogueEndpoint->playlist(request, false, std::move(respond));
    else if (path == QLatin1String("/streaming/timeshift.php"))
        m_streams->catchUpQuery(request, std::move(respond));
    else if (path == QLatin1String("/xmltv.php"))
        m_catalogueEndpoint->xmltv(request, std::move(respond));
    else if (segments.value(0) == QLatin1String("images"))
        respond(m_images->image(segments));
    else if (segments.value(0) == QLatin1String("live") && request.query.hasQueryItem(QStringLiteral("utc")))
        m_streams->liveArchive(request, segments, std::move(respond));
    else
        m_streams->stream(segments, std::move(respond));
}

HttpResponse ProviderRouter::control(const HttpRequest &request)
{
    if (request.path == QLatin1String("/_requests")) {
        // Clearing comes before reading, so clear=1 answers with an empty list. Without since the
        // number is 0, and as entries count from 1 all kept ones are listed.
        if (request.queryValue(QStringLiteral("clear")) == QLatin1String("1"))
            m_log.clear();
        return HttpResponse::json(m_log.toJson(request.queryValue(QStringLiteral("since")).toLongLong()));
    }
    if (request.path == QLatin1String("/_faults")) {
        QString error;
        if (request.queryValue(QStringLiteral("clear")) == QLatin1String("1"))
            m_faults.replace({});
        // The steps run as clear, set, add, whatever their order in the query: "add=X&clear=1"
        // leaves just X.
        for (const char *verb : {"set", "add"}) {
            if (!request.query.hasQueryItem(QLatin1String(verb)))
                continue;
            auto faults = FaultPlan::parse(request.queryValue(QLatin1String(verb)), &error);
            if (!faults)
                return HttpResponse::text(400, error.toUtf8() + "\n");
            // verb is a plain char pointer, so == would compare addresses and not the text.
            if (qstrcmp(verb, "set") == 0)
                m_faults.replace(*faults);
            else
                m_faults.add(*faults);
        }
        return HttpResponse::json(m_faults.toJson());
    }
    return HttpResponse::text(404, "not found\n");
}
