#pragma once

#include <QHash>
#include <QString>
#include <optional>

// The deployment settings file: KEY=VALUE lines, '#' comments, optional quotes.
class EnvConfig {
public:
    // Reads the file; on failure returns nothing and puts a reason in *error.
    static std::optional<EnvConfig> load(const QString &path, QString *error = nullptr);
    static EnvConfig parse(const QByteArray &text);

    std::optional<QString> value(const QString &key) const;
    QString value(const QString &key, const QString &fallback) const;

    // Where the app looks for it: $NORVEL_ENV_FILE, else ".env" beside the executable (the
    // build tree), else where the installed app's settings are.
    static QString defaultPath();

private:
    QHash<QString, QString> m_values;
};
