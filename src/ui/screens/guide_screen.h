#pragma once

#include "guide/guide_rows_source.h"
#include "records/live_channel_lists.h"
#include "playback/player_engine.h"
#include "ui/guide/guide_key_table.h"
#include "ui/guide/guide_row_cache.h"
#include "ui/guide/guide_time_window.h"
#include "ui/lists/guide_grid_rows.h"
#include "ui/player/channel_player.h"
#include "ui/screens/parental_gate.h"
#include "ui/screens/screen_context.h"
#include "ui/screens/screen_controller.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class MyApp;
class ReminderBook;

// The guide grid: the channels of a live TV category down the left, time across the top
// in a window of two hours, one row of programme cells per channel. Only the rows on
// screen and the window, each with a margin, are asked of the guide, and never waited
// for: a row draws empty until its answer comes. Above the grid the focused programme
// and, once the focus rests on a channel, its live preview. Enter plays what is on air
// full screen as live TV does, a past programme with archive through catch-up, and
// offers a future one's reminder. Page arguments: categoryIndex, in live TV's
// categories (hidden ones left out); an adult one asks the PIN first. UI thread only.
class GuideScreen : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its page")
    Q_PROPERTY(GuideGridRows *rows READ rows CONSTANT)
    Q_PROPERTY(QString categoryTitle READ categoryTitle NOTIFY gridChanged)
    Q_PROPERTY(int firstRow READ firstRow NOTIFY gridChanged)
    Q_PROPERTY(int focusRow READ focusRow NOTIFY focusChanged)
    Q_PROPERTY(double focusStart READ focusStartValue NOTIFY focusChanged)
    Q_PROPERTY(QVariantList marks READ marks NOTIFY gridChanged)
    Q_PROPERTY(QString dayText READ dayText NOTIFY gridChanged)
    Q_PROPERTY(double nowFraction READ nowFraction NOTIFY nowChanged)
    Q_PROPERTY(QString focusChannel READ focusChannel NOTIFY focusChanged)
    Q_PROPERTY(QString focusTitle READ focusTitle NOTIFY focusChanged)
    Q_PROPERTY(QString focusTime READ focusTime NOTIFY focusChanged)
    Q_PROPERTY(QString focusDescription READ focusDescription NOTIFY focusChanged)
    Q_PROPERTY(bool focusArchive READ focusArchive NOTIFY focusChanged)
    Q_PROPERTY(bool focusReminded READ focusReminded NOTIFY focusChanged)
    Q_PROPERTY(ChannelPlayer *player READ player NOTIFY playerChanged)
    Q_PROPERTY(bool inSearch READ inSearch NOTIFY searchChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged)
    Q_PROPERTY(QVariantList searchResults READ searchResults NOTIFY searchChanged)
    Q_PROPERTY(int searchIndex READ searchIndex NOTIFY searchChanged)
    Q_PROPERTY(bool choosingChannel READ choosingChannel NOTIFY chooserChanged)
    Q_PROPERTY(QStringList guideChannels READ guideChannelNames NOTIFY chooserChanged)
    Q_PROPERTY(int guideChannelIndex READ guideChannelIndex NOTIFY chooserChanged)
public:
    using Clock = std::function<qint64()>; // seconds since the epoch

    // Rows asked beyond those on screen, above and below.
    static constexpr int kRowMargin = 10;
    // Time asked beyond the window on each side, and what must remain of it before
    // a scroll asks again.
    static constexpr qint64 kTimeMargin = 3 * 3600;
    static constexpr qint64 kTimeMarginKept = 3600;
    // Left or Right on a row without programmes moves the window this far.
    static constexpr qint64 kEmptyRowStep = 3600;
    // The focus rests this long on a channel before its preview opens.
    static constexpr int kPreviewRestMs = 500;
    static constexpr int kSearchLimit = 50;
    static constexpr int kGuideChannelLimit = 200;

    explicit GuideScreen(const ScreenContext &context, QObject *parent = nullptr);
    GuideScreen(const ScreenContext &context, GuideRowsSource &source, Clock clock, QObject *parent = nullptr);
    ~GuideScreen() override;

    GuideGridRows *rows() { return &m_rows; }
    QString categoryTitle() const;
    // A category as the user reads it: the virtual ones by their label in the language.
    QString categoryLabel(const CategoryModel &category) const;
    int firstRow() const { return m_firstRow; }
    int rowsShown() const { return m_rowsShown; }
    int focusRow() const { return m_focusRow; }
    const GuideTimeWindow &window() const { return m_window; }
    QVariantList marks() const;
    QString dayText() const { return m_window.dayText(); }
    double nowFraction() const { return m_window.fraction(m_now()); }
    const QList<ChannelModelPtr> &channels() const { return m_lists.channels; }
    ChannelModelPtr focusedChannel() const { return m_lists.channels.value(m_focusRow); }
    // The focused programme; none on a row without programmes or not answered yet.
    std::optional<GuideCell> focusedCell() const;
    double focusStartValue() const;
    QString focusChannel() const;
    QString focusTitle() const;
    QString focusTime() const;
    QString focusDescription() const;
    bool focusArchive() const;
    bool focusReminded() const;
    ChannelPlayer *player() const { return m_player; }
    bool inSearch() const { return m_inSearch; }
    QString searchText() const { return m_searchText; }
    QVariantList searchResults() const;
    int searchIndex() const { return m_searchIndex; }
    const QList<GuideSearchHit> &searchHits() const { return m_hits; }
    bool choosingChannel() const { return m_choosing; }
    QStringList guideChannelNames() const;
    int guideChannelIndex() const { return m_guideChannelIndex; }
    const GuideRowCache &cache() const { return m_cache; }

    // The grid's keys (the table in guide_key_table.h); key is a PhysicalKey::Key.
    Q_INVOKABLE bool handleKeyboard(int key);
    // The view says how many rows fit.
    Q_INVOKABLE void setRowsShown(int rows);
    // The mouse: a click focuses (start -1 for a row's empty space), a double click acts
    // as Enter; the wheel and drags scroll.
    Q_INVOKABLE void clickCell(int row, double start);
    Q_INVOKABLE void activateCell(int row, double start);
    Q_INVOKABLE void scrollRows(int rows);
    Q_INVOKABLE void scrollTime(double seconds);
    Q_INVOKABLE void goToNow();
    Q_INVOKABLE void moveDays(int days);
    Q_INVOKABLE void openCategories();
    Q_INVOKABLE void goBack();
    // Enter on the focused programme.
    Q_INVOKABLE void activate();
    // The search box and its results: typing asks again, Up and Down move along the
    // results, Enter focuses the chosen one's cell, Escape closes.
    Q_INVOKABLE void openSearch();
    Q_INVOKABLE void closeSearch();
    Q_INVOKABLE void setSearchText(const QString &text);
    Q_INVOKABLE bool handleSearchKey(int key);
    Q_INVOKABLE void chooseSearchResult(int index);
    // The list of the guide's channels for a channel the guide could not match.
    Q_INVOKABLE void setGuideChannelFilter(const QString &text);
    Q_INVOKABLE bool handleChooserKey(int key);
    Q_INVOKABLE void chooseGuideChannel(int index);
    Q_INVOKABLE void closeChooser();

    void selectCategory(int index);

    QJsonObject reportState() const override;

Q_SIGNALS:
    void gridChanged();
    void focusChanged();
    void nowChanged();
    void playerChanged();
    void searchChanged();
    void chooserChanged();
    // The view gives the keys to the search box, the chooser's box, or back to the grid.
    void searchFocusRequested();
    void chooserFocusRequested();
    void gridFocusRequested();

private:
    LiveChannelLists::Lists computeLists(int categoryIndex) const;
    void refreshLists(int categoryIndex);
    GuideGridRows::RowCells cellsOf(int row) const;
    // Asks for the rows on screen and the margin around them.
    void askRows();
    void setWindow(const GuideTimeWindow &window);
    void focusRowAt(int row);
    void focusCellOf(const GuideCell &cell);
    void moveAlongRow(bool forward);
    void showCellStart(const GuideCell &cell);
    void keepFocusRowShown();
    void focusMoved(bool channelChanged);
    void startPreview();
    void openProgrammeActions(const GuideCell &cell, const ChannelModelPtr &channel);
    void openChannelActions(const ChannelModelPtr &channel);
    void playChannel(const ChannelModelPtr &channel);
    void playArchived(const GuideCell &cell, const ChannelModelPtr &channel);
    void toggleReminder(const GuideCell &cell, const ChannelModelPtr &channel);
    void openChooser(const ChannelModelPtr &channel);
    bool channelIsAdult(const ChannelModel &channel) const;
    bool categoryIsOpen() const;
    ReminderBook *reminders() const;
    QString timeOf(const GuideCell &cell) const;

    MyApp &m_app;
    GuideRowsSource &m_source;
    Clock m_now;
    ParentalGate m_gate;
    GuideRowCache m_cache;
    GuideGridRows m_rows;
    LiveChannelLists::Lists m_lists;
    GuideTimeWindow m_window;
    int m_firstRow = 0;
    int m_rowsShown = 8;
    int m_focusRow = 0;
    qint64 m_anchor = 0;      // the time Up and Down keep to
    qint64 m_focusStart = -1; // the focused cell's start once one was chosen along the row
    QTimer m_previewRest;
    QTimer m_nowTick;
    std::unique_ptr<PlayerEngine> m_engine;
    QPointer<ChannelPlayer> m_player;
    bool m_mayLeave = true;

    bool m_inSearch = false;
    QString m_searchText;
    quint64 m_searchTicket = 0;
    QList<GuideSearchHit> m_hits;
    int m_searchIndex = -1;

    bool m_choosing = false;
    ChannelModelPtr m_choosingFor;
    quint64 m_guideChannelsTicket = 0;
    QList<GuideChannelName> m_guideChannels;
    int m_guideChannelIndex = -1;
    int m_contentListener = 0;
};
