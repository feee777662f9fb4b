#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QString>
#include <optional>

class DataEncodeRepository;

// One call to the maker's account service: the request object is written as JSON,
// scrambled and posted as {"data": ...} to apiBaseUrl + path.
//
// UI thread only; the HTTP client and the encoder outlive the client.
class BackendClient {
public:
    BackendClient(QNetworkAccessManager &http, DataEncodeRepository &dataEncode)
        : m_http(http), m_dataEncode(dataEncode)
    {
    }

    // The answer's JSON object; nothing when the call failed: no answer, a status outside
    // 200..299, a content type that is not JSON, or a body that is not a JSON object.
    QCoro::Task<std::optional<QJsonObject>> post(QString path, QJsonObject request);

private:
    QNetworkAccessManager &m_http;
    DataEncodeRepository &m_dataEncode;
};
