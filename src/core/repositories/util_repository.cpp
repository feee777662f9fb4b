#include "repositories/util_repository.h"

#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoro/QCoroTimer>
#include <QSet>

using namespace std::chrono_literals;

bool UtilRepository::isAdult(const QString &text)
{
    const QString lower = text.toLower();
    return lower.contains(QLatin1String("adult")) || lower.contains(QLatin1String("xxx"))
        || lower.contains(QLatin1String("porn"));
}

bool UtilRepository::isEqualLists(const QStringList &a, const QStringList &b)
{
    return QSet<QString>(a.begin(), a.end()) == QSet<QString>(b.begin(), b.end());
}

QString UtilRepository::decodeBase64(const QString &text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return text;
    return QString::fromUtf8(*decoded);
}

QList<NotificationModelPtr> UtilRepository::offerNotifications(const QList<NotificationModelPtr> &received,
                                                               const QString &appType)
{
    QStringList read = m_storage.getCoreData(StorageKeys::readNotifications).split(QLatin1Char(','));
    QSet<QString> receivedIds;
    QList<NotificationModelPtr> offered;
    for (const NotificationModelPtr &notification : received) {
        receivedIds.insert(notification->id);
        if (notification->isFor(appType) && !read.contains(notification->id))
            offered.append(notification);
    }
    read.removeIf([&receivedIds](const QString &id) { return !receivedIds.contains(id); });
    m_storage.saveCoreData(StorageKeys::readNotifications, read.join(QLatin1Char(',')));
    return offered;
}

QCoro::Task<> UtilRepository::readNoti(QList<NotificationModelPtr> offered, bool isAll, QString notiId)
{
    try {
        QStringList read = m_storage.getCoreData(StorageKeys::readNotifications).split(QLatin1Char(','));
        if (isAll) {
            for (const NotificationModelPtr &notification : offered) {
                if (!read.contains(notification->id))
                    read.append(notification->id);
            }
        } else {
            if (notiId.isEmpty())
                co_return;
            if (!read.contains(notiId))
                read.append(notiId);
        }
        m_storage.saveCoreData(StorageKeys::readNotifications, read.join(QLatin1Char(',')));
        co_await QCoro::sleepFor(10ms);
    } catch (...) {
        // Marking as read never reports errors.
    }
}
