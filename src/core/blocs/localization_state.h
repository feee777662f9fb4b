/*
 * Holds the state of the language choice: a status and the chosen code, copied with changes
 * through copyWith.
 */
#pragma once

#include <QString>
#include <optional>

enum class LocalizationProcessStatus {
    INIT,
    SELECT,
    SELECTED,
};

struct LocalizationStateChanges {
    std::optional<QString> selectedCode;
};

// The language chosen in the settings during this run ("" until one is chosen).
struct LocalizationState {
    LocalizationProcessStatus status = LocalizationProcessStatus::INIT;
    QString selectedCode;

    LocalizationState copyWith(LocalizationProcessStatus newStatus, LocalizationStateChanges changes = {}) const
    {
        LocalizationState next = *this;
        next.status = newStatus;
        if (changes.selectedCode)
            next.selectedCode = std::move(*changes.selectedCode);
        return next;
    }

    // Compares the status as well as the code, so choosing the same language again still gives
    // differing states: SELECTED, SELECT, then SELECTED.
    bool operator==(const LocalizationState &) const = default;
};
