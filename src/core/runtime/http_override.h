#pragma once

#include <QNetworkAccessManager>
#include <chrono>
#include <memory>

// Every HTTP request the app makes names the app with the user agent
// AppConstants::USER_AGENT_DEFAULT, whatever the caller set.
class UserAgentNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;
};

// The one factory for the app's HTTP clients.
class MyHttpOverrides {
public:
    // timeout: how long a request may go without progress (connect, send or receive).
    static std::unique_ptr<QNetworkAccessManager> createHttpClient(std::chrono::milliseconds timeout);
};
