#include "repositories/util_repository.h"

#include <QSet>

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
