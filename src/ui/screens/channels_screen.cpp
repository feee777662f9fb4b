/*
 * Runs live TV: the category and channel lists, a preview that grows to full screen, and the keys
 * and clicks that move between them. The content state holds the selected category and channel,
 * and its listener either recomputes the lists through refresh() or just tells the views to read
 * again. A chosen channel passes the PIN gate, then makeCurrent() puts it on the player.
 * m_current, the channel being played, can differ from the selected row. In full screen the guide,
 * selection and history updates wait for the first picture, so code that reads the selection
 * flushes them first.
 */
#include "ui/screens/channels_screen.h"

#include "blocs/content_bloc.h"
#include "records/category_selection.h"
#include "playback/playback_watch.h"
#include "repositories/content_repository.h"
#include "repositories/player_repository.h"
#include "repositories/util_repository.h"
#include "runtime/app_config.h"
#include "runtime/service_registry.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/focus/physical_key.h"
#include "ui/navigation/page_table.h"
#include "ui/player/other_player_handoff.h"
#include "ui/screens/live_channel_input.h"
#include "ui/shell/my_app.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QVariantMap>

ChannelsScreen::ChannelsScreen(const ScreenContext &context, QObject *parent)
    : ScreenController(parent), m_app(context.app),
      m_engine(m_app.createPlayer(PlayerConfiguration::liveConfiguration())),
      m_guide(m_app.services().get<ContentRepository>(), m_app.services().get<UtilRepository>()),
      m_gate(m_app.dialogs())
{
    const auto &storage = m_app.services().get<StorageRepository>();
    m_sort = LiveChannelLists::sortNamed(storage.getCoreData(StorageKeys::sortChannelType));
    // No playlist is selected: nothing is hidden.
    if (storage.hasPlaylistBox()) {
        const QStringList hidden = storage.getLockedCategories(ContentsType::channel);
        m_hiddenIds = QSet<QString>(hidden.begin(), hidden.end());
    }
    // Both are attached before the first player is made at the end of this constructor, so they
    // are in place when the engine opens its first stream.
    m_watch = new PlaybackWatch(*m_engine, this);
    m_afterFirstFrame = new AfterFirstFrame(*m_engine, this);
    m_depth = m_app.router().stack().size();
    connect(&m_guide, &ChannelGuide::changed, this, &ChannelsScreen::programmesChanged);
    connect(&m_guide, &ChannelGuide::fetched, this, [this] {
        if (m_player)
            m_player->showProgrammes();
    });
    connect(&m_numberEntry, &NumberEntry::entered, this, [this](int number) {
        // The number shown beside each channel: its place in the list, from 1.
        if (number >= 1 && number <= m_lists.channels.size())
            withChannelPin(number - 1, [this](int index) { selectChannel(index); });
    });
    m_contentListener = m_app.contentBloc()->listen([this](const ContentState &state) {
        // Work starting, or a channel or programme selection, leaves the lists as they are.
        switch (state.status) {
        // For these the views only read the selection again. refresh() itself selects a channel
        // when the list has moved, so computing the lists anew on a channel selection would run it
        // inside itself.
        case ContentProcessStatus::SEARCH:
        case ContentProcessStatus::LIKE:
        case ContentProcessStatus::WATCH:
        case ContentProcessStatus::CLEAR:
        case ContentProcessStatus::SELECTED_CONTENT:
        case ContentProcessStatus::UPDATE_PROGRAMS:
        case ContentProcessStatus::UPDATED_PROGRAMS:
        case ContentProcessStatus::SELECT_PROGRAM:
        case ContentProcessStatus::SELECTED_PROGRAM:
            Q_EMIT listsChanged();
            break;
        default:
            refresh();
        }
    });
    const QVariantMap &arguments = context.arguments;
    const QString playId = arguments.value(kPlayChannelId).toString();
    // An ordinary opening: refresh() also starts the preview as soon as there are channels.
    if (playId.isEmpty()) {
        refresh();
        return;
    }
    playAsked(playId, arguments.value(kCategoryIndex, kAllCategory).toInt(), arguments.value(kCategoryOpen).toBool());
}

void ChannelsScreen::playFullScreen(MyApp &app, const QString &streamId, int categoryIndex, bool categoryOpen)
{
    app.router().push(PageTable::channelsScreen,
                      {{kPlayChannelId, streamId}, {kCategoryIndex, categoryIndex}, {kCategoryOpen, categoryOpen}});
}

void ChannelsScreen::playAsked(const QString &streamId, int categoryIndex, bool categoryOpen)
{
    // From here on, going back from full screen closes the page instead of shrinking to the
    // preview.
    m_leavesWithFullScreen = true;
    // No preview of the category's first channel: the asked one is the first to play.
    m_firstRefresh = false;
    // Reads m_lists at each call, because every refresh() below replaces it.
    const auto indexIn = [this, &streamId] {
        for (int i = 0; i < m_lists.channels.size(); ++i) {
            if (m_lists.channels[i]->id == streamId)
                return i;
        }
        return -1;
    };
    m_app.contentBloc()->selectChannel(true, categoryIndex);
    // The new category's lists are needed for the search just below, so they are computed here at
    // once.
    refresh();
    // The caller has already opened this category, so its PIN is not asked again. This must follow
    // refresh(), which makes m_lists.current the asked category.
    if (categoryOpen)
        m_gate.markOpen(m_lists.current);
    // A channel that is not in the asked category is looked for once more among all channels. If
    // it is not there either, the lists stay on show and nothing plays.
    if (indexIn() < 0 && categoryIndex != kAllCategory) {
        m_app.contentBloc()->selectChannel(true, kAllCategory);
        refresh();
    }
    const int at = indexIn();
    if (at < 0)
        return;
    m_categoryPaneActive = false;
    withChannelPin(at, [this](int index) {
        // Set before makeCurrent(), since placePlayer() reads it to decide whether the video is
        // shown.
        m_app.setLiveAutoPlay(true);
        m_app.watchdogCounters().reset();
        // The channel must be current before openFullScreen(), which enters m_current in the
        // history and builds the full-screen player for it.
        makeCurrent(index);
        m_app.contentBloc()->selectChannel(false, index);
        openFullScreen();
        Q_EMIT channelFocusRequested(index);
    });
}

bool ChannelsScreen::covered() const
{
    // The stack was measured when this screen was made; a deeper one means that another page lies
    // on top.
    return m_app.router().stack().size() > m_depth;
}

ChannelsScreen::~ChannelsScreen()
{
    // Selection, guide and history work still waiting for a first picture is done now, while the
    // lists and the listener it relies on exist.
    m_afterFirstFrame->flush();
    m_app.contentBloc()->unlisten(m_contentListener);
    // The player and the watch were given the engine, so both go before it is disposed.
    delete m_player;
    delete m_watch;
    m_engine->dispose();
}

// --- The lists ---

void ChannelsScreen::refresh()
{
    // Times the computing and the filling of the rows, but not the signals below: 2,500,000 ns is
    // reported as 2.5 ms.
    QElapsedTimer took;
    took.start();
    const auto &state = m_app.contentBloc()->state();
    const auto &storage = m_app.services().get<StorageRepository>();
    LiveChannelLists::Input input = liveChannelInput(state, storage);
    input.hiddenIds = m_hiddenIds;
    input.categoryIndex = state.selectedChannelCategoryIndex;
    input.searchText = state.searchTitle;
    input.sort = m_sort;
    m_lists = LiveChannelLists::compute(input);
    m_categoryRows.set(m_lists.categories, m_counts.update(state.channels));
    m_channelRows.set(m_lists.channels, AppConfig::instance().showArchiveIcon);
    m_gate.setCurrent(m_lists.current);
    m_listsMs = double(took.nsecsElapsed()) / 1e6;
    // A list that reordered under the selection ("Recently Viewed" after a watch): the
    // selection stays on the channel the preview shows.
    // Not while a page above this one selects for itself.
    const int currentAt = m_current && !covered() ? int(m_lists.channels.indexOf(m_current)) : -1;
    // If the preview's channel moves from row 5 to row 0, the selection follows from 5 to 0.
    // Nothing is selected when no row was selected before, or when the new list lacks the channel,
    // as after a change of category.
    if (state.selectedChannelIndex >= 0 && currentAt >= 0 && currentAt != state.selectedChannelIndex)
        m_app.contentBloc()->selectChannel(false, currentAt);
    Q_EMIT listsChanged();
    // A mark of the current channel (its favourite) may have changed in place.
    Q_EMIT currentChannelChanged();
    // An empty list leaves the flag set, so the preview waits for the first refresh that finds
    // channels. The flag is cleared before the PIN is asked, so a refresh during the prompt does
    // not ask a second time.
    if (m_firstRefresh && !m_lists.channels.isEmpty()) {
        // The preview's first channel obeys the PIN like any other: an adult one shows
        // nothing, and opens no stream, until the PIN is given.
        m_firstRefresh = false;
        withChannelPin(state.selectedChannelIndex < 0 ? 0 : state.selectedChannelIndex,
                       [this](int index) { makeCurrent(index); });
    }
}

bool ChannelsScreen::loading() const
{
    return m_app.contentBloc()->state().status == ContentProcessStatus::LOADING;
}

int ChannelsScreen::channelIndex() const
{
    return m_app.contentBloc()->state().selectedChannelIndex;
}

// --- Selection ---

void ChannelsScreen::selectCategory(int index)
{
    // The preview keeps its channel, and the pane that channel's guide, until another
    // channel is chosen in the new category.
    m_app.contentBloc()->selectChannel(true, index);
    m_categoryPaneActive = true;
    Q_EMIT panesChanged();
    Q_EMIT categoryFocusRequested(index);
}

void ChannelsScreen::selectChannel(int index)
{
    if (index < 0 || index >= m_lists.channels.size())
        return;
    m_categoryPaneActive = false;
    // placePlayer() reads this as its showVideo, so it has to be set before a channel is made
    // current.
    m_app.setLiveAutoPlay(true);
    // Choosing a channel twice therefore leads from the list to full screen: the first call makes
    // it current in the preview, the second finds it current and opens it.
    if (m_current == m_lists.channels[index]) {
        // The channel the preview shows: the first Enter or click opens it.
        if (index != channelIndex())
            m_app.contentBloc()->selectChannel(false, index);
        openFullScreen();
    } else {
        m_app.watchdogCounters().reset();
        // In full screen this keeps full screen and only changes the channel, because m_fullScreen
        // is left as it is.
        makeCurrent(index);
        selectCurrentLater();
    }
    Q_EMIT panesChanged();
    Q_EMIT channelFocusRequested(index);
}

void ChannelsScreen::makeCurrent(int index)
{
    // An index outside the list makes this null; placePlayer() then leaves the old player alone,
    // and the guide shows nothing.
    m_current = m_lists.channels.value(index);
    // The stream opens first: in full screen only the channel line changes until its first picture.
    placePlayer();
    Q_EMIT currentChannelChanged();
    // The work reads m_current when it runs, not when it is queued, so after several quick
    // switches the guide is that of the last channel.
    afterSwitch(QStringLiteral("guide"), [this] { m_guide.show(m_current); });
}

void ChannelsScreen::afterSwitch(const QString &name, std::function<void()> work)
{
    // The preview has no wait and does the work at once. Full screen queues it under its name
    // until the first picture or a flush().
    if (m_fullScreen)
        m_afterFirstFrame->defer(name, std::move(work));
    else
        work();
}

void ChannelsScreen::selectCurrentLater()
{
    afterSwitch(QStringLiteral("selection"), [this] {
        // The row is looked up when the work runs, since the list may have been reordered since
        // the switch. A channel no longer listed leaves the selection alone.
        const int at = int(m_lists.channels.indexOf(m_current));
        if (at >= 0)
            m_app.contentBloc()->selectChannel(false, at);
    });
}

void ChannelsScreen::openFullScreen()
{
    if (m_fullScreen)
        return;
    // While this is false, settings cannot be opened, and goBack() hands over to the player's
    // overlay.
    m_mayLeave = false;
    // Set before placePlayer(), which compares it with the present player to see that one with
    // controls is needed.
    m_fullScreen = true;
    addToRecent(m_current);
    placePlayer();
    Q_EMIT panesChanged();
}

// One channel player at a time, on the screen's engine: the preview, or full screen.
void ChannelsScreen::placePlayer()
{
    if (!m_current)
        return;
    // False while a page opened by pushPausingPreview() lies above, so a player rebuilt meanwhile
    // does not start by itself.
    const bool autoPlay = m_playing;
    const bool showVideo = m_app.liveAutoPlay();
    // The preview hides its controls and full screen shows them, so equality means the player is
    // already of the right kind and just takes the new channel. When the preview opens,
    // hideControls() is true and !m_fullScreen is false: they differ, and a new player is built.
    if (m_player && m_player->overlay() && m_player->overlay()->hideControls() == !m_fullScreen) {
        m_player->rebuild(m_current, autoPlay, showVideo);
        return;
    }
    // The old player may be the one whose overlay is calling back: it goes later.
    if (m_player)
        m_player->deleteLater();
    ChannelPlayerOwner owner;
    owner.onSkip = [this](bool next) { skipChannel(next); };
    owner.canSkip = [this](bool next) { return skipTarget(next) >= 0; };
    owner.onRetry = [this] {
        if (m_player)
            m_player->rebuild();
    };
    // A screen opened for one asked channel has no preview to return to, so back closes the page.
    if (m_fullScreen && m_leavesWithFullScreen) {
        owner.onBack = [this] { m_app.router().pop(); };
        owner.onPictureMode = [](bool) {};
    } else if (m_fullScreen) {
        owner.onBack = [this] {
            // Done first, so that the guide and channelIndex() below already belong to the channel
            // on screen.
            m_afterFirstFrame->flush();
            m_mayLeave = true;
            // Must be false before placePlayer(), or the full-screen player would be kept.
            m_fullScreen = false;
            m_guide.dropEnded();
            placePlayer();
            Q_EMIT panesChanged();
            // Keys may have switched channels meanwhile: the list shows where they ended.
            Q_EMIT channelFocusRequested(channelIndex());
        };
        owner.onPictureMode = [](bool) {};
    }
    m_player = new ChannelPlayer(m_app, m_engine.get(), m_current,
                                 {.contentType = ContentsType::channel,
                                  .autoPlay = autoPlay,
                                  .showVideo = showVideo,
                                  .hideControls = !m_fullScreen},
                                 std::move(owner), this);
    // Not sent when the player is reused above, as the object the views hold is then the same.
    Q_EMIT playerChanged();
}

int ChannelsScreen::skipTarget(bool next) const
{
    // Counts from the selected row and does not wrap: among 10 channels, next from row 9 gives 10,
    // so the result is -1 and canSkip says no.
    const int target = channelIndex() + (next ? 1 : -1);
    return target >= 0 && target < m_lists.channels.size() ? target : -1;
}

void ChannelsScreen::skipChannel(bool next)
{
    // The previous skip may still be holding back its selection. Without this, two quick skips
    // from row 4 would both count from 4 and land on 5.
    m_afterFirstFrame->flush();
    const int target = skipTarget(next);
    if (target < 0)
        return;
    withChannelPin(target, [this](int index) {
        m_app.watchdogCounters().reset();
        makeCurrent(index);
        selectCurrentLater();
        // The channel is captured by value, because m_current may be another one by the time this
        // runs. Its id in the name tells the entries of different channels apart, so each can
        // reach the history.
        afterSwitch(QStringLiteral("recent ") + m_current->id, [this, channel = m_current] { addToRecent(channel); });
    });
}

void ChannelsScreen::addToRecent(const ChannelModelPtr &channel)
{
    // An adult category or an adult channel is enough on its own to keep the entry out of the
    // history.
    if (!channel || currentCategoryIsAdult() || channelIsAdult(*channel))
        return;
    m_app.contentBloc()->watched(ContentsType::channel, channel->id);
}

// --- The parental PIN ---

bool ChannelsScreen::currentCategoryIsAdult() const
{
    return m_lists.current && UtilRepository::isAdult(m_lists.current->title);
}

bool ChannelsScreen::channelIsAdult(const ChannelModel &channel) const
{
    return UtilRepository::isAdultChannel(channel, m_app.contentBloc()->state().channelCategories);
}

void ChannelsScreen::withChannelPin(int index, std::function<void(int)> action)
{
    // The channel is remembered, not its row: a refresh during the PIN prompt can reorder the
    // list. Chosen at row 7 and moved to row 2 meanwhile, it reaches the action as 2; if it has
    // left the list, the action does not run.
    const ChannelModelPtr channel = m_lists.channels.value(index);
    if (!channel)
        return;
    // The current channel already plays: opening it full screen makes no other one current.
    m_gate.openItem(channel != m_current && channelIsAdult(*channel), [this, channel, action = std::move(action)] {
        const int at = int(m_lists.channels.indexOf(channel));
        if (at >= 0)
            action(at);
    });
}

void ChannelsScreen::withCategoryPin(int index)
{
    // As with channels, the category is kept and its row looked up again once the gate lets it
    // through.
    const CategoryModelPtr category = m_lists.categories.value(index);
    m_gate.enterCategory(category, [this, category] {
        const int at = int(m_lists.categories.indexOf(category));
        if (at >= 0)
            selectCategory(at);
    });
}

void ChannelsScreen::enterChannelPane(int index)
{
    // The remembered channel opens full screen (selectChannel); the preview's channel
    // reached from the categories for the first time is only highlighted.
    const ChannelModelPtr channel = m_lists.channels.value(index);
    if (!channel)
        return;
    // With the preview on row 0 and no row selected (-1), entering the pane only highlights row 0.
    // The next Enter finds index and selection equal and goes on to selectChannel(), which opens
    // full screen.
    if (channel == m_current && index != channelIndex())
        highlightCurrent(index);
    else
        withChannelPin(index, [this](int at) { selectChannel(at); });
}

void ChannelsScreen::highlightCurrent(int index)
{
    m_categoryPaneActive = false;
    // Moves the selection without touching the player, so the stream in the preview runs on.
    m_app.contentBloc()->selectChannel(false, index);
    Q_EMIT panesChanged();
    Q_EMIT channelFocusRequested(index);
}

// --- Keys and the mouse ---

bool ChannelsScreen::handleKeyboard(int key)
{
    // What the last switch left for later is done before a key reads the selection.
    m_afterFirstFrame->flush();
    // The order of these tests decides who gets a key: number entry, then the guide key, the
    // full-screen overlay, a focused pane button, and last the lists.
    if (m_numberEntry.handleKey(key))
        return true;
    if (key == PhysicalKey::Guide) {
        // Played from the guide: its guide key goes back there.
        if (m_leavesWithFullScreen)
            m_app.router().pop();
        else
            openTvGuide();
        return true;
    }
    // Full screen: Up and Down still change the channel, the player's own map does the rest.
    if (m_fullScreen && key != PhysicalKey::Up && key != PhysicalKey::Down)
        return m_player && m_player->overlay() && m_player->overlay()->handleKeyboard(key);
    if (m_paneButton != NoButton)
        return handleButtonKey(key);
    const int categories = int(m_lists.categories.size());
    const int category = m_lists.categoryIndex;
    const int channel = channelIndex();
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Escape:
        goBack();
        return true;
    case PhysicalKey::Down:
    case PhysicalKey::Up: {
        const bool down = key == PhysicalKey::Down;
        // Above the top row of either list: the search box.
        if (!down && !m_fullScreen && (m_categoryPaneActive ? category : channel) <= 0) {
            // Row 0 leads here, and so does a list with nothing selected (-1).
            m_inSearch = true;
            Q_EMIT panesChanged();
            Q_EMIT searchFocusRequested();
            return true;
        }
        if (m_categoryPaneActive) {
            // With no category selected either key starts at row 0. A target beyond either end is
            // dropped, though the key still counts as handled.
            const int target = category < 0 ? 0 : category + (down ? 1 : -1);
            if (target >= 0 && target < categories)
                withCategoryPin(target);
        } else {
            const int target = channel + (down ? 1 : -1);
            if (target >= 0 && target < m_lists.channels.size())
                withChannelPin(target, [this](int index) { selectChannel(index); });
        }
        return true;
    }
    case PhysicalKey::Left:
        // Selecting the present category again is what moves the focus back to its pane; the
        // preview keeps playing.
        if (!m_categoryPaneActive)
            selectCategory(category < 0 ? 0 : category);
        return true;
    case PhysicalKey::Right:
        if (m_categoryPaneActive) {
            enterChannelPane(channel < 0 ? 0 : channel);
        } else if (m_current) {
            // Beyond the channel list: its buttons, for those without a mouse.
            m_paneButton = FavoriteButton;
            Q_EMIT panesChanged();
        }
        return true;
    case PhysicalKey::Enter:
        // In the category pane Enter is taken without effect: moving onto a category has already
        // selected it.
        if (!m_categoryPaneActive)
            withChannelPin(channel < 0 ? 0 : channel, [this](int index) { selectChannel(index); });
        return true;
    default:
        return false;
    }
}

bool ChannelsScreen::handleButtonKey(int key)
{
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Right:
        // Right stops at the last button instead of wrapping round.
        m_paneButton = std::min<int>(m_paneButton + 1, SettingsButton);
        break;
    case PhysicalKey::Left:
    case PhysicalKey::Escape:
        // Left goes back one button, while Escape leaves the buttons altogether.
        m_paneButton = key == PhysicalKey::Left ? m_paneButton - 1 : NoButton;
        break;
    case PhysicalKey::Enter:
        if (m_paneButton == FavoriteButton)
            toggleFavorite();
        else if (m_paneButton == GuideButton)
            openGuide();
        else if (m_paneButton == OtherPlayerButton)
            openInOtherPlayer();
        else
            openSettings();
        // The focus stays on the button pressed, so there is no pane change to announce.
        return true;
    default:
        // Other keys are swallowed while a button has the focus; otherwise Up and Down would move
        // the lists behind it.
        return true;
    }
    Q_EMIT panesChanged();
    return true;
}

void ChannelsScreen::openInOtherPlayer()
{
    if (m_current)
        OtherPlayerHandoff::open(m_app, m_app.services().get<PlayerRepository>().liveStream(*m_current),
                                 m_current->title);
}

void ChannelsScreen::openGuide()
{
    if (m_current)
        pushPausingPreview(PageTable::catchUpScreen, {{QStringLiteral("channelId"), m_current->id}});
}

void ChannelsScreen::openTvGuide()
{
    // The category index passed on comes from the computed lists, so the guide is not opened while
    // the content is still loading.
    if (!loading())
        pushPausingPreview(PageTable::guideScreen, {{kCategoryIndex, m_lists.categoryIndex}});
}

void ChannelsScreen::pushPausingPreview(const QString &page, const QVariantMap &arguments)
{
    // Cleared before placePlayer(), which passes it on as autoPlay: the preview is rebuilt in its
    // paused form before the new page covers it. With no current channel there is no player to
    // change.
    m_playing = false;
    placePlayer();
    m_app.router().push(page, arguments);
    // The preview plays again once that page is gone.
    m_app.router().whenPopped(page, this, [this] {
        m_playing = true;
        placePlayer();
    });
}

void ChannelsScreen::clickCategory(int index)
{
    withCategoryPin(index);
}

void ChannelsScreen::clickChannel(int index)
{
    withChannelPin(index, [this](int at) { selectChannel(at); });
}

void ChannelsScreen::tapPreview()
{
    // Without liveAutoPlay the preview shows no video, and a tap does nothing until a channel has
    // been chosen from the list.
    if (!m_fullScreen && m_app.liveAutoPlay())
        openFullScreen();
}

void ChannelsScreen::toggleFavorite()
{
    if (!m_current)
        return;
    // The mark is not set here. The request goes to the content state, and the views learn of the
    // change through its listener.
    m_app.contentBloc()->liked(ContentsType::channel, m_current->id, !m_current->liked);
}

void ChannelsScreen::openSettings()
{
    // False in full screen and once the screen is closing, so settings are not pushed on top of
    // either.
    if (!m_mayLeave)
        return;
    m_app.router().push(PageTable::settingScreen);
    // The archive mark's setting may have changed there.
    m_app.router().whenPopped(PageTable::settingScreen, this, [this] { refresh(); });
}

void ChannelsScreen::goBack()
{
    if (m_fullScreen) {
        // Back in full screen belongs to the overlay; the page is not popped from here.
        if (m_player && m_player->overlay())
            m_player->overlay()->goBack();
        return;
    }
    if (!m_mayLeave)
        return;
    // Cleared before the pop, so that a second Escape cannot close the page beneath as well.
    m_mayLeave = false;
    m_app.contentBloc()->clearSearch(false);
    m_app.contentBloc()->clearSearch(true);
    m_app.router().pop();
}

void ChannelsScreen::leaveSearch(bool intoResults)
{
    // The focus returns to the lists before a result is chosen, so with no results, or when none
    // is wanted, it simply stays there.
    m_inSearch = false;
    Q_EMIT panesChanged();
    Q_EMIT listsFocusRequested();
    if (!intoResults || m_lists.channels.isEmpty())
        return;
    // The first result: highlighted when the preview already shows it, else shown there.
    if (m_lists.channels.first() == m_current)
        highlightCurrent(0);
    else
        withChannelPin(0, [this](int index) { selectChannel(index); });
}

bool ChannelsScreen::moveCategory(int from, int to)
{
    const auto order = CategorySelection::moved(m_lists.order, m_lists.categories, from, to, kFirstMovableCategory);
    auto &storage = m_app.services().get<StorageRepository>();
    // With no order from moved(), or no playlist to save it for, nothing is stored and the lists
    // stay as they were.
    if (!order || !storage.hasPlaylistBox())
        return false;
    storage.saveListData(StorageKeys::categoryOrderChannel, *order);
    // Recomputed before the selection below, so that the row "to" already names the category that
    // was dropped there.
    refresh();
    // The category dropped is the one selected: an adult one only after the PIN.
    withCategoryPin(to);
    return true;
}

// --- Reports ---

QString ChannelsScreen::overlayStatus() const
{
    return m_player && m_player->overlay() ? m_player->overlay()->status() : QStringLiteral("none");
}

QJsonObject ChannelsScreen::reportState() const
{
    // "channel" is the one being played and "channelIndex" the selected row, so the two can
    // disagree, for instance after a change of category.
    return {
        {QStringLiteral("categories"), int(m_lists.categories.size())},
        {QStringLiteral("category"), m_lists.current ? m_lists.current->id : QString()},
        {QStringLiteral("categoryIndex"), m_lists.categoryIndex},
        {QStringLiteral("channels"), int(m_lists.channels.size())},
        {QStringLiteral("channelIndex"), channelIndex()},
        {QStringLiteral("channel"), m_current ? m_current->id : QString()},
        {QStringLiteral("pane"), m_categoryPaneActive ? QStringLiteral("categories") : QStringLiteral("channels")},
        {QStringLiteral("fullScreen"), m_fullScreen},
        {QStringLiteral("paneButton"), m_paneButton},
        {QStringLiteral("inSearch"), m_inSearch},
        {QStringLiteral("programmes"), m_guide.count()},
        {QStringLiteral("typedNumber"), m_numberEntry.typed()},
        {QStringLiteral("search"), m_app.contentBloc()->state().searchTitle},
        {QStringLiteral("listsMs"), m_listsMs},
    };
}
