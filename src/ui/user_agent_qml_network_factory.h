#pragma once

#include <QQmlNetworkAccessManagerFactory>

// Pictures and other network loads made by QML views go through the app's HTTP
// client, so they carry its user agent too.
class UserAgentQmlNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager *create(QObject *parent) override;
};
