#pragma once

#include "records/theme_model.h"

#include <QList>
#include <QString>
#include <optional>

enum class ThemeProcessStatus {
    INIT,
    LOADING,
    LOADED,
};

struct ThemeStateChanges {
    std::optional<QList<ThemeModelPtr>> themes;
    std::optional<QString> currentThemeId;
};

// The service's colour themes and the current one. Kept for the account data and
// offline starts; no screen reads it yet.
struct ThemeState {
    ThemeProcessStatus status = ThemeProcessStatus::INIT;
    QList<ThemeModelPtr> themes;
    QString currentThemeId;

    ThemeState copyWith(ThemeProcessStatus newStatus, ThemeStateChanges changes = {}) const
    {
        ThemeState next = *this;
        next.status = newStatus;
        if (changes.themes)
            next.themes = std::move(*changes.themes);
        if (changes.currentThemeId)
            next.currentThemeId = std::move(*changes.currentThemeId);
        return next;
    }

    // Themes compare element by element, each by identity.
    bool operator==(const ThemeState &other) const
    {
        return status == other.status && themes == other.themes && currentThemeId == other.currentThemeId;
    }
};
