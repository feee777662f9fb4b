#include "ui/shell/clock_format.h"

#include "runtime/service_registry.h"
#include "l10n/locale_id.h"
#include "repositories/util_repository.h"
#include "storage/storage_repository.h"
#include "ui/shell/my_app.h"

#include <QLocale>

namespace {

QLocale interfaceLocale()
{
    MyApp *app = MyApp::instance();
    const QString code = app ? app->strings().languageCode() : QStringLiteral("en");
    return QLocale(LocaleId::parse(code).toString());
}

} // namespace

QString ClockFormat::timeFormat() const
{
    auto &registry = ServiceRegistry::instance();
    if (!registry.isRegistered<UtilRepository>())
        return QStringLiteral("hh:mm AP");
    return registry.get<UtilRepository>().getTimeFormat();
}

QString ClockFormat::timeText(const QDateTime &at) const
{
    return interfaceLocale().toString(at, timeFormat());
}

QString ClockFormat::dateText(const QDateTime &at) const
{
    return interfaceLocale().toString(at, QStringLiteral("dddd, MMM d"));
}
