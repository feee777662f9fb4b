#pragma once

#include "records/category_counts.h"
#include "records/live_channel_lists.h"
#include "records/program_model.h"
#include "playback/player_engine.h"
#include "ui/focus/number_entry.h"
#include "ui/lists/category_rows.h"
#include "ui/lists/channel_rows.h"
#include "ui/player/after_first_frame.h"
#include "ui/player/channel_player.h"
#include "ui/screens/channel_guide.h"
#include "ui/screens/parental_gate.h"
#include "ui/screens/screen_context.h"
#include "ui/screens/screen_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class MyApp;
class PlaybackWatch;

// Live TV: the categories and the channels of the current one, the preview of the
// current channel with its guide, the full-screen player, favourites, the user's
// category order, number zapping, and the parental PIN before anything adult becomes
// current. Opened with playChannelId it shows that channel full screen at once (the PIN
// first where due) and its way back leaves the page. One long-lived engine with the live configuration serves the
// preview and the full-screen player, so switching between them never restarts the stream. The selection lives in the
// content state machine; this screen keeps its view of it. UI thread only.
class ChannelsScreen : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its page")
    Q_PROPERTY(CategoryRows *categories READ categories CONSTANT)
    Q_PROPERTY(ChannelRows *channels READ channels CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY listsChanged)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY listsChanged)
    Q_PROPERTY(int channelIndex READ channelIndex NOTIFY listsChanged)
    Q_PROPERTY(bool categoryPaneActive READ categoryPaneActive NOTIFY panesChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY panesChanged)
    Q_PROPERTY(QString channelTitle READ channelTitle NOTIFY currentChannelChanged)
    Q_PROPERTY(QString channelId READ channelId NOTIFY currentChannelChanged)
    Q_PROPERTY(bool channelLiked READ channelLiked NOTIFY currentChannelChanged)
    Q_PROPERTY(QVariantList programmes READ programmes NOTIFY programmesChanged)
    Q_PROPERTY(GuideImportWatch *guideImport READ guideImport CONSTANT)
    Q_PROPERTY(ChannelPlayer *player READ player NOTIFY playerChanged)
    Q_PROPERTY(NumberEntry *numberEntry READ numberEntry CONSTANT)
    Q_PROPERTY(int paneButton READ paneButton NOTIFY panesChanged)
    Q_PROPERTY(bool inSearch READ inSearch NOTIFY panesChanged)
    Q_PROPERTY(int firstMovableCategory MEMBER kFirstMovableCategory CONSTANT)
public:
    // The channel pane's buttons, which Arrow Right reaches from the channel list.
    enum PaneButton { NoButton = -1, FavoriteButton, GuideButton, OtherPlayerButton, SettingsButton };
    Q_ENUM(PaneButton)

    // The first provider category: the three virtual ones stay in place.
    static constexpr int kFirstMovableCategory = 3;

    // Page arguments of a channel played full screen from elsewhere: its stream id, the
    // category it is stepped through in (an index of live TV's categories; "All" when
    // absent) and whether that category was already entered with the PIN.
    static inline const QString kPlayChannelId = QStringLiteral("playChannelId");
    static inline const QString kCategoryIndex = QStringLiteral("categoryIndex");
    static inline const QString kCategoryOpen = QStringLiteral("categoryOpen");
    static constexpr int kAllCategory = 1;

    // Plays a channel full screen from anywhere, as Enter on it in live TV does: the
    // parental PIN where due, the recent list, Up and Down through its category.
    static void playFullScreen(MyApp &app, const QString &streamId, int categoryIndex = kAllCategory,
                               bool categoryOpen = false);

    explicit ChannelsScreen(const ScreenContext &context, QObject *parent = nullptr);
    ~ChannelsScreen() override;

    CategoryRows *categories() { return &m_categoryRows; }
    ChannelRows *channels() { return &m_channelRows; }
    const LiveChannelLists::Lists &lists() const { return m_lists; }
    // The catalogue is being loaded: the panes give way to the spinner.
    bool loading() const;
    int categoryIndex() const { return m_lists.categoryIndex; }
    int channelIndex() const;
    bool categoryPaneActive() const { return m_categoryPaneActive; }
    bool fullScreen() const { return m_fullScreen; }
    int paneButton() const { return m_paneButton; }
    // The keys are in the search box (Up from the top row of either list took them there).
    bool inSearch() const { return m_inSearch; }
    QString channelTitle() const { return m_current ? m_current->title : QString(); }
    QString channelId() const { return m_current ? m_current->id : QString(); }
    bool channelLiked() const { return m_current && m_current->liked; }
    // An M3U playlist's guide on its way: shown while the channel has no programmes yet.
    GuideImportWatch *guideImport() { return m_guide.importWatch(); }
    // Per programme: time (start - stop), title, current.
    QVariantList programmes() const { return m_guide.rows(); }
    ChannelPlayer *player() const { return m_player; }
    NumberEntry *numberEntry() { return &m_numberEntry; }
    const ChannelModelPtr &currentChannel() const { return m_current; }

    // The key map of both panes and of the full-screen player; key is a PhysicalKey::Key.
    Q_INVOKABLE bool handleKeyboard(int key);
    // The mouse: the PIN first where it is due.
    Q_INVOKABLE void clickCategory(int index);
    Q_INVOKABLE void clickChannel(int index);
    Q_INVOKABLE void tapPreview();
    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE void openSettings();
    // The guide button: the catch-up screen of the current channel; the preview pauses meanwhile.
    Q_INVOKABLE void openGuide();
    // The guide of every channel of the current category; the preview pauses meanwhile.
    Q_INVOKABLE void openTvGuide();
    // Hands the current channel's stream to the other player of the settings.
    Q_INVOKABLE void openInOtherPlayer();
    Q_INVOKABLE void goBack();
    // The search box gives the keys back: Down or Enter into the results (their first
    // channel), Escape to the list the keys came from.
    Q_INVOKABLE void leaveSearch(bool intoResults);
    // A provider category dropped on another one takes its place. False for the
    // virtual categories, which neither move nor take a drop.
    Q_INVOKABLE bool moveCategory(int from, int to);

    void selectCategory(int index);
    // A channel that is not current yet shows in the preview; the current one opens full
    // screen. The parental PIN is the caller's (withChannelPin).
    void selectChannel(int index);

    QJsonObject reportState() const override;
    const PlaybackWatch *playback() const override { return m_watch; }
    QString overlayStatus() const override;

Q_SIGNALS:
    void listsChanged();
    void panesChanged();
    void currentChannelChanged();
    void programmesChanged();
    void playerChanged();
    void categoryFocusRequested(int index);
    void channelFocusRequested(int index);
    void searchFocusRequested();
    // The keys go back to the lists (the view takes them from the search box).
    void listsFocusRequested();

private:
    void refresh();
    void playAsked(const QString &streamId, int categoryIndex, bool categoryOpen);
    // Pushes a page over this one with the preview paused until it is popped.
    void pushPausingPreview(const QString &page, const QVariantMap &arguments);
    bool covered() const;
    // Runs action with the channel's index at once, or after the right PIN when the
    // channel is adult here; by then the lists may have changed, so the index is looked
    // up again (nothing runs when the channel is gone).
    void withChannelPin(int index, std::function<void(int)> action);
    void withCategoryPin(int index);
    // Arrow Right from the categories: into the channel list; on the channel the
    // preview already shows, without opening it full screen.
    void enterChannelPane(int index);
    // The channel the preview shows, highlighted in the channel list.
    void highlightCurrent(int index);
    void makeCurrent(int index);
    // Work a switch can leave for later: in full screen, until the new channel's first
    // picture; else now.
    void afterSwitch(const QString &name, std::function<void()> work);
    // The list's selection follows the current channel (after the switch).
    void selectCurrentLater();
    void openFullScreen();
    void addToRecent(const ChannelModelPtr &channel);
    // The channel a skip goes to (the adult one only after the PIN), -1 at the ends.
    int skipTarget(bool next) const;
    void skipChannel(bool next);
    void placePlayer();
    bool channelIsAdult(const ChannelModel &channel) const;
    bool currentCategoryIsAdult() const;
    bool handleButtonKey(int key);

    MyApp &m_app;
    std::unique_ptr<PlayerEngine> m_engine;
    PlaybackWatch *m_watch = nullptr;
    AfterFirstFrame *m_afterFirstFrame = nullptr;
    QPointer<ChannelPlayer> m_player;
    NumberEntry m_numberEntry;
    ChannelGuide m_guide;
    ParentalGate m_gate;

    QSet<QString> m_hiddenIds;
    LiveChannelLists::Sort m_sort = LiveChannelLists::Sort::Default;
    LiveChannelLists::Lists m_lists;
    CategoryCounts<ChannelModel> m_counts;
    CategoryRows m_categoryRows;
    ChannelRows m_channelRows;
    double m_listsMs = 0; // the last refresh, for the state report
    ChannelModelPtr m_current;
    bool m_categoryPaneActive = true;
    bool m_fullScreen = false;
    bool m_mayLeave = true;
    bool m_playing = true;
    bool m_firstRefresh = true;
    int m_paneButton = NoButton;
    bool m_inSearch = false;
    bool m_leavesWithFullScreen = false;
    qsizetype m_depth = 0; // the navigation stack's size with this page on top
    int m_contentListener = 0;
};
