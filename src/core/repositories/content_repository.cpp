#include "repositories/content_repository.h"

ContentRepository::ContentRepository(std::unique_ptr<QNetworkAccessManager> http, StorageRepository &storage)
    : m_http(std::move(http)), m_storage(storage)
{
}

ContentRepository::~ContentRepository() = default;
