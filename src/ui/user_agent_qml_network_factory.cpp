#include "ui/user_agent_qml_network_factory.h"

#include "app/http_override.h"

QNetworkAccessManager *UserAgentQmlNetworkFactory::create(QObject *parent)
{
    auto *client = new UserAgentNetworkAccessManager(parent);
    return client;
}
