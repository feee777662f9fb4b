#pragma once

#include <QNetworkAccessManager>
#include <chrono>
#include <memory>

class StorageRepository;
class UtilRepository;
class DataEncodeRepository;

// The backend account calls and the provider login of the selected playlist.
class PlaylistRepository {
public:
    static constexpr std::chrono::seconds kTimeout{60};

    PlaylistRepository(std::unique_ptr<QNetworkAccessManager> http, StorageRepository &storage, UtilRepository &util,
                       DataEncodeRepository &dataEncode)
        : m_http(std::move(http)), m_storage(storage), m_util(util), m_dataEncode(dataEncode)
    {
    }

    QNetworkAccessManager &http() { return *m_http; }

    // Offline start attempts so far.
    int retryCount = 0;

private:
    std::unique_ptr<QNetworkAccessManager> m_http;
    [[maybe_unused]] StorageRepository &m_storage;
    [[maybe_unused]] UtilRepository &m_util;
    [[maybe_unused]] DataEncodeRepository &m_dataEncode;
};
