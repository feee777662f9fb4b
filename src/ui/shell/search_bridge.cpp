/*
 * Routes a search box's text to one of two blocs by its kind, and reads the filter back from the
 * same bloc's state.
 */
#include "ui/shell/search_bridge.h"

#include "blocs/content_bloc.h"
#include "blocs/episods_bloc.h"
#include "ui/shell/my_app.h"

void SearchBridge::search(const QString &kind, const QString &text)
{
    MyApp *app = MyApp::instance();
    // Any kind but "episode" reaches the catalogue, an empty one included.
    if (kind == kEpisode)
        app->episodsBloc()->searchTitle(text);
    else
        app->contentBloc()->searchTitle(text);
}

QString SearchBridge::searchText(const QString &kind) const
{
    MyApp *app = MyApp::instance();
    return kind == kEpisode ? app->episodsBloc()->state().searchTitle : app->contentBloc()->state().searchTitle;
}
