/*
 * Reads the settings file and picks out the two values the backend needs. A missing or unusable
 * alphabet stops the load, while a missing portal URL is allowed.
 */
#include "backend_settings.h"

#include "runtime/env_config.h"
#include "repositories/data_encode_repository.h"

std::optional<BackendSettings> BackendSettings::load(const QString &envFile, QString *error)
{
    QString reason;
    const auto env = EnvConfig::load(envFile, &reason);
    if (!env) {
        *error = QStringLiteral("cannot read the settings file %1: %2").arg(envFile, reason);
        return std::nullopt;
    }
    BackendSettings settings;
    const auto alphabet = env->value(QStringLiteral("SCRAMBLE_ALPHABET"));
    if (!alphabet) {
        *error = QStringLiteral("%1 has no SCRAMBLE_ALPHABET").arg(envFile);
        return std::nullopt;
    }
    // An empty problem means the alphabet is usable. Checking here lets main build its
    // DataEncodeRepository straight from the value. The text must read on from "SCRAMBLE_ALPHABET
    // in FILE".
    const QString problem = DataEncodeRepository::alphabetProblem(*alphabet);
    if (!problem.isEmpty()) {
        *error = QStringLiteral("SCRAMBLE_ALPHABET in %1 %2").arg(envFile, problem);
        return std::nullopt;
    }
    settings.scrambleAlphabet = *alphabet;
    settings.portalUrl = env->value(QStringLiteral("PORTAL_URL"), QString());
    return settings;
}
