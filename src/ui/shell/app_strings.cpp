/*
 * Holds the texts of one catalogue in a hash that QML reads through text(). setLanguage() refills
 * the hash and signals the change, while create() hands the QML engine the instance that the shell
 * already owns.
 */
#include "ui/shell/app_strings.h"

#include "l10n/app_localizations.h"
#include "l10n/locale_id.h"
#include "ui/shell/my_app.h"
#include "ui/shell/ui_log.h"

#include <QJSEngine>

AppStrings::AppStrings(QObject *parent) : StringKeys(parent)
{
    setLanguage(QStringLiteral("en"));
}

AppStrings *AppStrings::create(QQmlEngine *, QJSEngine *)
{
    AppStrings *strings = &MyApp::instance()->strings();
    // Without this the QML engine could take ownership and delete an object that is a member of
    // MyApp.
    QJSEngine::setObjectOwnership(strings, QJSEngine::CppOwnership);
    return strings;
}

void AppStrings::setLanguage(const QString &code)
{
    const QString lower = code.toLower();
    const AppLocalizations *catalogue = nullptr;
    try {
        // "pt_br" is Brazilian Portuguese; every other code stands for its language alone.
        catalogue = &AppLocalizations::lookupAppLocalizations(LocaleId::parse(lower));
    } catch (const std::exception &error) {
        qCDebug(lcUi) << "language" << code << "unknown, English instead:" << error.what();
        catalogue = &AppLocalizations::lookupAppLocalizations(LocaleId::parse(u"en"));
    }
    // The key list does not depend on the language, so each pass overwrites the previous
    // language's texts and none of them stays behind.
    for (const QString &key : AppLocalizations::keys())
        m_texts.insert(key, catalogue->text(key));
    Q_EMIT textsChanged();
    if (m_code != lower) {
        m_code = lower;
        m_writing = WritingSystem::of(catalogue->localeName());
        Q_EMIT languageCodeChanged();
    }
}

QString AppStrings::text(const QString &key) const
{
    return m_texts.value(key);
}
