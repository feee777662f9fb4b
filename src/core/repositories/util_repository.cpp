/*
 * Formats times and texts, flags adult content, and keeps small per-device state in the core box
 * through m_storage. The read notification ids are one comma-joined string: offerNotifications()
 * prunes it and readNoti() appends to it, each rewriting the whole value. getDeviceId() is the one
 * method that also writes to AppConfig, so code that reads the device id from there has to run
 * after it.
 */
#include "repositories/util_repository.h"

#include "repositories/device_identity.h"
#include "runtime/app_config.h"
#include "runtime/core_log.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoro/QCoroProcess>
#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QUuid>

using namespace std::chrono_literals;

bool UtilRepository::isAdult(const QString &text)
{
    // Plain substring match on lowered text, so "Adulthood" counts as well.
    const QString lower = text.toLower();
    return lower.contains(QLatin1String("adult")) || lower.contains(QLatin1String("xxx"))
           || lower.contains(QLatin1String("porn"));
}

bool UtilRepository::isAdultChannel(const ChannelModel &channel, const QList<CategoryModelPtr> &categories)
{
    if (isAdult(channel.title))
        return true;
    // The first category with the channel's id decides; an id found nowhere counts as not adult.
    for (const auto &category : categories)
        if (category->id == channel.categoryId)
            return isAdult(category->title);
    return false;
}

bool UtilRepository::isEqualLists(const QStringList &a, const QStringList &b)
{
    // ["a", "a", "b"] equals ["b", "a"], because the sets drop order and repeats.
    return QSet<QString>(a.begin(), a.end()) == QSet<QString>(b.begin(), b.end());
}

QString UtilRepository::decodeBase64(const QString &text)
{
    // toLatin1() turns characters outside Latin-1 into "?", which is not in the Base64 alphabet,
    // so such titles abort decoding and come back untouched.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return text;
    return QString::fromUtf8(*decoded);
}

QString UtilRepository::getTimeStrFromSeconds(qint64 seconds)
{
    const auto part = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    // 3725 seconds gives 1 hour, 2 minutes and 5 seconds: "01 : 02 : 05". Two digits are a
    // minimum, so 100 hours shows as "100".
    const qint64 hours = seconds / 3600;
    const QString rest = part((seconds % 3600) / 60) + QLatin1String(" : ") + part(seconds % 60);
    return hours >= 1 ? part(hours) + QLatin1String(" : ") + rest : rest;
}

QString UtilRepository::getTimeFormat() const
{
    // No core box yet: the default format.
    const QString stored = m_storage.hasCoreBox() ? m_storage.getCoreData(StorageKeys::timeFormat) : QString();
    return stored == u"24-hour" ? QStringLiteral("HH:mm") : QStringLiteral("hh:mm AP");
}

QString UtilRepository::getProgramTime(const QString &epochSeconds) const
{
    // The flag tells a failed parse from a real 0, which is a valid time (the epoch).
    bool ok = false;
    const qint64 seconds = epochSeconds.trimmed().toLongLong(&ok);
    if (!ok)
        return QString();
    return QDateTime::fromSecsSinceEpoch(seconds).toString(getTimeFormat());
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
    // With "3,7,9" stored and 7, 9, 12 received, 12 may be offered and "7,9" is saved. Ids missing
    // from received are forgotten, so it has to be the backend's full list, not a part of it.
    read.removeIf([&receivedIds](const QString &id) { return !receivedIds.contains(id); });
    m_storage.saveCoreData(StorageKeys::readNotifications, read.join(QLatin1Char(',')));
    return offered;
}

// Parameters are taken by value because a coroutine can outlive the caller's arguments once it
// suspends.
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
        // Saved before the first suspension, so the ids are already stored when the caller gets
        // its task back.
        m_storage.saveCoreData(StorageKeys::readNotifications, read.join(QLatin1Char(',')));
        co_await QCoro::sleepFor(10ms);
    } catch (...) {
        qCDebug(lcCore) << "notification not marked as read: an unknown error";
        // Marking as read never reports errors.
    }
}

namespace {

// The address `ipconfig /all` reports; "" where the tool is missing or fails.
QCoro::Task<QString> ipconfigAddress()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("ipconfig"));
    if (tool.isEmpty())
        co_return QString();
    QProcess process;
    process.start(tool, {QStringLiteral("/all")});
    // Awaiting keeps the event loop running for up to 30 seconds; a tool that fails to start or
    // runs longer ends as no address.
    const bool finished = co_await qCoro(process).waitForFinished(std::chrono::seconds(30));
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        co_return QString();
    co_return DeviceIdentity::fromIpconfigOutput(QString::fromLocal8Bit(process.readAllStandardOutput()));
}

} // namespace

QCoro::Task<bool> UtilRepository::getDeviceId()
{
    AppConfig &config = AppConfig::instance();
    const QString stored = m_storage.getCoreData(StorageKeys::deviceId);
    // A stored identity wins over every source below, so the device keeps its id even when its
    // adapters change.
    if (!stored.isEmpty()) {
        config.deviceId = stored;
        co_return true;
    }
    // A random identifier: the hardware address is printed on labels and seen by every
    // host on the network, and a maker's prefix leaves few values to walk through. The
    // hardware readers serve a machine without a random source.
    QString identity = DeviceIdentity::randomMacAddress();
    // Each source is tried only if the ones before it gave nothing, so the external tool normally
    // never runs.
    if (identity.isEmpty())
        identity = co_await ipconfigAddress();
    if (identity.isEmpty())
        identity = DeviceIdentity::firstWiredMacAddress();
    if (identity.isEmpty())
        identity = DeviceIdentity::machineId();
    if (identity.isEmpty()) // no adapter and no machine id: still one identity for good
        identity = QUuid::createUuid().toString(QUuid::WithoutBraces);
    config.deviceId = identity;
    m_storage.saveCoreData(StorageKeys::deviceId, identity);
    co_return true;
}

QString UtilRepository::getLockCode() const
{
    // An empty stored code counts as unset. Unlike getTimeFormat(), this does not check
    // hasCoreBox() first, so call it once the core box is open.
    const QString stored = m_storage.getCoreData(StorageKeys::lockCode);
    return stored.isEmpty() ? AppConfig::instance().setting(QStringLiteral("DEFAULT_LOCK_CODE")) : stored;
}
