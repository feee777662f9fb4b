/*
 * Puts the app's user agent on requests in createRequest(), the virtual method that get(), post()
 * and the other calls of QNetworkAccessManager go through.
 */
#include "runtime/http_override.h"

#include "runtime/app_constants.h"

#include <QNetworkRequest>

QNetworkReply *UserAgentNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                            QIODevice *outgoingData)
{
    // The request is const, so the header goes on a copy, replacing any the caller set.
    QNetworkRequest named(request);
    named.setHeader(QNetworkRequest::UserAgentHeader, AppConstants::USER_AGENT_DEFAULT);
    return QNetworkAccessManager::createRequest(op, named, outgoingData);
}

std::unique_ptr<QNetworkAccessManager> MyHttpOverrides::createHttpClient(std::chrono::milliseconds timeout)
{
    auto client = std::make_unique<UserAgentNetworkAccessManager>();
    // Qt takes milliseconds as an int here, and zero turns the timeout off.
    client->setTransferTimeout(int(timeout.count()));
    return client;
}
