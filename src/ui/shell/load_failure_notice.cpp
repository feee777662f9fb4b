/*
 * Turns the end of a catalogue load into a message for the user. The content listener stores a
 * failure as pending, and showPending() delivers it at once or, if the splash screen is on top, at
 * a later change of the navigation stack. The dialog's buttons lead to retry() or
 * changePlaylist(), and a retry's outcome comes back through the same listener.
 */
#include "ui/shell/load_failure_notice.h"

#include "blocs/content_bloc.h"
#include "blocs/playlist_bloc.h"
#include "session/playlist_session.h"
#include "ui/navigation/page_table.h"
#include "ui/shell/my_app.h"

#include <utility>

LoadFailureNotice::LoadFailureNotice(MyApp &app) : m_app(app)
{
    m_contentListener = m_app.contentBloc()->listen([this](const ContentState &state) { onContentState(state); });
    // Start-up goes home a while after the load began: the message waits for home.
    connect(&m_app.router(), &Router::stackChanged, this, &LoadFailureNotice::showPending);
}

LoadFailureNotice::~LoadFailureNotice()
{
    m_app.contentBloc()->unlisten(m_contentListener);
}

void LoadFailureNotice::onContentState(const ContentState &state)
{
    const bool loaded = state.status == ContentProcessStatus::LOADED;
    if (!loaded && state.status != ContentProcessStatus::FAILED)
        return;
    // The progress indicator closes before a new failure message can open, so a retry that fails
    // again does not leave it on screen.
    if (m_retrying) {
        m_retrying = false;
        m_app.dialogs().closeProgressing();
        if (loaded)
            m_app.router().popToBottom();
    }
    if (!state.loadFailure)
        return;
    // A failure together with LOADED means a catalogue is there all the same, which selects the
    // toast instead of the dialog. A newer failure replaces one still waiting.
    m_pending = Pending{*state.loadFailure, loaded};
    showPending();
}

void LoadFailureNotice::showPending()
{
    const QString top = m_app.router().top();
    if (!m_pending || top.isEmpty() || top == PageTable::splashScreen)
        return;
    // Emptied before anything is shown, so a further stack change cannot show the same failure
    // twice.
    const Pending pending = *std::exchange(m_pending, std::nullopt);
    if (pending.catalogueKept) {
        m_app.dialogs().showToast(m_app.strings().text(QStringLiteral("load_failed_kept")));
        return;
    }
    m_app.dialogs().showLoadFailure(
        pending.failure, [this] { retry(); }, [this] { changePlaylist(); });
}

QCoro::Task<> LoadFailureNotice::retry()
{
    // Set before the selection starts, because onContentState() may see the result while this
    // coroutine is suspended. It then clears the flag, and the check below does not close the
    // indicator a second time.
    m_retrying = true;
    m_app.dialogs().showProgressing();
    co_await m_app.session().selectPlayList(m_app.playListBloc()->state().selectedPlaylistId);
    // A selection that started no load (its playlist is gone) has nothing to wait for.
    if (m_retrying && m_app.contentBloc()->state().status != ContentProcessStatus::LOADING) {
        m_retrying = false;
        m_app.dialogs().closeProgressing();
    }
}

void LoadFailureNotice::changePlaylist()
{
    if (m_app.router().top() != PageTable::playlistScreen)
        m_app.router().push(PageTable::playlistScreen);
}
