#pragma once

#include "records/category_model.h"
#include "records/channel_model.h"
#include "records/notification_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

class StorageRepository;

// Formatting and device helpers shared by screens and repositories.
class UtilRepository {
public:
    explicit UtilRepository(StorageRepository &storage) : m_storage(storage) {}

    // Whether a title or category name looks like adult content.
    static bool isAdult(const QString &text);
    // A channel is adult by its own title or by the title of its own category (the one
    // whose id is its categoryId); categories: the live categories to look it up in.
    static bool isAdultChannel(const ChannelModel &channel, const QList<CategoryModelPtr> &categories);
    // Same elements on both sides, whatever their order and repetitions.
    static bool isEqualLists(const QStringList &a, const QStringList &b);
    // Standard Base64, then UTF-8: how the provider sends programme titles and descriptions.
    // Text that is not Base64 is given back as it stands (some panels send plain titles);
    // malformed UTF-8 shows as U+FFFD.
    static QString decodeBase64(const QString &text);

    // "MM : SS", or "HH : MM : SS" from one hour on; every part at least two digits.
    static QString getTimeStrFromSeconds(qint64 seconds);
    // The clock pattern of every displayed time: "HH:mm" when "time-format" holds
    // "24-hour", else the 12-hour "hh:mm AP" (09:30 PM). A QDateTime format.
    QString getTimeFormat() const;
    // The parental PIN: the stored "lock-code", else the DEFAULT_LOCK_CODE setting.
    QString getLockCode() const;
    // Epoch seconds as text to the local clock time in getTimeFormat(); "" when not a number.
    QString getProgramTime(const QString &epochSeconds) const;

    // The received notifications to offer on a device of appType, in received order:
    // those meant for it whose ids were not read yet. Read ids the backend no longer
    // sends are dropped from "read-notifications" so the key does not grow without end.
    // Throws std::logic_error when the core box is not open.
    QList<NotificationModelPtr> offerNotifications(const QList<NotificationModelPtr> &received, const QString &appType);
    // Remembers notifications as read in "read-notifications": notiId, or every one of
    // offered when isAll is set. Never fails; an empty notiId writes nothing.
    QCoro::Task<> readNoti(QList<NotificationModelPtr> offered, bool isAll = false, QString notiId = QString());

    // Sets AppConfig::deviceId: the stored "device-id", else the address `ipconfig /all`
    // gives where that tool exists, else the first physical wired adapter's MAC address,
    // else the machine id (else a random id); a new identity is stored for later starts.
    // Always true.
    QCoro::Task<bool> getDeviceId();

    // Whether a window of this logical size gets the large layout (1400 x 900 does not).
    static bool isFullScreen(double width, double height) { return width > 1400 && height > 800; }

private:
    StorageRepository &m_storage;
};
