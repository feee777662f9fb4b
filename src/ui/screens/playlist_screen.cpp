/*
 * Keeps a selection over the playlist tiles and runs the action dialog, the form, Connect and
 * Delete on top of it. Keys and pointer both change m_selected, and QML is then asked to move the
 * focus, after a short delay for keys and at once for the pointer. Tile indices run from 0 to
 * playlistCount(), the last being the add tile. Connect listens to the content state until the new
 * catalogue has loaded, failed or run out of time, and finishConnect() ends that wait. Delete runs
 * as a coroutine that does not depend on the screen.
 */
#include "ui/screens/playlist_screen.h"

#include "blocs/content_bloc.h"
#include "blocs/playlist_bloc.h"
#include "runtime/app_config.h"
#include "session/playlist_session.h"
#include "ui/navigation/page_table.h"
#include "ui/shell/my_app.h"

#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QMetaEnum>
#include <QUrl>

namespace {

const QString kEditProtected = QStringLiteral("Disabled to edit playlist");

// Deletes behind the progress indicator and reports it in a toast; a device left
// without playlists starts over from the splash screen.
QCoro::Task<> deletePlaylist(MyApp *app, QString playlistId)
{
    app->dialogs().showProgressing();
    const bool deleted = co_await app->session().deletePlaylist(playlistId);
    app->dialogs().closeProgressing();
    app->dialogs().showToast(deleted ? QStringLiteral("Success to delete playlist")
                                     : QStringLiteral("Failed to delete  playlist"));
    // The playlist state takes the new list first.
    QTimer settle;
    // The timer lives in the coroutine and only delays the check below. That check also runs after
    // a failed delete, and goes by the playlists that are left, not by the result.
    settle.setSingleShot(true);
    settle.start(PlaylistScreen::kDeleteSettleMs);
    co_await qCoro(settle).waitForTimeout();
    if (app->playListBloc()->state().playlists.isEmpty())
        app->router().replaceAll(PageTable::splashScreen);
}

} // namespace

PlaylistScreen::PlaylistScreen(const ScreenContext &context, QObject *parent)
    : ScreenController(parent), m_app(context.app)
{
    m_playlists = m_app.playListBloc()->state().playlists;
    // Each key step restarts this timer, so quick presses lead to one focus request. Three presses
    // 20 ms apart ask once, 50 ms after the last, for the tile selected by then.
    m_focusStep.setSingleShot(true);
    m_focusStep.setInterval(kFocusStepMs);
    connect(&m_focusStep, &QTimer::timeout, this, [this] {
        if (m_selected >= 0)
            Q_EMIT focusRequested(m_selected);
    });
    m_connectDeadline.setSingleShot(true);
    m_connectDeadline.setInterval(kConnectWaitMs);
    // Running out of time counts as done: the user goes home even though the catalogue has not
    // reported that it loaded.
    connect(&m_connectDeadline, &QTimer::timeout, this, [this] { finishConnect(true); });
    m_playListListener = m_app.playListBloc()->listen([this](const PlayListState &state) {
        m_playlists = state.playlists;
        // Keeps the selection inside a list that shrank. With 5 playlists and the add tile
        // selected, m_selected is 5; after one is removed it becomes 4, the add tile's new place.
        // A smaller index stays and may now name another playlist.
        if (m_selected > playlistCount()) {
            m_selected = playlistCount();
            Q_EMIT selectedChanged();
        }
        Q_EMIT tilesChanged();
    });
}

// Both listeners capture this screen and must not outlive it. The content listener is set only
// while a Connect waits; 0 means there is none.
PlaylistScreen::~PlaylistScreen()
{
    m_app.playListBloc()->unlisten(m_playListListener);
    if (m_contentListener)
        m_app.contentBloc()->unlisten(m_contentListener);
}

int PlaylistScreen::playlistCount() const
{
    return int(m_playlists.size());
}

// The connected id is read from the state on each call, so a new connection shows once
// tilesChanged makes QML read again. The add tile carries no key but "add".
QVariantList PlaylistScreen::tiles() const
{
    const QString connectedId = m_app.playListBloc()->state().selectedPlaylistId;
    QVariantList list;
    for (const PlayListModelPtr &playlist : m_playlists) {
        list.append(QVariantMap{{QStringLiteral("name"), playlist->name},
                                {QStringLiteral("url"), playlist->url},
                                {QStringLiteral("connected"), playlist->id == connectedId},
                                {QStringLiteral("protected"), playlist->isProtected},
                                {QStringLiteral("demo"), playlist->isDemo},
                                {QStringLiteral("add"), false}});
    }
    list.append(QVariantMap{{QStringLiteral("add"), true}});
    return list;
}

QStringList PlaylistScreen::actions() const
{
    if (!m_actionPlaylist)
        return {};
    const AppStrings &strings = m_app.strings();
    // The rows must stay in the order of Action, since a row's index is passed to chooseAction()
    // as the action.
    return {strings.text(QStringLiteral("connect")), strings.text(QStringLiteral("edit")),
            strings.text(QStringLiteral("delete"))};
}

QString PlaylistScreen::macAddress() const
{
    return AppConfig::instance().macAddress;
}

QString PlaylistScreen::deviceKey() const
{
    return AppConfig::instance().deviceKey;
}

QString PlaylistScreen::portalPage() const
{
    // The two parts are joined without a separator, so the setting has to end with a slash.
    return AppConfig::instance().setting(QStringLiteral("PORTAL_URL")) + QStringLiteral("playlist");
}

QString PlaylistScreen::portalPlaylistUrl() const
{
    return AppConfig::instance().portalPlaylistUrl;
}

// Keys go to the topmost layer: the form, then the action dialog, then the tiles.
bool PlaylistScreen::handleKeyboard(int key)
{
    const auto physical = PhysicalKey::Key(key);
    if (m_form)
        return m_form->handleKeyboard(key);
    if (m_actionPlaylist) {
        switch (physical) {
        case PhysicalKey::Escape:
            closeActions();
            break;
        case PhysicalKey::Up:
        case PhysicalKey::Down: {
            const int next = m_highlightedAction + (physical == PhysicalKey::Down ? 1 : -1);
            // The highlight stops at both ends. On Delete, index 2, Down gives 3 and nothing
            // changes.
            if (next >= Connect && next <= Delete) {
                m_highlightedAction = next;
                Q_EMIT actionsChanged();
            }
            break;
        }
        case PhysicalKey::Enter:
        case PhysicalKey::Space:
            chooseAction(m_highlightedAction);
            break;
        default:
            break;
        }
        return true; // the dialog is modal
    }
    const int last = playlistCount(); // the add tile
    switch (physical) {
    case PhysicalKey::Escape:
        back();
        return true;
    case PhysicalKey::Down:
        // Moves one row down if that tile exists. With 4 playlists the add tile is 4: from 1 the
        // step reaches it, from 2 it would be 5 and the selection stays. With nothing selected, -1
        // + 3 gives the same 2 that is written out here.
        if (m_selected < 0 ? 2 <= last : m_selected + kColumns <= last)
            select(m_selected < 0 ? 2 : m_selected + kColumns);
        return true;
    case PhysicalKey::Up:
        if (m_selected - kColumns >= 0)
            select(m_selected - kColumns);
        return true;
    case PhysicalKey::Right:
    case PhysicalKey::Tab:
        // Steps run on across row ends, from 2 to 3, and with nothing selected the first step
        // lands on tile 0.
        if (m_selected + 1 <= last)
            select(m_selected + 1);
        return true;
    case PhysicalKey::Left:
        if (m_selected - 1 >= 0)
            select(m_selected - 1);
        return true;
    case PhysicalKey::Enter:
        if (m_selected >= 0)
            act(m_selected);
        return true;
    default:
        return false;
    }
}

// The timer starts even if the index is unchanged, so that the tile gets the focus again.
void PlaylistScreen::select(int index)
{
    if (m_selected != index) {
        m_selected = index;
        Q_EMIT selectedChanged();
    }
    m_focusStep.start();
}

void PlaylistScreen::hoverTile(int index)
{
    if (index < 0 || index > playlistCount() || m_actionPlaylist || m_form)
        return;
    // A pending key step would only ask a second time for the focus that is requested below.
    m_focusStep.stop();
    if (m_selected != index) {
        m_selected = index;
        Q_EMIT selectedChanged();
    }
    Q_EMIT focusRequested(index);
}

void PlaylistScreen::clickTile(int index)
{
    if (index < 0 || index > playlistCount())
        return;
    hoverTile(index);
    act(index);
}

void PlaylistScreen::act(int index)
{
    // The index one past the playlists is the add tile, and a form without a playlist adds a new
    // one. Any other index outside the list yields a null playlist, which leaves the dialog
    // closed.
    if (index == playlistCount()) {
        openForm(nullptr);
        return;
    }
    m_actionPlaylist = m_playlists.value(index);
    m_highlightedAction = Connect;
    Q_EMIT actionsChanged();
}

void PlaylistScreen::closeActions()
{
    if (!m_actionPlaylist)
        return;
    m_actionPlaylist.reset();
    Q_EMIT actionsChanged();
    // The dialog had the keys, so the focus goes back to the tile it was opened from.
    if (m_selected >= 0)
        Q_EMIT focusRequested(m_selected);
}

void PlaylistScreen::chooseAction(int action)
{
    // The copy keeps the playlist for the action, because closeActions() clears m_actionPlaylist.
    // Closing first also puts the tile's focus request ahead of anything the action opens.
    const PlayListModelPtr playlist = m_actionPlaylist;
    if (!playlist)
        return;
    closeActions();
    switch (action) {
    case Connect:
        connectTo(playlist);
        break;
    case Edit:
        // Demo is tested first, so a playlist that is both demo and protected gets the demo
        // message.
        if (playlist->isDemo)
            m_app.dialogs().showToast(m_app.strings().text(QStringLiteral("cant_edit_demo")));
        else if (playlist->isProtected)
            m_app.dialogs().showToast(kEditProtected);
        else
            openForm(playlist);
        break;
    case Delete:
        askToDelete(playlist);
        break;
    default:
        break;
    }
}

void PlaylistScreen::openForm(PlayListModelPtr playlist)
{
    // At most one form exists at a time; an open one is dropped before the new one is made.
    closeForm();
    m_form = new EditPlaylistScreen(m_app, std::move(playlist), this);
    connect(m_form, &PanelContent::closeRequested, this, &PlaylistScreen::closeForm);
    Q_EMIT formChanged();
}

void PlaylistScreen::closeForm()
{
    if (!m_form)
        return;
    // The form's own closeRequested signal leads here, so it must not be deleted while that signal
    // is still being delivered.
    m_form->deleteLater();
    m_form = nullptr;
    Q_EMIT formChanged();
    if (m_selected >= 0)
        Q_EMIT focusRequested(m_selected);
}

void PlaylistScreen::connectTo(const PlayListModelPtr &playlist)
{
    // One Connect at a time: a second would overwrite the listener's handle and the first could no
    // longer be removed.
    if (m_loading)
        return;
    // The connected playlist is loaded already, unless its load failed: then it loads again.
    if (playlist->id == m_app.playListBloc()->state().selectedPlaylistId
        && m_app.contentBloc()->state().status != ContentProcessStatus::FAILED) {
        goHome();
        return;
    }
    // Home opens once the new catalogue loaded, at the latest after kConnectWaitMs; a load
    // that fails keeps the user here.
    setLoading(true);
    // The flag, the listener and the deadline are all in place before the playlist is selected, so
    // that the first LOADING cannot be missed.
    m_connectLoadStarted = false;
    m_contentListener = m_app.contentBloc()->listen([this](const ContentState &state) {
        // A result counts only after a LOADING was seen. In the sequence LOADED, LOADING, LOADED
        // the first still belongs to the old catalogue, and only the last ends the wait.
        if (state.status == ContentProcessStatus::LOADING)
            m_connectLoadStarted = true;
        else if (m_connectLoadStarted && state.status == ContentProcessStatus::LOADED)
            finishConnect(true);
        // The message tells why; the user stays here to retry or choose another playlist.
        else if (m_connectLoadStarted && state.status == ContentProcessStatus::FAILED)
            finishConnect(false);
    });
    m_connectDeadline.start();
    m_app.session().selectPlayList(playlist->id); // runs on by itself
}

void PlaylistScreen::finishConnect(bool thenHome)
{
    // Listener and deadline can both lead here. The first one clears m_loading, and a later call
    // does nothing.
    if (!m_loading)
        return;
    m_app.contentBloc()->unlisten(m_contentListener);
    // Zero tells the destructor that this listener is already removed.
    m_contentListener = 0;
    m_connectDeadline.stop();
    setLoading(false);
    if (thenHome)
        goHome();
}

void PlaylistScreen::askToDelete(const PlayListModelPtr &playlist)
{
    // The answer may come after this screen has closed, so the callback holds the app and the
    // playlist itself, not the screen.
    MyApp *app = &m_app;
    const AppStrings &strings = m_app.strings();
    m_app.dialogs().showYesNoAlertDialog(
        [app, playlist] {
            if (playlist->isDemo)
                app->dialogs().showToast(app->strings().text(QStringLiteral("cant_delete_demo")));
            else
                deletePlaylist(app, playlist->id); // runs on by itself
        },
        strings.text(QStringLiteral("delete_playlist_desc")), strings.text(QStringLiteral("delete_playlist")),
        QStringLiteral("qrc:/assets/images/delete.svg"));
}

void PlaylistScreen::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void PlaylistScreen::goHome()
{
    m_app.router().popToBottom();
}

void PlaylistScreen::back()
{
    m_app.router().pop();
}

void PlaylistScreen::openPortal()
{
    m_app.openUrl(QUrl(portalPlaylistUrl()));
}

// The highlighted row is reported only while the dialog is open; without a form that entry is
// null. The "+" stands for the add tile, so "selected" indexes this list directly.
QJsonObject PlaylistScreen::reportState() const
{
    const QString connectedId = m_app.playListBloc()->state().selectedPlaylistId;
    QJsonArray tiles;
    for (const PlayListModelPtr &playlist : m_playlists)
        tiles.append(playlist->name);
    tiles.append(QStringLiteral("+"));
    QJsonObject report{{QStringLiteral("tiles"), tiles},
                       {QStringLiteral("selected"), m_selected},
                       {QStringLiteral("connected"), connectedId},
                       {QStringLiteral("loading"), m_loading},
                       {QStringLiteral("actions"), QJsonArray::fromStringList(actions())},
                       {QStringLiteral("form"), m_form ? QJsonValue(m_form->reportState()) : QJsonValue()}};
    if (m_actionPlaylist)
        report.insert(QStringLiteral("highlightedAction"), m_highlightedAction);
    return report;
}
