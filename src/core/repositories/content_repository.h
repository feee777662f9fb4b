#pragma once

#include <QNetworkAccessManager>
#include <chrono>
#include <memory>

class StorageRepository;

// The provider's catalogue, details and guide, with their cache.
class ContentRepository {
public:
    // Big catalogues on slow panels take minutes.
    static constexpr std::chrono::seconds kTimeout{180};

    ContentRepository(std::unique_ptr<QNetworkAccessManager> http, StorageRepository &storage)
        : m_http(std::move(http)), m_storage(storage)
    {
    }

    QNetworkAccessManager &http() { return *m_http; }

private:
    std::unique_ptr<QNetworkAccessManager> m_http;
    [[maybe_unused]] StorageRepository &m_storage;
};
