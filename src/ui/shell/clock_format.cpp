/*
 * Formats dates and times with Qt patterns in a locale built from the current interface language,
 * looked up anew on each call.
 */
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
    // The strings keep the code in lower case, such as "pt_br"; parsing it first gives QLocale a
    // proper locale name.
    return QLocale(LocaleId::parse(MyApp::instance()->strings().languageCode()).toString());
}

} // namespace

QString ClockFormat::timeFormat() const
{
    return ServiceRegistry::instance().get<UtilRepository>().getTimeFormat();
}

QString ClockFormat::timeText(const QDateTime &at) const
{
    return interfaceLocale().toString(at, timeFormat());
}

QString ClockFormat::dateText(const QDateTime &at) const
{
    return interfaceLocale().toString(at, QStringLiteral("dddd, MMM d"));
}
