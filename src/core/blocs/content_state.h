#pragma once

#include "records/category_model.h"
#include "records/channel_model.h"
#include "records/content_model.h"
#include "records/load_failure.h"
#include "records/program_model.h"

#include <QList>
#include <QString>
#include <optional>

enum class ContentProcessStatus {
    INIT,
    LOADING,
    LOADED,
    FAILED,
    SEARCH,
    SEARCHED,
    LIKE,
    LIKED,
    WATCH,
    WATCHED,
    CLEAR,
    CLEARED,
    SELECTED_CATEGORY,
    SELECTED_CONTENT,
    UPDATE_PROGRAMS,
    UPDATED_PROGRAMS,
    SELECT_PROGRAM,
    SELECTED_PROGRAM,
};

// The fields a copyWith changes; the ones left unset keep their value.
struct ContentStateChanges {
    std::optional<QList<CategoryModelPtr>> movieCategories;
    std::optional<QList<CategoryModelPtr>> seriesCategories;
    std::optional<QList<CategoryModelPtr>> channelCategories;
    std::optional<QList<ContentModelPtr>> movies;
    std::optional<QList<ContentModelPtr>> series;
    std::optional<QList<ChannelModelPtr>> channels;
    std::optional<QString> searchTitle;
    std::optional<int> selectedChannelCategoryIndex;
    std::optional<int> selectedChannelIndex;
    std::optional<QList<ProgramModelPtr>> programs;
    std::optional<int> selectedProgramIndex;
    // Set: the failure becomes this (nothing for none).
    std::optional<std::optional<LoadFailure>> loadFailure;
};

// The loaded catalogue of the selected playlist and the live TV selection.
struct ContentState {
    ContentProcessStatus status = ContentProcessStatus::INIT;
    QList<CategoryModelPtr> movieCategories;
    QList<CategoryModelPtr> seriesCategories;
    QList<CategoryModelPtr> channelCategories;
    QList<ContentModelPtr> movies;
    QList<ContentModelPtr> series;
    QList<ChannelModelPtr> channels;
    QString searchTitle;
    int selectedChannelCategoryIndex = -1;
    int selectedChannelIndex = -1;
    std::optional<QList<ProgramModelPtr>> programs; // of the selected channel
    int selectedProgramIndex = -1;
    // Why the last load brought no catalogue (with FAILED), or only the saved copy
    // shown in place of the provider's (with LOADED); nothing when it went well.
    std::optional<LoadFailure> loadFailure;

    ContentState copyWith(ContentProcessStatus newStatus, ContentStateChanges changes = {}) const;

    // Lists compare element by element and records by identity; the programme
    // list and its selection take no part, so their handlers emit a step between.
    bool operator==(const ContentState &other) const;
};
