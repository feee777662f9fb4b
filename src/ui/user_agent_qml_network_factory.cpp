#include "ui/user_agent_qml_network_factory.h"

#include "runtime/http_override.h"

#include <QNetworkDiskCache>
#include <QNetworkRequest>

namespace {

// The app's client that answers from the disk cache when it holds the picture,
// whatever freshness headers the picture server sent (most send none).
class CachedPictureNetworkAccessManager : public UserAgentNetworkAccessManager {
public:
    using UserAgentNetworkAccessManager::UserAgentNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override
    {
        QNetworkRequest preferCache(request);
        if (op == GetOperation)
            preferCache.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        return UserAgentNetworkAccessManager::createRequest(op, preferCache, outgoingData);
    }
};

} // namespace

QNetworkAccessManager *UserAgentQmlNetworkFactory::create(QObject *parent)
{
    auto *client = new CachedPictureNetworkAccessManager(parent);
    client->setTransferTimeout(kTimeoutMs);
    if (!m_cacheDirectory.isEmpty()) {
        auto *cache = new QNetworkDiskCache(client);
        cache->setCacheDirectory(m_cacheDirectory);
        cache->setMaximumCacheSize(kMaxCacheBytes);
        client->setCache(cache);
    }
    return client;
}
