#pragma once

#include "http_request.h"
#include "http_response.h"

#include <QObject>
#include <QStringList>

#include <functional>

// What the server asks of the provider's routes.
class RequestHandler {
public:
    virtual ~RequestHandler() = default;
    // The fault classes of a request (see Fault). Empty for the provider's own
    // control requests, which faults never hit and the request log skips.
    virtual QStringList requestClasses(const HttpRequest &request) const = 0;
    // Answers now or later through respond, on the server's thread.
    virtual void handle(const HttpRequest &request, std::function<void(HttpResponse)> respond) = 0;
};
