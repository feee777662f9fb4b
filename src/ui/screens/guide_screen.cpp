/*
 * Runs a television guide grid: a scrolling list of channels against a sliding stretch of time,
 * with search, a chooser and a live preview beside it. Keys, mouse and dialogs change the first
 * row, the focused row, the time anchor or the window; the rows near the screen are then asked of
 * the cache, and signals make the view read the new state. Answers come later through the source's
 * and the cache's signals, and ticket numbers tie search and chooser answers to the last question.
 * The focused programme is not stored: it is worked out from the focused row, the chosen start and
 * the anchor each time. Methods that change the row clear the chosen start, so a new start has to
 * be set after the row.
 */
#include "ui/screens/guide_screen.h"

#include "blocs/content_bloc.h"
#include "records/virtual_categories.h"
#include "reminders/reminder_book.h"
#include "repositories/content_repository.h"
#include "repositories/util_repository.h"
#include "runtime/service_registry.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/guide/guide_focus.h"
#include "ui/navigation/page_table.h"
#include "ui/screens/channels_screen.h"
#include "ui/screens/live_channel_input.h"
#include "ui/screens/record_lookup.h"
#include "ui/shell/my_app.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace {

constexpr int kNowTickMs = 30 * 1000;

// What the keys do in a list beside a typing box (the search's results, the guide's
// channels): Up and Down along it, Enter on its row, Escape out; the box keeps the rest.
struct ListKeyActions {
    std::function<void()> moved;
    std::function<void()> enter;
    std::function<void()> escape;
};

// Returns true for the keys the list takes, even when it is empty, so Up and Down do not reach the
// typing box. The index belongs to the caller and is changed in place before moved() runs, so the
// callback already sees the new row.
bool handleListKey(int key, int count, int &index, const ListKeyActions &actions)
{
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Escape:
        actions.escape();
        return true;
    case PhysicalKey::Down:
    case PhysicalKey::Up:
        // An empty list must be skipped, since the clamp below would have an upper bound of -1
        // under its lower bound of 0. With 5 rows, Down on row 4 gives clamp(5, 0, 4) and stays on
        // 4.
        if (count > 0) {
            index = std::clamp(index + (key == PhysicalKey::Down ? 1 : -1), 0, count - 1);
            actions.moved();
        }
        return true;
    case PhysicalKey::Enter:
        actions.enter();
        return true;
    default:
        return false;
    }
}

} // namespace

// Hands over to the constructor below with the repository's guide rows and the system clock in
// seconds.
GuideScreen::GuideScreen(const ScreenContext &context, QObject *parent)
    : GuideScreen(
        context, context.app.services().get<ContentRepository>().guideRows(),
        [] { return QDateTime::currentSecsSinceEpoch(); }, parent)
{
}

// The source is kept by reference, so it has to outlive the screen. The rows object gets its cells
// through a callback into cellsOf(), which reads the lists, cache and window as they are at the
// time of the call.
GuideScreen::GuideScreen(const ScreenContext &context, GuideRowsSource &source, Clock clock, QObject *parent)
    : ScreenController(parent), m_app(context.app), m_source(source), m_now(std::move(clock)), m_gate(m_app.dialogs()),
      m_cache(source), m_rows([this](int row) { return cellsOf(row); })
{
    // Window and anchor come before any list is built: refreshLists() asks for rows by the window,
    // and the focused programme is looked up by the anchor.
    m_window = GuideTimeWindow::around(m_now(), QTimeZone::systemTimeZone());
    m_anchor = m_now();
    m_previewRest.setSingleShot(true);
    m_previewRest.setInterval(kPreviewRestMs);
    connect(&m_previewRest, &QTimer::timeout, this, &GuideScreen::startPreview);
    m_nowTick.setInterval(kNowTickMs);
    // Redraws the now line and the visible cells every 30 seconds, because the on-air and past
    // flags are worked out from the clock when the cells are built.
    connect(&m_nowTick, &QTimer::timeout, this, [this] {
        Q_EMIT nowChanged();
        // Cells change from coming to on air to past as time goes.
        m_rows.cellsChanged(m_firstRow, m_firstRow + m_rowsShown);
    });
    m_nowTick.start();
    connect(&m_cache, &GuideRowCache::rowsArrived, this, [this](const QStringList &ids) {
        const QSet<QString> arrived(ids.begin(), ids.end());
        // Looks only at the rows askRows() covers. With first row 20, 8 rows shown and a margin of
        // 10, that is rows 10 to 37.
        for (int row = std::max(0, m_firstRow - kRowMargin);
             row < std::min<int>(m_lists.channels.size(), m_firstRow + m_rowsShown + kRowMargin); ++row) {
            if (arrived.contains(m_lists.channels[row]->id))
                m_rows.cellsChanged(row, row);
        }
        // The focused programme is derived from the cached row, so its title, time and description
        // may change when that row arrives, though the focus itself has not moved.
        if (const ChannelModelPtr focused = focusedChannel(); focused && arrived.contains(focused->id))
            Q_EMIT focusChanged();
    });
    connect(&m_source, &GuideRowsSource::guideChanged, this, &GuideScreen::askRows);
    connect(&m_source, &GuideRowsSource::searchReady, this, [this](quint64 ticket, const QList<GuideSearchHit> &hits) {
        // Only the last search's answer is taken, so slow results for an earlier text cannot
        // replace newer ones.
        if (ticket != m_searchTicket)
            return;
        m_hits = hits;
        m_searchIndex = hits.isEmpty() ? -1 : 0;
        Q_EMIT searchChanged();
    });
    connect(&m_source, &GuideRowsSource::guideChannelsReady, this,
            [this](quint64 ticket, const QList<GuideChannelName> &channels) {
                // The same rule as for the search: each change of the filter takes a new ticket,
                // and closing the chooser sets it to 0.
                if (ticket != m_guideChannelsTicket)
                    return;
                m_guideChannels = channels;
                m_guideChannelIndex = channels.isEmpty() ? -1 : 0;
                Q_EMIT chooserChanged();
            });
    // The reminder book is optional. Where there is one, a change redraws the visible cells'
    // reminder flag and the focused programme's.
    if (ReminderBook *book = reminders())
        connect(book, &ReminderBook::changed, this, [this] {
            m_rows.cellsChanged(m_firstRow, m_firstRow + m_rowsShown);
            Q_EMIT focusChanged();
        });
    // The channels already loaded are handed over here; the listener below passes on those of
    // later loads.
    m_source.setChannels(m_app.contentBloc()->state().channels);
    m_contentListener = m_app.contentBloc()->listen([this](const ContentState &state) {
        // A new catalogue: the rows follow it.
        if (state.status == ContentProcessStatus::LOADED) {
            m_source.setChannels(state.channels);
            refreshLists(m_lists.categoryIndex);
        }
    });

    // The page argument wins; without it the category selected in the content state is used.
    const QVariant asked = context.arguments.value(QStringLiteral("categoryIndex"));
    const int categoryIndex =
        asked.isValid() ? asked.toInt() : m_app.contentBloc()->state().selectedChannelCategoryIndex;
    // This first pass is only for the list of categories, which must be filled before the asked
    // index can be looked up in it. Nothing is drawn from it until refreshLists() runs.
    m_lists = computeLists(-1);
    // An adult category asks first; "All" shows meanwhile, and stays when the PIN is not given.
    const CategoryModelPtr category = m_lists.categories.value(categoryIndex);
    if (category && UtilRepository::isAdult(category->title))
        refreshLists(-1);
    selectCategory(categoryIndex);
}

GuideScreen::~GuideScreen()
{
    // The listener captures this, so it is taken off first. The player was given a bare pointer to
    // the engine and goes before it; left to the parent's cleanup of its children, it would be
    // deleted only after the engine member was gone.
    m_app.contentBloc()->unlisten(m_contentListener);
    delete m_player;
    if (m_engine)
        m_engine->dispose();
}

// --- The lists ---

LiveChannelLists::Lists GuideScreen::computeLists(int categoryIndex) const
{
    // Works the lists out from the content state and the stored settings without changing the
    // screen; refreshLists() is what puts a result in place.
    const auto &state = m_app.contentBloc()->state();
    const auto &storage = m_app.services().get<StorageRepository>();
    LiveChannelLists::Input input = liveChannelInput(state, storage);
    // Hidden categories are read only when there is a playlist box; otherwise the input's hidden
    // ids stay as liveChannelInput() left them.
    if (storage.hasPlaylistBox()) {
        const QStringList hidden = storage.getLockedCategories(ContentsType::channel);
        input.hiddenIds = QSet<QString>(hidden.begin(), hidden.end());
    }
    input.categoryIndex = categoryIndex;
    input.sort = LiveChannelLists::sortNamed(storage.getCoreData(StorageKeys::sortChannelType));
    return LiveChannelLists::compute(input);
}

void GuideScreen::refreshLists(int categoryIndex)
{
    // Puts new lists in place, then brings everything that indexes into them back in range before
    // the view is told. The last askRows() is needed even when the first row did not move, as the
    // channels behind the same row numbers may be others.
    m_lists = computeLists(categoryIndex);
    m_gate.setCurrent(m_lists.current);
    m_rows.set(m_lists.channels);
    // Focus row 12 with a new list of 5 channels becomes 4. An empty list gives 0, for which
    // focusedChannel() returns null.
    m_focusRow = std::clamp(m_focusRow, 0, std::max<int>(0, m_lists.channels.size() - 1));
    keepFocusRowShown();
    Q_EMIT gridChanged();
    focusMoved(true);
    askRows();
}

void GuideScreen::selectCategory(int index)
{
    // Takes the category itself into the callback, not its index: the lists may be rebuilt before
    // the callback runs, and the same index could then mean another category.
    const CategoryModelPtr category = m_lists.categories.value(index);
    m_gate.enterCategory(category, [this, category] {
        const int at = int(m_lists.categories.indexOf(category));
        if (at < 0)
            return;
        // Both rows go back to the top before refreshLists() clamps them. The anchor is left
        // alone, so the new category opens at the same time of day.
        m_firstRow = 0;
        m_focusRow = 0;
        refreshLists(at);
    });
}

QString GuideScreen::categoryTitle() const
{
    return m_lists.current ? categoryLabel(*m_lists.current) : QString();
}

QString GuideScreen::categoryLabel(const CategoryModel &category) const
{
    const QString key = VirtualCategories::labelKey(category.id);
    return key.isEmpty() ? category.title : m_app.strings().text(key);
}

void GuideScreen::openCategories()
{
    // The rows are added in the order of the categories, because the chosen row number is used
    // directly as the category index.
    ChoiceDialogRequest request;
    for (const CategoryModelPtr &category : m_lists.categories)
        request.rows << categoryLabel(*category);
    request.markedIndex = m_lists.categoryIndex;
    request.choosesAtOnce = true;
    // The dialog may answer after the screen is gone; the guarded pointer is then null and the
    // choice is dropped.
    QPointer<GuideScreen> self(this);
    m_app.dialogs().showChoiceDialog(request, [self](int chosen) {
        if (self)
            self->selectCategory(chosen);
    });
}

// --- Rows and cells ---

void GuideScreen::askRows()
{
    // Near the ends the margin is cut to the list: first row 3, 8 rows shown and 15 channels give
    // rows 0 to 14.
    const int from = std::max(0, m_firstRow - kRowMargin);
    const int to = std::min<int>(m_lists.channels.size(), m_firstRow + m_rowsShown + kRowMargin);
    QStringList ids;
    QSet<QString> kept;
    for (int row = from; row < to; ++row) {
        ids.append(m_lists.channels[row]->id);
        kept.insert(ids.last());
    }
    // Rows far from the screen are let go; coming back asks again.
    m_cache.keepOnly(kept);
    if (ids.isEmpty())
        return;
    // Two ranges are passed: the one that must be held already, and the wider one to ask for when
    // it is not. For a window from 18:00 to 20:00 these are 17:00 to 21:00 and 15:00 to 23:00, so
    // small scrolls need no new question.
    m_cache.want(ids, m_window.start() - kTimeMarginKept, m_window.stop() + kTimeMarginKept,
                 m_window.start() - kTimeMargin, m_window.stop() + kTimeMargin);
}

GuideGridRows::RowCells GuideScreen::cellsOf(int row) const
{
    // A row with no answer yet returns the default value, while an answered row without programmes
    // in the window returns answered = true and no cells. This lets the view tell the two apart.
    const ChannelModelPtr channel = m_lists.channels.value(row);
    const GuideRow *answer = channel ? m_cache.row(channel->id) : nullptr;
    if (!answer)
        return {};
    GuideGridRows::RowCells shown{.answered = true};
    const ReminderBook *book = reminders();
    // The clock is read once for the whole row, so its cells agree on what is on air. A
    // programme's stop is not part of it: one ending exactly now is past, and the one starting now
    // is on air.
    const qint64 now = m_now();
    for (const GuideCell &cell : answer->cells) {
        if (!m_window.overlaps(cell.start, cell.stop))
            continue;
        // Cells are cut to the window, measured in fractions of its width. One reaching from -0.25
        // to 0.25 is drawn at x 0 with width 0.25.
        const double left = std::max(0.0, m_window.fraction(cell.start));
        const double right = std::min(1.0, m_window.fraction(cell.stop));
        // The start goes out as a double because QML numbers are doubles. It comes back the same
        // way through clickCell(), and whole seconds since the epoch fit a double exactly.
        shown.cells.append(QVariantMap{
            {QStringLiteral("start"), double(cell.start)},
            {QStringLiteral("title"), cell.title},
            {QStringLiteral("x"), left},
            {QStringLiteral("width"), right - left},
            {QStringLiteral("archive"), cell.archive},
            {QStringLiteral("onAir"), cell.start <= now && now < cell.stop},
            {QStringLiteral("past"), cell.stop <= now},
            {QStringLiteral("reminded"), book && book->contains(channel->id, cell.start)},
        });
    }
    return shown;
}

QVariantList GuideScreen::marks() const
{
    QVariantList marks;
    for (const GuideTimeWindow::Mark &mark : m_window.marks())
        marks.append(
            QVariantMap{{QStringLiteral("x"), m_window.fraction(mark.at)}, {QStringLiteral("label"), mark.label}});
    return marks;
}

// --- Focus ---

std::optional<GuideCell> GuideScreen::focusedCell() const
{
    // The start chosen along the row is tried first, then the cell at the anchor. The anchor may
    // lie outside the window, so it is brought in: 17:10 with a window from 18:00 to 20:00 is
    // looked up as 18:00. The upper limit is one second before the stop, the last second inside
    // the window.
    const ChannelModelPtr channel = focusedChannel();
    const GuideRow *answer = channel ? m_cache.row(channel->id) : nullptr;
    if (!answer || answer->cells.isEmpty())
        return std::nullopt;
    int at = m_focusStart >= 0 ? GuideFocus::cellStarting(answer->cells, m_focusStart) : -1;
    if (at < 0)
        at = GuideFocus::cellAt(answer->cells, std::clamp(m_anchor, m_window.start(), m_window.stop() - 1));
    return answer->cells.value(at);
}

void GuideScreen::setWindow(const GuideTimeWindow &window)
{
    // An unchanged window sends no signals and asks nothing, so callers that moved the focus must
    // call focusMoved() themselves.
    if (window == m_window)
        return;
    m_window = window;
    m_rows.allCellsChanged();
    Q_EMIT gridChanged();
    // The now line's place is a fraction of the window, so it moves with the window even though
    // the time has not.
    Q_EMIT nowChanged();
    askRows();
}

void GuideScreen::focusCellOf(const GuideCell &cell)
{
    // The focus is set before the window moves, so whatever reads the screen on the window's
    // signals already finds the new programme.
    m_focusStart = cell.start;
    m_anchor = cell.start;
    showCellStart(cell);
    focusMoved(false);
}

// The window moves so that the focused programme's start is in it, with some of what
// follows: forwards by whole half-hours, backwards to the programme's start.
void GuideScreen::showCellStart(const GuideCell &cell)
{
    // With a window from 18:00 to 20:00, a programme at 19:30 falls in the last half-hour, so a
    // window starting at 18:30 is asked for, which leaves an hour from the programme's start in
    // view. A start between 18:00 and 19:30 moves nothing.
    if (cell.start < m_window.start())
        setWindow(m_window.startingAt(cell.start));
    else if (cell.start >= m_window.stop() - GuideTimeWindow::kHalfHour)
        setWindow(m_window.startingAt(cell.start - (m_window.length() - 2 * GuideTimeWindow::kHalfHour)));
}

void GuideScreen::moveAlongRow(bool forward)
{
    const ChannelModelPtr channel = focusedChannel();
    if (!channel)
        return;
    const GuideRow *answer = m_cache.row(channel->id);
    const std::optional<GuideCell> cell = focusedCell();
    // This covers rows not answered yet as well as rows without programmes, so Left and Right
    // never get stuck on them.
    if (!answer || !cell) {
        // Nothing to step along: time moves on by itself.
        m_focusStart = -1;
        // The anchor and the window take the same step, so the anchor stays inside the moved
        // window.
        m_anchor = std::clamp(m_anchor, m_window.start(), m_window.stop() - 1) + (forward ? 1 : -1) * kEmptyRowStep;
        setWindow(m_window.movedBy((forward ? 1 : -1) * kEmptyRowStep));
        focusMoved(false);
        return;
    }
    // focusedCell() returns a copy, so its place in the row is found again by its start.
    const int at = GuideFocus::cellStarting(answer->cells, cell->start);
    const int next = at + (forward ? 1 : -1);
    if (next >= 0 && next < answer->cells.size()) {
        focusCellOf(answer->cells[next]);
        return;
    }
    // The row's end as read: the guide's own end when the answer reached beyond the
    // programme, else the window moves on so that more of the row is asked.
    const auto [from, to] = m_cache.heldRange(channel->id);
    // If the row is held up to 23:00 and its last programme stops at 22:00, the guide has nothing
    // after it and the focus stays. If it stops at 23:00 or later, more may follow and the window
    // moves on. Going back, the row's held beginning is tested the same way.
    if (forward && cell->stop < to)
        return;
    if (!forward && cell->start > from)
        return;
    // The move is at least half an hour, so each press reaches further. With a window from 18:00
    // to 20:00 and a last programme stopping at 23:00, the later of 21:30 and 18:30 is taken. No
    // new programme is focused here; a later press can step to it once the wider row has arrived.
    setWindow(forward ? m_window.startingAt(std::max(cell->stop - m_window.length() + GuideTimeWindow::kHalfHour,
                                                     m_window.start() + GuideTimeWindow::kHalfHour))
                      : m_window.startingAt(std::min(cell->start, m_window.start() - GuideTimeWindow::kHalfHour)));
}

void GuideScreen::focusRowAt(int row)
{
    // Asking for the row already focused does nothing at all, neither signal nor preview timer;
    // chooseSearchResult() sets the row to -1 first to get past this.
    row = std::clamp(row, 0, std::max<int>(0, m_lists.channels.size() - 1));
    if (row == m_focusRow)
        return;
    // Up and Down keep to the time a programme chosen along the row started at (or the
    // window's start), not to the programmes they pass on the way.
    if (m_focusStart >= 0)
        m_anchor = std::max(m_focusStart, m_window.start());
    // With no chosen start, each row is looked up by the anchor. After choosing a 19:00 programme,
    // Down may land on one running from 18:30, and the next Down still looks at 19:00. A programme
    // that began before the window counts from the window's start.
    m_focusStart = -1;
    m_focusRow = row;
    keepFocusRowShown();
    focusMoved(true);
}

void GuideScreen::keepFocusRowShown()
{
    // Moves the first row as little as needed: with rows 0 to 7 shown, focusing row 8 makes the
    // first row 1.
    const int before = m_firstRow;
    const int count = int(m_lists.channels.size());
    if (m_focusRow < m_firstRow)
        m_firstRow = m_focusRow;
    else if (m_focusRow >= m_firstRow + m_rowsShown)
        m_firstRow = m_focusRow - m_rowsShown + 1;
    // A list shorter than the screen starts at 0, and a longer one never scrolls past its last
    // full page.
    m_firstRow = std::clamp(m_firstRow, 0, std::max(0, count - m_rowsShown));
    if (m_firstRow != before) {
        Q_EMIT gridChanged();
        askRows();
    }
}

void GuideScreen::focusMoved(bool channelChanged)
{
    // Starting a running timer begins its wait anew, so passing quickly over channels opens no
    // preview until the focus has rested. Moves in time on the same channel leave the timer alone.
    Q_EMIT focusChanged();
    if (channelChanged)
        m_previewRest.start();
}

double GuideScreen::focusStartValue() const
{
    // -1 stands for no focused programme, the same value clickCell() takes for empty space.
    const std::optional<GuideCell> cell = focusedCell();
    return cell ? double(cell->start) : -1.0;
}

QString GuideScreen::focusChannel() const
{
    const ChannelModelPtr channel = focusedChannel();
    return channel ? channel->title : QString();
}

QString GuideScreen::focusTitle() const
{
    const std::optional<GuideCell> cell = focusedCell();
    return cell ? cell->title : QString();
}

QString GuideScreen::timeOf(const GuideCell &cell) const
{
    const QString format = m_app.services().get<UtilRepository>().getTimeFormat();
    return QDateTime::fromSecsSinceEpoch(cell.start).toString(format) + QStringLiteral(" – ")
           + QDateTime::fromSecsSinceEpoch(cell.stop).toString(format);
}

QString GuideScreen::focusTime() const
{
    const std::optional<GuideCell> cell = focusedCell();
    return cell ? timeOf(*cell) : QString();
}

QString GuideScreen::focusDescription() const
{
    const std::optional<GuideCell> cell = focusedCell();
    return cell ? cell->description : QString();
}

bool GuideScreen::focusArchive() const
{
    const std::optional<GuideCell> cell = focusedCell();
    return cell && cell->archive;
}

bool GuideScreen::focusReminded() const
{
    const std::optional<GuideCell> cell = focusedCell();
    const ChannelModelPtr channel = focusedChannel();
    const ReminderBook *book = reminders();
    return cell && channel && book && book->contains(channel->id, cell->start);
}

// --- Keys and the mouse ---

bool GuideScreen::handleKeyboard(int key)
{
    // An open search or chooser gets the key first, and what it does not take is reported as
    // unhandled, not tried on the grid.
    if (m_inSearch)
        return handleSearchKey(key);
    if (m_choosing)
        return handleChooserKey(key);
    switch (guideActionOf(key)) {
    case GuideAction::PreviousProgramme:
        moveAlongRow(false);
        return true;
    case GuideAction::NextProgramme:
        moveAlongRow(true);
        return true;
    case GuideAction::RowUp:
        focusRowAt(m_focusRow - 1);
        return true;
    case GuideAction::RowDown:
        focusRowAt(m_focusRow + 1);
        return true;
    case GuideAction::PageUp:
    case GuideAction::PageDown: {
        const int step = guideActionOf(key) == GuideAction::PageDown ? m_rowsShown : -m_rowsShown;
        const int count = int(m_lists.channels.size());
        // With 20 channels, 8 shown, first row 0 and focus on row 3, Page Down gives first row 8
        // and focus 11, then 12 and 15. A third press cannot scroll any further, so the focus goes
        // to row 19.
        const int first = std::clamp(m_firstRow + step, 0, std::max(0, count - m_rowsShown));
        // The focus keeps its place on screen; at the ends it goes to the first or last row.
        const int row = first == m_firstRow ? (step > 0 ? count - 1 : 0) : m_focusRow + (first - m_firstRow);
        // The page is scrolled before the focus moves; focusRowAt() then finds the row on screen
        // and does not scroll again.
        if (first != m_firstRow) {
            m_firstRow = first;
            Q_EMIT gridChanged();
            askRows();
        }
        focusRowAt(row);
        return true;
    }
    case GuideAction::Now:
        goToNow();
        return true;
    case GuideAction::PreviousDay:
        moveDays(-1);
        return true;
    case GuideAction::NextDay:
        moveDays(1);
        return true;
    case GuideAction::Activate:
        activate();
        return true;
    case GuideAction::Back:
        goBack();
        return true;
    case GuideAction::Search:
        openSearch();
        return true;
    case GuideAction::Categories:
        openCategories();
        return true;
    case GuideAction::None:
        break;
    }
    return false;
}

void GuideScreen::setRowsShown(int rows)
{
    // At least one row is kept, as the scrolling sums need a page that can hold the focused row.
    rows = std::max(1, rows);
    if (rows == m_rowsShown)
        return;
    m_rowsShown = rows;
    // This asks for rows only when the first row had to move; the call at the end covers a page
    // that merely grew or shrank.
    keepFocusRowShown();
    Q_EMIT gridChanged();
    askRows();
}

void GuideScreen::goToNow()
{
    // Clearing the chosen start lets the anchor, set to the present, decide the focus on this row
    // and on those reached later with Up and Down.
    m_focusStart = -1;
    m_anchor = m_now();
    setWindow(m_window.startingAt(m_anchor));
    focusMoved(false);
}

void GuideScreen::moveDays(int days)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    m_focusStart = -1;
    // The anchor is first brought into the window, so the time carried to the other day is one
    // that was on screen; the window then shifts by the same number of days.
    m_anchor = GuideTimeWindow::shiftDays(std::clamp(m_anchor, m_window.start(), m_window.stop() - 1), days, zone);
    setWindow(m_window.movedDays(days));
    focusMoved(false);
}

void GuideScreen::clickCell(int row, double start)
{
    // A start below 0, or one that is not in the row, only focuses the row and keeps the anchor.
    focusRowAt(row);
    const ChannelModelPtr channel = focusedChannel();
    const GuideRow *answer = channel ? m_cache.row(channel->id) : nullptr;
    const int at = answer && start >= 0 ? GuideFocus::cellStarting(answer->cells, qint64(start)) : -1;
    if (at >= 0) {
        // Set after focusRowAt(), which clears the chosen start when the row changes.
        m_focusStart = answer->cells[at].start;
        m_anchor = std::max(m_focusStart, m_window.start());
    }
    focusMoved(false);
}

void GuideScreen::activateCell(int row, double start)
{
    clickCell(row, start);
    activate();
}

void GuideScreen::scrollRows(int rows)
{
    const int count = int(m_lists.channels.size());
    const int first = std::clamp(m_firstRow + rows, 0, std::max(0, count - m_rowsShown));
    // At either end of the list nothing moves, so the focus is not pulled along either.
    if (first == m_firstRow)
        return;
    m_firstRow = first;
    Q_EMIT gridChanged();
    askRows();
    // The focus stays on screen.
    if (m_focusRow < m_firstRow || m_focusRow >= m_firstRow + m_rowsShown)
        focusRowAt(std::clamp(m_focusRow, m_firstRow, m_firstRow + m_rowsShown - 1));
}

void GuideScreen::scrollTime(double seconds)
{
    // By whole half-hours, at least one in the asked direction.
    const qint64 steps = qint64(seconds / GuideTimeWindow::kHalfHour);
    // The division drops the remainder: 2700 seconds make one half-hour step and -4000 make two
    // back. A short drag of 600 seconds gives 0 steps and is raised to one.
    const qint64 moved = (steps != 0 ? steps : (seconds > 0 ? 1 : -1)) * GuideTimeWindow::kHalfHour;
    // Zero has no direction and would count as a step back in the line above, so it leaves before
    // any state changes.
    if (seconds == 0)
        return;
    m_focusStart = -1;
    m_anchor = std::clamp(m_anchor, m_window.start(), m_window.stop() - 1) + moved;
    setWindow(m_window.movedBy(moved));
    focusMoved(false);
}

void GuideScreen::goBack()
{
    // The flag allows one pop only, so a repeated Back does not also close the page underneath.
    if (!m_mayLeave)
        return;
    m_mayLeave = false;
    m_app.router().pop();
}

// --- Enter ---

void GuideScreen::activate()
{
    // What Enter does depends on the programme's time against the clock. On a row still waiting
    // for its answer it does nothing, since neither branch for a missing programme applies.
    const ChannelModelPtr channel = focusedChannel();
    if (!channel)
        return;
    const GuideRow *answer = m_cache.row(channel->id);
    const std::optional<GuideCell> cell = focusedCell();
    if (!cell) {
        // No programme to act on: an unmatched channel offers its guide channel, any
        // other plays.
        if (answer && !answer->matched)
            openChannelActions(channel);
        else if (answer)
            playChannel(channel);
        return;
    }
    // The same limits as in cellsOf(), so Enter agrees with what is drawn: at 19:00 a programme
    // from 18:00 to 19:00 is past.
    const qint64 now = m_now();
    if (cell->stop <= now) {
        if (cell->archive)
            playArchived(*cell, channel);
        else
            m_app.dialogs().showToast(ChannelPlayer::kNoArchive);
    } else if (cell->start <= now) {
        playChannel(channel);
    } else {
        openProgrammeActions(*cell, channel);
    }
}

void GuideScreen::playChannel(const ChannelModelPtr &channel)
{
    // The preview gives way to the full-screen player.
    delete m_player;
    // The guarded pointer is null after the delete, so the view now reads no player. The engine is
    // kept for the next preview.
    Q_EMIT playerChanged();
    // Live TV asks for the PIN where it is due, as for its own Enter.
    ChannelsScreen::playFullScreen(m_app, channel->id, m_lists.categoryIndex, categoryIsOpen());
    // Back on the grid, the preview comes again once the focus rests.
    m_app.router().whenPopped(PageTable::channelsScreen, this, [this] { m_previewRest.start(); });
}

void GuideScreen::playArchived(const GuideCell &cell, const ChannelModelPtr &channel)
{
    const auto programme =
        ProgramModel::fromPlain(cell.start, cell.start, cell.stop, cell.title, cell.description, true);
    // The id is copied into the callback because it may run after the PIN dialog, when the
    // caller's reference is no longer there.
    m_gate.openItem(channelIsAdult(*channel), [this, programme, id = channel->id] {
        // The catch-up player plays the content state's selected programme.
        m_app.contentBloc()->updatePrograms({programme});
        // Index 0 is the single programme put in the state just before, so the list must be
        // updated first.
        m_app.contentBloc()->selectProgram(0);
        m_app.router().push(PageTable::catchUpPlayerScreen, {{QStringLiteral("channelId"), id}});
    });
}

void GuideScreen::openProgrammeActions(const GuideCell &cell, const ChannelModelPtr &channel)
{
    const ReminderBook *book = reminders();
    if (!book)
        return;
    const AppStrings &strings = m_app.strings();
    ChoiceDialogRequest request;
    request.title = cell.title;
    // The label follows the reminder's state when the dialog opens; toggleReminder() looks again
    // when the row is chosen.
    request.rows << strings.text(book->contains(channel->id, cell.start) ? QStringLiteral("cancel_reminder")
                                                                         : QStringLiteral("remind_me"));
    request.choosesAtOnce = true;
    QPointer<GuideScreen> self(this);
    // Programme and channel are held by value, so the choice applies to them even if the focus
    // moves or the cached row is let go meanwhile.
    m_app.dialogs().showChoiceDialog(request, [self, cell, channel](int chosen) {
        if (self && chosen == 0)
            self->toggleReminder(cell, channel);
    });
}

void GuideScreen::toggleReminder(const GuideCell &cell, const ChannelModelPtr &channel)
{
    ReminderBook *book = reminders();
    if (!book)
        return;
    // A reminder is known by its channel id and start time together, the same pair the grid's
    // cells are marked by.
    if (book->contains(channel->id, cell.start))
        book->remove(channel->id, cell.start);
    else
        book->add({channel->id, channel->title, cell.title, cell.start, cell.stop});
}

void GuideScreen::openChannelActions(const ChannelModelPtr &channel)
{
    const AppStrings &strings = m_app.strings();
    ChoiceDialogRequest request;
    request.title = channel->title;
    // The order of the rows matters: the callback reads 0 as watching and 1 as choosing a guide
    // channel, and ignores other values.
    request.rows << strings.text(QStringLiteral("watch_now")) << strings.text(QStringLiteral("choose_guide_channel"));
    request.choosesAtOnce = true;
    QPointer<GuideScreen> self(this);
    m_app.dialogs().showChoiceDialog(request, [self, channel](int chosen) {
        if (!self)
            return;
        if (chosen == 0)
            self->playChannel(channel);
        else if (chosen == 1)
            self->openChooser(channel);
    });
}

// --- Preview ---

void GuideScreen::startPreview()
{
    const ChannelModelPtr channel = focusedChannel();
    // An adult channel shows nothing until it is played with the PIN.
    if (!channel || (channelIsAdult(*channel) && !categoryIsOpen()) || !m_app.liveAutoPlay())
        return;
    // Coming back to the channel already previewed leaves its picture running.
    if (m_player && m_player->channel() == channel)
        return;
    // The engine is made at the first preview, so a screen that never shows one creates none.
    if (!m_engine)
        m_engine = m_app.createPlayer(PlayerConfiguration::liveConfiguration());
    if (m_player) {
        // An existing player is switched to the new channel; the pointer stays the same, so
        // playerChanged() is not needed.
        m_player->rebuild(channel, true, true);
        return;
    }
    ChannelPlayerOwner owner;
    // A preview belongs to the focused row, so skipping to another channel is turned off.
    owner.onSkip = [](bool) {};
    owner.canSkip = [](bool) { return false; };
    owner.onRetry = [this] {
        if (m_player)
            m_player->rebuild();
    };
    m_player = new ChannelPlayer(
        m_app, m_engine.get(), channel,
        {.contentType = ContentsType::channel, .autoPlay = true, .showVideo = true, .hideControls = true},
        std::move(owner), this);
    Q_EMIT playerChanged();
}

// --- The parental PIN ---

bool GuideScreen::channelIsAdult(const ChannelModel &channel) const
{
    // Looks in the content state's categories, not in m_lists, whose categories leave out the
    // hidden ones.
    return UtilRepository::isAdultChannel(channel, m_app.contentBloc()->state().channelCategories);
}

// Also false under "All" and when no category is current, so an adult channel there gets no
// preview and the full-screen player is told that the category is not open.
bool GuideScreen::categoryIsOpen() const
{
    // An adult category on screen was entered with the PIN.
    return m_lists.current && UtilRepository::isAdult(m_lists.current->title);
}

ReminderBook *GuideScreen::reminders() const
{
    // Null when no book is registered; callers must check before using it.
    auto &services = m_app.services();
    return services.isRegistered<ReminderBook>() ? &services.get<ReminderBook>() : nullptr;
}

// --- Search ---

void GuideScreen::openSearch()
{
    // The text and results of an earlier search are still there, since closing the search does not
    // clear them.
    m_inSearch = true;
    Q_EMIT searchChanged();
    Q_EMIT searchFocusRequested();
}

void GuideScreen::closeSearch()
{
    m_inSearch = false;
    Q_EMIT searchChanged();
    Q_EMIT gridFocusRequested();
}

void GuideScreen::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    // Blank text asks nothing: the results go at once and the ticket returns to 0, its value
    // before any search.
    if (text.trimmed().isEmpty()) {
        m_searchTicket = 0;
        m_hits.clear();
        m_searchIndex = -1;
    } else {
        // The earlier results stay on show until the new answer arrives and replaces them.
        m_searchTicket = m_source.search(text, m_now(), true, kSearchLimit);
    }
    Q_EMIT searchChanged();
}

bool GuideScreen::handleSearchKey(int key)
{
    // The index is passed by reference, and the three actions are given in the order moved, enter,
    // escape.
    return handleListKey(
        key, int(m_hits.size()), m_searchIndex,
        {[this] { Q_EMIT searchChanged(); }, [this] { chooseSearchResult(m_searchIndex); }, [this] { closeSearch(); }});
}

QVariantList GuideScreen::searchResults() const
{
    QVariantList results;
    // Titles are looked up among all the channels, as a hit may lie outside the category on
    // screen. A channel that is not found shows its id.
    const QList<ChannelModelPtr> &all = m_app.contentBloc()->state().channels;
    const QString format = QStringLiteral("ddd ") + m_app.services().get<UtilRepository>().getTimeFormat();
    for (const GuideSearchHit &hit : m_hits) {
        const ChannelModelPtr channel = findById(all, hit.streamId);
        results.append(QVariantMap{
            {QStringLiteral("channel"), channel ? channel->title : hit.streamId},
            {QStringLiteral("time"), QLocale().toString(QDateTime::fromSecsSinceEpoch(hit.programme.start), format)},
            {QStringLiteral("title"), hit.programme.title},
        });
    }
    return results;
}

void GuideScreen::chooseSearchResult(int index)
{
    // The index is -1 while there are no results, so Enter on an empty list ends here.
    if (index < 0 || index >= m_hits.size())
        return;
    const GuideSearchHit hit = m_hits[index];
    auto inCategory = [this, &hit] {
        for (int row = 0; row < m_lists.channels.size(); ++row) {
            if (m_lists.channels[row]->id == hit.streamId)
                return row;
        }
        return -1;
    };
    int row = inCategory();
    if (row < 0) {
        // Not in this category: "All" has every channel.
        const int all = 1;
        m_lists.categoryIndex = all;
        refreshLists(all);
        row = inCategory();
    }
    // A channel that is not under "All" either leaves the search open.
    if (row < 0)
        return;
    closeSearch();
    // Row -1 makes focusRowAt() treat the target as new even if it was focused before, so the
    // preview timer starts.
    m_focusRow = -1;
    focusRowAt(row);
    // Set after focusRowAt() has cleared it. The row may not be answered for this time yet; once
    // it is, the arrival handler sends focusChanged() and the programme is found by this start.
    m_focusStart = hit.programme.start;
    m_anchor = hit.programme.start;
    setWindow(m_window.startingAt(hit.programme.start));
    focusMoved(false);
}

// --- Choosing a guide channel by hand ---

void GuideScreen::openChooser(const ChannelModelPtr &channel)
{
    // The channel is kept apart from the focus, so the choice goes to the one the chooser was
    // opened for. The old names are cleared at once, and the channel's own title serves as the
    // first filter.
    m_choosing = true;
    m_choosingFor = channel;
    m_guideChannels.clear();
    m_guideChannelIndex = -1;
    m_guideChannelsTicket = m_source.requestGuideChannels(channel->title, kGuideChannelLimit);
    Q_EMIT chooserChanged();
    Q_EMIT chooserFocusRequested();
}

void GuideScreen::setGuideChannelFilter(const QString &text)
{
    // A text change that comes after closing must not ask again, or its answer would fill the
    // closed list.
    if (!m_choosing)
        return;
    m_guideChannelsTicket = m_source.requestGuideChannels(text, kGuideChannelLimit);
}

bool GuideScreen::handleChooserKey(int key)
{
    return handleListKey(key, int(m_guideChannels.size()), m_guideChannelIndex,
                         {[this] { Q_EMIT chooserChanged(); }, [this] { chooseGuideChannel(m_guideChannelIndex); },
                          [this] { closeChooser(); }});
}

QStringList GuideScreen::guideChannelNames() const
{
    QStringList names;
    for (const GuideChannelName &channel : m_guideChannels)
        names.append(channel.name);
    return names;
}

void GuideScreen::chooseGuideChannel(int index)
{
    if (index < 0 || index >= m_guideChannels.size() || !m_choosingFor)
        return;
    // The choice is passed on before closing, because closeChooser() lets go of the channel. The
    // rows are asked again when the source reports guideChanged().
    m_source.chooseGuideChannel(m_choosingFor->id, m_guideChannels[index].id);
    closeChooser();
}

void GuideScreen::closeChooser()
{
    m_choosing = false;
    m_choosingFor.reset();
    m_guideChannelsTicket = 0;
    Q_EMIT chooserChanged();
    Q_EMIT gridFocusRequested();
}

// --- The state report ---

QJsonObject GuideScreen::reportState() const
{
    const std::optional<GuideCell> cell = focusedCell();
    const ChannelModelPtr channel = focusedChannel();
    QJsonArray results;
    for (const QVariant &result : searchResults()) {
        const QVariantMap row = result.toMap();
        results.append(QJsonObject{{QStringLiteral("channel"), row.value(QStringLiteral("channel")).toString()},
                                   {QStringLiteral("time"), row.value(QStringLiteral("time")).toString()},
                                   {QStringLiteral("title"), row.value(QStringLiteral("title")).toString()}});
    }
    // Counts the rows that really hold a channel: with 5 channels and room for 8 it is 5. The same
    // number keeps the loop below inside the list.
    const int shown = std::max(0, std::min<int>(m_rowsShown, m_lists.channels.size() - m_firstRow));
    int answered = 0;
    // A row counts as answered once the cache holds it, even without programmes; the rest are
    // reported as pending.
    for (int row = m_firstRow; row < m_firstRow + shown; ++row)
        answered += m_cache.row(m_lists.channels[row]->id) ? 1 : 0;
    const ReminderBook *book = reminders();
    return {
        {QStringLiteral("category"), m_lists.current ? m_lists.current->id : QString()},
        {QStringLiteral("categoryTitle"), categoryTitle()},
        {QStringLiteral("channels"), int(m_lists.channels.size())},
        {QStringLiteral("firstRow"), m_firstRow},
        {QStringLiteral("rowsShown"), shown},
        {QStringLiteral("rowsAnswered"), answered},
        {QStringLiteral("rowsPending"), shown - answered},
        {QStringLiteral("windowStart"), m_window.start()},
        {QStringLiteral("windowEnd"), m_window.stop()},
        {QStringLiteral("focusRow"), m_focusRow},
        {QStringLiteral("focusChannel"), channel ? channel->id : QString()},
        {QStringLiteral("focusChannelTitle"), channel ? channel->title : QString()},
        {QStringLiteral("focusTitle"), cell ? cell->title : QString()},
        {QStringLiteral("focusStart"), cell ? cell->start : qint64(-1)},
        {QStringLiteral("focusStop"), cell ? cell->stop : qint64(-1)},
        {QStringLiteral("preview"), m_player && m_player->channel() ? m_player->channel()->id : QString()},
        {QStringLiteral("reminders"), book ? int(book->reminders().size()) : 0},
        {QStringLiteral("inSearch"), m_inSearch},
        {QStringLiteral("search"), m_searchText},
        {QStringLiteral("results"), results},
        {QStringLiteral("choosingChannel"), m_choosing},
        {QStringLiteral("guideChannels"), QJsonArray::fromStringList(guideChannelNames())},
        {QStringLiteral("questions"), m_cache.questionsAsked()},
        {QStringLiteral("lastAnswerMs"), m_cache.lastAnswerMs()},
    };
}
