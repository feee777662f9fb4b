#pragma once

#include "blocs/bloc.h"
#include "blocs/content_state.h"
#include "records/contents_type.h"

#include <QStringList>

class ContentRepository;
class PlayerRepository;
class StorageRepository;

struct LoadContents {
    QString m3uUrl; // empty for an Xtream playlist
    // Why the player API refused or missed the account the playlist URL names. It is
    // the reason given when the M3U load fails too; with an Xtream load, the catalogue
    // comes from what the playlist's box saved.
    std::optional<LoadFailure> loginFailure;
};
struct SearchContentTitle {
    QString title;
};
struct ClearContentSearch {
    bool reset;
};
struct LikedContent {
    ContentsType kind;
    QString id;
    bool liked;
};
struct WatchedContent {
    ContentsType kind;
    QString id;
};
struct AddToContinueMovies {
    QString id;
    double progress;
};
struct RemoveFromContinueMovies {
    QString id;
};
struct ClearLocalContent {
    ContentsType kind;
    QStringList ids;
};
struct SelectChannel {
    bool isCategory;
    int index;
};
struct UpdatePrograms {
    QList<ProgramModelPtr> programs;
};
struct SelectProgram {
    int index;
};
struct ClearContents {};

// The catalogue of the selected playlist for the whole app. Operations only hand
// an event to its handler and return. Create with std::make_shared; UI thread only.
class ContentBloc : public Bloc<ContentState> {
public:
    ContentBloc(PlayerRepository &player, StorageRepository &storage, ContentRepository &content);

    // Ends in LOADED, or in FAILED with the state's loadFailure when no catalogue came.
    void loadContents(const QString &m3uUrl = QString(), std::optional<LoadFailure> loginFailure = std::nullopt);
    void searchTitle(const QString &title);
    void clearSearch(bool reset);
    void liked(ContentsType kind, const QString &id, bool liked);
    void watched(ContentsType kind, const QString &id);
    void addToContinueMovies(const QString &id, double progress);
    void removeFromContinueMovies(const QString &id);
    void clearLocalContent(ContentsType kind, const QStringList &ids);
    void selectChannel(bool isCategory, int index);
    void updatePrograms(const QList<ProgramModelPtr> &programs);
    void selectProgram(int index);
    void clear();

private:
    QCoro::Task<> onLoadContents(LoadContents event);
    QCoro::Task<> onSearchContentTitle(SearchContentTitle event);
    QCoro::Task<> onClearContentSearch(ClearContentSearch event);
    QCoro::Task<> onLikedContent(LikedContent event);
    QCoro::Task<> onWatchedContent(WatchedContent event);
    QCoro::Task<> onAddToContinueMovies(AddToContinueMovies event);
    QCoro::Task<> onRemoveFromContinueMovies(RemoveFromContinueMovies event);
    QCoro::Task<> onClearLocalContent(ClearLocalContent event);
    QCoro::Task<> onSelectChannel(SelectChannel event);
    QCoro::Task<> onUpdatePrograms(UpdatePrograms event);
    QCoro::Task<> onSelectProgram(SelectProgram event);
    QCoro::Task<> onClearContents(ClearContents event);

    PlayerRepository &m_player;
    StorageRepository &m_storage;
    ContentRepository &m_content;
};
