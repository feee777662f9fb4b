/*
 * Keeps text values in two boxes, one for the whole app and one for the selected playlist,
 * converting between QString and the UTF-8 bytes the boxes take. Two coroutines open the boxes,
 * and the accessors go through coreHive() and dataHive(), which refuse to work before that. Lists
 * are built on the string accessors.
 */
#include "storage/storage_repository.h"

#include "runtime/app_constants.h"
#include "storage/storage_keys.h"

#include <stdexcept>

// The path is copied before it is moved: m_directory is declared ahead of m_store, so it is
// initialised first. Swapping the two members would copy from a moved-from string.
StorageRepository::StorageRepository(QString dataDirectory)
    : m_directory(dataDirectory), m_store(std::move(dataDirectory))
{
}

QString StorageRepository::playlistFile(const QString &suffix) const
{
    if (m_playlistBox.isEmpty())
        return QString();
    return m_directory + u'/' + BoxStore::fileNameFor(m_playlistBox).chopped(3) + u'.' + suffix;
}

QCoro::Task<> StorageRepository::initCoreStorage()
{
    m_coreHive = co_await m_store.open(AppConstants::CORE_BOX_NAME);
}

QString StorageRepository::setBoxName(const QString &playlistId)
{
    return AppConstants::PLAYLIST_BOX_PREFIX + playlistId;
}

QCoro::Task<> StorageRepository::initDataStroage(const QString &playlistId)
{
    // With selections 1 and 2 under way, a late box 1 finds m_dataSelection at 2 and is dropped.
    // The box name changes before the wait, so playlistFile() may already name the new playlist
    // while dataHive() still gives the previous box.
    const quint64 selection = ++m_dataSelection;
    m_playlistBox = setBoxName(playlistId);
    auto box = co_await m_store.open(m_playlistBox);
    // A slower open of a playlist chosen earlier must not replace a later choice.
    if (selection == m_dataSelection)
        m_dataHive = std::move(box);
}

Box &StorageRepository::coreHive() const
{
    if (!m_coreHive)
        throw std::logic_error("the core box is not open");
    return *m_coreHive;
}

Box &StorageRepository::dataHive() const
{
    if (!m_dataHive)
        throw std::logic_error("no playlist box is open");
    return *m_dataHive;
}

QString StorageRepository::getCoreData(const QString &key, const QString &defaultVal) const
{
    const auto value = coreHive().get(key);
    // An absent key gives defaultVal; a stored empty text counts as a value and comes back empty.
    return value ? QString::fromUtf8(*value) : defaultVal;
}

void StorageRepository::saveCoreData(const QString &key, const QString &value)
{
    coreHive().put(key, value.toUtf8());
}

QCoro::Task<> StorageRepository::clearCoreData()
{
    coreHive().clear();
    co_return;
}

QString StorageRepository::getStringData(const QString &key) const
{
    return QString::fromUtf8(dataHive().get(key).value_or(QByteArray()));
}

void StorageRepository::saveStringData(const QString &key, const QString &text)
{
    dataHive().put(key, text.toUtf8());
}

QStringList StorageRepository::getListData(const QString &key) const
{
    return getStringData(key).split(QLatin1Char(','));
}

void StorageRepository::saveListData(const QString &key, const QStringList &list)
{
    saveStringData(key, list.join(QLatin1Char(',')));
}

QStringList StorageRepository::readIdList(QLatin1String key) const
{
    // Returning before dataHive() means a kind without a list needs no open box.
    if (key.isEmpty())
        return {};
    const QString value = getStringData(key);
    // Splitting "" would give one empty id instead of none.
    return value.isEmpty() ? QStringList() : value.split(QLatin1Char(','));
}

QStringList StorageRepository::getWatchedContents(ContentsType kind) const
{
    return readIdList(StorageKeys::watchedKey(kind));
}

QStringList StorageRepository::getFavoriteContents(ContentsType kind) const
{
    return readIdList(StorageKeys::favoriteKey(kind));
}

QStringList StorageRepository::getLockedCategories(ContentsType kind) const
{
    return readIdList(StorageKeys::lockedKey(kind));
}

QByteArray StorageRepository::getStringBytes(const QString &key) const
{
    return dataHive().get(key).value_or(QByteArray());
}

void StorageRepository::saveStringBytes(const QString &key, QByteArray utf8)
{
    dataHive().put(key, std::move(utf8));
}
