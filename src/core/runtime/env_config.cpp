/*
 * Turns KEY=VALUE text into a hash of strings and looks values up in it. load() hands the bytes of
 * the file to parse(), which passes over lines it cannot use without reporting them, so nullopt
 * from load() means the file did not open. The fallback of value() stands in for an absent key,
 * not for one set to nothing.
 */
#include "runtime/env_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

std::optional<EnvConfig> EnvConfig::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return parse(file.readAll());
}

EnvConfig EnvConfig::parse(const QByteArray &text)
{
    EnvConfig config;
    for (const QByteArray &rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The first '=' splits the line, so A=b=c gives A the value b=c.
        const qsizetype eq = line.indexOf(u'=');
        // Covers a line without '=' (-1) and one with no name before it (0).
        if (eq <= 0)
            continue;
        QString key = line.left(eq).trimmed();
        if (key.startsWith(QLatin1String("export ")))
            key = key.mid(7).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        // The size check keeps a lone quote from matching itself as both ends. Trimming came
        // first, so spaces inside the quotes survive.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        // A repeated key keeps its last value, since insert() replaces.
        config.m_values.insert(key, value);
    }
    return config;
}

std::optional<QString> EnvConfig::value(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

QString EnvConfig::value(const QString &key, const QString &fallback) const
{
    return value(key).value_or(fallback);
}

QString EnvConfig::defaultPath()
{
    const QString fromEnvironment = qEnvironmentVariable("NORVEL_ENV_FILE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(QStringLiteral(".env"));
    if (QFile::exists(beside))
        return beside;
    // Installed, the settings are with the app's data (share/norvel-iptv-pro).
    return QDir::cleanPath(programDir.filePath(QStringLiteral(NORVEL_PROGRAM_TO_ENV_FILE)));
}
