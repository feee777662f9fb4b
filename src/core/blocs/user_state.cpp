/*
 * Turns the provider's expiry text into display text: "86400" becomes "1970-01-02" where local
 * time is UTC.
 */
#include "blocs/user_state.h"

#include <QDateTime>

QString expiryText(const QString &expireAt)
{
    if (expireAt.isEmpty())
        return QStringLiteral("Unlimited");
    bool ok = false;
    const qint64 seconds = expireAt.toLongLong(&ok);
    if (!ok)
        return QStringLiteral("Unknown");
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd"));
}
