#pragma once

#include "l10n/writing_system.h"
#include "string_keys.h"

#include <QHash>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The interface texts of the current language for QML, one property per key
// (Strings.live_tv, declared by the generated StringKeys); bindings follow a language
// change by themselves. UI thread only; the app shell owns the one instance.
class AppStrings : public StringKeys {
    Q_OBJECT
    QML_NAMED_ELEMENT(Strings)
    QML_SINGLETON
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY languageCodeChanged)
    // The text styles drop their letter spacing where the language's letters join.
    Q_PROPERTY(bool lettersJoin READ lettersJoin NOTIFY languageCodeChanged)
public:
    // No default argument: QML must take the shell's instance from create(), not make its own.
    explicit AppStrings(QObject *parent);

    static AppStrings *create(QQmlEngine *, QJSEngine *);

    // "en", "de", "pt", "pt_br"...: lower case as stored.
    QString languageCode() const { return m_code; }
    // The shell turns this into the application's layout direction, which the window
    // mirrors by and the keys follow.
    bool rightToLeft() const { return m_writing.rightToLeft; }
    bool lettersJoin() const { return m_writing.lettersJoin; }
    void setLanguage(const QString &code);
    // "" for a key the catalogue lacks.
    Q_INVOKABLE QString text(const QString &key) const override;

Q_SIGNALS:
    void languageCodeChanged();

private:
    QString m_code;
    WritingSystem m_writing;
    QHash<QString, QString> m_texts;
};
