#pragma once

#include "blocs/bloc.h"
#include "blocs/episods_state.h"
#include "records/content_model.h"

#include <QJsonObject>
#include <functional>

class ContentBloc;
class PlayerRepository;
class StorageRepository;

struct LoadEpisods {
    ContentModelPtr series;
    QJsonObject details; // the provider's series detail; empty for an M3U playlist
};
struct SearchEpisodsTitle {
    QString title;
};
struct ClearEpisods {};
struct LikedEpisod {
    QString key; // series id "-" episode id
    bool liked;
};
struct WatchedEpisod {
    QString key; // series id "-" episode id
};
struct AddToContinueEpisods {
    QString key; // series id ":" episode id
    double progress;
};
struct SelectEpisod {
    bool isSeason;
    int index;
};

// The open series' seasons and episodes, and the marks on them. Marking the
// first episode also marks the series through the content machine.
// Create with std::make_shared; UI thread only.
class EpisodsBloc : public Bloc<EpisodsState> {
public:
    // seasonWord gives the interface language's word for "Season", read at each load.
    EpisodsBloc(PlayerRepository &player, StorageRepository &storage, ContentBloc &content,
                std::function<QString()> seasonWord);

    void loadEpisods(const ContentModelPtr &series, const QJsonObject &details);
    void searchTitle(const QString &title);
    void clear();
    void liked(const QString &key, bool liked);
    void watched(const QString &key);
    void addToContinueEpisods(const QString &key, double progress);
    void selectEpisod(bool isSeason, int index);

private:
    QCoro::Task<> onLoadEpisods(LoadEpisods event);
    QCoro::Task<> onSearchEpisodsTitle(SearchEpisodsTitle event);
    QCoro::Task<> onClearEpisods(ClearEpisods event);
    QCoro::Task<> onLikedEpisod(LikedEpisod event);
    QCoro::Task<> onWatchedEpisod(WatchedEpisod event);
    QCoro::Task<> onAddToContinueEpisods(AddToContinueEpisods event);
    QCoro::Task<> onSelectEpisod(SelectEpisod event);

    PlayerRepository &m_player;
    StorageRepository &m_storage;
    ContentBloc &m_content;
    std::function<QString()> m_seasonWord;
};
