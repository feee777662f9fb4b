#pragma once

#include "m3u_writer.h"
#include "request_handler.h"
#include "xtream_answers.h"

#include <QObject>

#include <memory>

class AnswerCache;
class CatalogueEndpoint;
class FaultPlan;
class ImageEndpoint;
class MediaCache;
class RequestLog;
class StreamEndpoint;

// Sends each request to its endpoint, and serves the provider's own control
// requests for tests:
//   /_requests[?since=SEQ][&clear=1]   the recorded requests as JSON
//   /_faults[?set=FAULTS|add=FAULTS|clear=1]   the run's faults (see Fault)
class ProviderRouter : public QObject, public RequestHandler {
    Q_OBJECT
public:
    ProviderRouter(const Catalogue &catalogue, const WallClock &clock, MediaCache &media, RequestLog &log,
                   FaultPlan &faults, PanelAccount account, bool rawUnicode, M3uExtras m3uExtras,
                   QObject *parent = nullptr);
    ~ProviderRouter() override;

    // Call once the port is known, before the first request.
    void start(quint16 port);

    QStringList requestClasses(const HttpRequest &request) const override;
    void handle(const HttpRequest &request, std::function<void(HttpResponse)> respond) override;

private:
    HttpResponse control(const HttpRequest &request);

    const Catalogue &m_catalogue;
    const WallClock &m_clock;
    MediaCache &m_media;
    RequestLog &m_log;
    FaultPlan &m_faults;
    PanelAccount m_account;
    bool m_rawUnicode;
    M3uExtras m_m3uExtras;
    std::unique_ptr<XtreamAnswers> m_answers;
    AnswerCache *m_cache = nullptr;
    std::unique_ptr<CatalogueEndpoint> m_catalogueEndpoint;
    std::unique_ptr<StreamEndpoint> m_streams;
    std::unique_ptr<ImageEndpoint> m_images;
};
