/*
 * Drives a catch-up browser of four columns: categories, channels, days and programmes. User input
 * changes an index or the chosen channel, then recompute() derives the categories, channels and
 * programmes anew from the content state and those choices and announces them. Choosing a channel
 * fetches its archive in a coroutine, and the answer fills the days; choosing a day filters the
 * programmes and passes them to the content bloc, which holds the selected programme's index. Each
 * choice clears what depends on it before the rebuild, so a column does not show rows of an
 * earlier choice.
 */
#include "ui/screens/reply_screen.h"

#include "blocs/content_bloc.h"
#include "records/programme_days.h"
#include "repositories/content_repository.h"
#include "repositories/util_repository.h"
#include "runtime/app_config.h"
#include "runtime/service_registry.h"
#include "storage/storage_repository.h"
#include "ui/focus/physical_key.h"
#include "ui/lists/catch_up_rows.h"
#include "ui/navigation/page_table.h"
#include "ui/screens/catch_up_player_screen.h"
#include "ui/shell/my_app.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QTimeZone>

ReplyScreen::ReplyScreen(const ScreenContext &context, QObject *parent)
    : ScreenController(parent), m_app(context.app), m_opener(m_app.router(), this), m_gate(m_app.dialogs())
{
    const auto &storage = m_app.services().get<StorageRepository>();
    // No playlist is selected: nothing is locked.
    if (storage.hasPlaylistBox()) {
        // Read once, so recompute() filters by the locks as they stood when the screen was made.
        const QStringList locked = storage.getLockedCategories(ContentsType::channel);
        m_lockedIds = QSet<QString>(locked.begin(), locked.end());
    }
    m_contentListener = m_app.contentBloc()->listen([this](const ContentState &state) { onContentState(state); });
    // The state already in the bloc is taken over here, so the screen is filled without waiting
    // for the next change.
    m_loading = m_app.contentBloc()->state().status == ContentProcessStatus::LOADING;
    recompute();
}

ReplyScreen::~ReplyScreen()
{
    // The listener captured a plain this, so it has to go before the object does, or the next
    // state would call into freed memory.
    m_app.contentBloc()->unlisten(m_contentListener);
}

void ReplyScreen::onContentState(const ContentState &state)
{
    const bool loading = state.status == ContentProcessStatus::LOADING;
    if (loading != m_loading) {
        m_loading = loading;
        Q_EMIT loadingChanged();
    }
    // recompute() itself calls updatePrograms(), so a rebuild on the programme statuses would
    // publish the list again in answer to its own publication. Statuses not named here fall to the
    // default and rebuild the columns.
    switch (state.status) {
    case ContentProcessStatus::SELECT_PROGRAM:
    case ContentProcessStatus::SELECTED_PROGRAM:
    case ContentProcessStatus::UPDATE_PROGRAMS:
    case ContentProcessStatus::UPDATED_PROGRAMS:
        // Our own programme list coming back: nothing of the columns changed.
        Q_EMIT programmeIndexChanged();
        break;
    case ContentProcessStatus::LOADING:
    case ContentProcessStatus::SEARCH:
    case ContentProcessStatus::LIKE:
    case ContentProcessStatus::WATCH:
    case ContentProcessStatus::CLEAR:
        break;
    default:
        recompute();
    }
}

// --- The columns ---

void ReplyScreen::recompute()
{
    // The order matters: the category index is settled first, the channels are filtered by it, and
    // the programmes come last from the fetched archive and the day.
    const ContentState &state = m_app.contentBloc()->state();
    m_searchText = state.searchTitle;
    // Archive channels per category id. With three channels in a category and two of them with
    // tvArchive the count is 2; a category without such channels has no entry, reads as 0 and is
    // left out below.
    QHash<QString, int> archiveCounts;
    for (const auto &channel : state.channels) {
        if (channel->tvArchive)
            ++archiveCounts[channel->categoryId];
    }
    // The id has to be taken before the list is cleared. value() gives a null pointer for an index
    // out of range, so -1 needs no check of its own.
    const QString selectedId = m_categories.value(m_categoryIndex) ? m_categories[m_categoryIndex]->id : QString();
    m_categories.clear();
    for (const auto &category : state.channelCategories) {
        if (!m_lockedIds.contains(category->id) && archiveCounts.value(category->id) > 0)
            m_categories.append(category);
    }
    // A reloaded catalogue keeps the chosen category where it still is.
    m_categoryIndex = -1;
    // Matched by id because positions shift: when the choice was at 2 and an earlier category has
    // vanished, it is found at 1. When it is gone the index stays -1 and the channel list stays
    // empty.
    for (qsizetype i = 0; i < m_categories.size(); ++i) {
        if (!selectedId.isEmpty() && m_categories[i]->id == selectedId)
            m_categoryIndex = int(i);
    }
    // Unlike the choice, the mark is kept by position and dropped once it lies past the end.
    if (m_categoryMark >= m_categories.size())
        m_categoryMark = -1;
    m_gate.setCurrent(m_categories.value(m_categoryIndex));
    m_categoryRows.set(m_categories, archiveCounts);

    m_channels.clear();
    if (m_categoryIndex >= 0) {
        const QString categoryId = m_categories[m_categoryIndex]->id;
        // Both sides are lowered, so the match ignores case; an empty search is contained in every
        // title and filters nothing.
        const QString search = m_searchText.toLower();
        for (const auto &channel : state.channels) {
            if (channel->categoryId == categoryId && channel->tvArchive && channel->title.toLower().contains(search))
                m_channels.append(channel);
        }
    }
    m_channelRows.set(m_channels, AppConfig::instance().showArchiveIcon);
    // Moves a mark past the end to the last row: mark 7 with five channels becomes 4. With no
    // channels it becomes -1, which also stands for no mark.
    if (m_channelMark >= m_channels.size())
        m_channelMark = int(m_channels.size()) - 1;

    // Programmes need both a fetched archive and a chosen day. After a new category or channel the
    // day index is -1, so the list stays empty until selectDay().
    if (!m_days.isEmpty() && m_dayIndex >= 0 && !m_all.isEmpty()) {
        m_shown = ProgrammeDays::programmesOf(m_all, m_days.value(m_dayIndex), QDateTime::currentSecsSinceEpoch(),
                                              QTimeZone::systemTimeZone());
        // The bloc gets the very list shown here, so its selected index and the rows of m_shown
        // count alike.
        m_app.contentBloc()->updatePrograms(m_shown);
    } else {
        m_shown.clear();
    }
    // Never marked as on air here: every row is a recording.
    m_programmeRows = CatchUpRows::programmes(m_shown, QString(), AppConfig::instance().showArchiveIcon,
                                              m_app.services().get<UtilRepository>());
    Q_EMIT listsChanged();
}

int ReplyScreen::programmeIndex() const
{
    // The index lives in the bloc and may belong to some other list while nothing is shown here,
    // hence -1 then.
    return m_shown.isEmpty() ? -1 : m_app.contentBloc()->state().selectedProgramIndex;
}

void ReplyScreen::chooseCategory(int index)
{
    const CategoryModelPtr category = m_categories.value(index);
    // The PIN may take a while and the list may be rebuilt meanwhile, so the callback keeps the
    // record and looks up its position afterwards. If it has left the list, indexOf() gives -1 and
    // selectCategory() ignores it.
    m_gate.enterCategory(category, [this, category] { selectCategory(int(m_categories.indexOf(category))); });
}

void ReplyScreen::selectCategory(int index)
{
    if (index < 0 || index >= m_categories.size())
        return;
    // Channel, archive and day belong to the former category and are all reset before recompute(),
    // which would otherwise filter the old archive once more.
    m_categoryIndex = index;
    m_categoryMark = index;
    m_channel.reset();
    m_channelMark = -1;
    m_all.clear();
    m_days.clear();
    m_dayRows.clear();
    m_dayIndex = -1;
    recompute();
}

QCoro::Task<> ReplyScreen::loadChannel(ChannelModelPtr channel)
{
    // Set before the fetch, so that after the wait a different m_channel shows that this answer is
    // out of date.
    m_channel = channel;
    m_all.clear();
    m_days.clear();
    m_dayRows.clear();
    m_dayIndex = -1;
    recompute();
    // The screen can be destroyed while the fetch is awaited; the pointer then turns null and no
    // member may be touched.
    QPointer<ReplyScreen> self(this);
    m_app.dialogs().showProgressing();
    // A counter and not a flag, because fetches can overlap: with two under way the first answer
    // leaves 1, and the report still says loading.
    ++m_archiveLoads;
    const ProgramGuide guide = co_await m_app.services().get<ContentRepository>().getPrograms(channel->id, true);
    if (!self)
        co_return;
    // Done before the check for another channel, so an outdated answer also balances its own count
    // and progress display.
    --m_archiveLoads;
    m_app.dialogs().closeProgressing();
    // Another channel was chosen meanwhile: its own answer fills the columns.
    if (m_channel != channel)
        co_return;
    // An answer without programmes becomes an empty list, which gives no days. The day index is
    // still -1, so this rebuild shows the days but no programmes yet.
    m_all = guide.programs.value_or(QList<ProgramModelPtr>());
    m_days = ProgrammeDays::daysOf(m_all, QTimeZone::systemTimeZone());
    m_dayRows = CatchUpRows::days(m_days);
    recompute();
}

void ReplyScreen::selectDay(int index)
{
    // Key handling passes its target unchecked, such as -1 from Up on the first day; it ends here
    // without a change.
    if (index < 0 || index >= m_days.size())
        return;
    m_dayIndex = index;
    recompute();
    focus(DayColumn, index);
}

void ReplyScreen::selectProgramme(int index)
{
    if (index < 0 || index >= m_shown.size())
        return;
    // The index is not stored here; programmeIndex() reads it back from the bloc.
    m_app.contentBloc()->selectProgram(index);
    setColumn(ProgrammeColumn);
    focus(ProgrammeColumn, index);
}

void ReplyScreen::setColumn(int column)
{
    m_column = column;
    Q_EMIT listsChanged();
}

void ReplyScreen::focus(int column, int index)
{
    Q_EMIT rowFocusRequested(column, index);
}

// --- The mouse ---

void ReplyScreen::clickCategory(int index)
{
    m_column = CategoryColumn;
    chooseCategory(index);
}

void ReplyScreen::clickChannel(int index)
{
    const ChannelModelPtr channel = m_channels.value(index);
    if (!channel)
        return;
    m_column = ChannelColumn;
    m_channelMark = index;
    // The archive of this channel is already listed or on its way, so only the column and the mark
    // move and nothing is fetched again.
    if (channel == m_channel) {
        Q_EMIT listsChanged();
        return;
    }
    Q_EMIT listsChanged();
    const bool adult = UtilRepository::isAdultChannel(*channel, m_app.contentBloc()->state().channelCategories);
    // The callback may run after a PIN prompt, by which time a search or a reload can have removed
    // the channel; it is loaded only if still listed.
    m_gate.openItem(adult, [this, channel] {
        if (m_channels.contains(channel))
            loadChannel(channel);
    });
}

void ReplyScreen::clickDay(int index)
{
    m_column = DayColumn;
    selectDay(index);
}

void ReplyScreen::clickProgramme(int index)
{
    m_column = ProgrammeColumn;
    CatchUpPlayerScreen::openProgramme(m_app, m_opener, index, m_channel, true);
    Q_EMIT listsChanged();
}

void ReplyScreen::openSettings()
{
    m_opener.open(PageTable::settingScreen);
}

void ReplyScreen::goBack()
{
    // The flag lets the screen leave once: a second Escape before it is destroyed would otherwise
    // pop the page beneath as well.
    if (!m_mayLeave || m_opener.isOpen())
        return;
    m_mayLeave = false;
    m_app.contentBloc()->clearSearch(true);
    m_app.router().pop();
}

// --- Keys ---

int ReplyScreen::rowsIn(int column) const
{
    switch (column) {
    case CategoryColumn:
        return int(m_categories.size());
    case ChannelColumn:
        return int(m_channels.size());
    case DayColumn:
        return int(m_days.size());
    case ProgrammeColumn:
        return int(m_shown.size());
    // Right from the programmes asks for column 4, which counts as empty, so enterColumn() refuses
    // it.
    default:
        return 0;
    }
}

bool ReplyScreen::enterColumn(int column)
{
    if (rowsIn(column) == 0)
        return false;
    m_column = column;
    switch (column) {
    case CategoryColumn:
        Q_EMIT listsChanged();
        break;
    case ChannelColumn:
        // On the first entry the mark goes to the chosen channel, or to row 0 when channelIndex()
        // is -1. Later entries return to where the mark was.
        if (m_channelMark < 0)
            m_channelMark = std::max(0, channelIndex());
        Q_EMIT listsChanged();
        focus(ChannelColumn, m_channelMark);
        break;
    case DayColumn:
        // Entering this column chooses a day at once: with none chosen, -1 becomes 0 and the first
        // day's programmes appear.
        selectDay(std::max(0, m_dayIndex));
        break;
    case ProgrammeColumn:
        selectProgramme(std::max(0, programmeIndex()));
        break;
    }
    return true;
}

bool ReplyScreen::handleKeyboard(int key)
{
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Escape:
        goBack();
        return true;
    case PhysicalKey::Tab:
        // On to the next column that has rows, round to the categories.
        for (int step = 1; step <= ProgrammeColumn; ++step) {
            // From the days (2) the steps try 3, 0 and 1, as the sum is taken modulo 4. The
            // current column is not tried, so if the others are empty nothing moves.
            if (enterColumn((m_column + step) % (ProgrammeColumn + 1)))
                break;
        }
        return true;
    default:
        break;
    }
    if (m_column == CategoryColumn)
        return handleCategoryKey(key);
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Up:
    case PhysicalKey::Down:
        moveWithin(key == PhysicalKey::Down ? 1 : -1);
        return true;
    case PhysicalKey::Left:
        enterColumn(m_column - 1);
        return true;
    case PhysicalKey::Right:
        enterColumn(m_column + 1);
        return true;
    case PhysicalKey::Enter:
        // Enter has nothing to do among the days, since moving there has already chosen the day.
        if (m_column == ChannelColumn)
            clickChannel(m_channelMark);
        else if (m_column == ProgrammeColumn && programmeIndex() >= 0)
            clickProgramme(programmeIndex());
        return true;
    default:
        return false;
    }
}

bool ReplyScreen::handleCategoryKey(int key)
{
    const int count = int(m_categories.size());
    const bool outside = m_categoryMark < 0 || m_categoryMark >= count;
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Enter:
        if (!outside)
            chooseCategory(m_categoryMark);
        return true;
    case PhysicalKey::Right:
    case PhysicalKey::Left: {
        // Without a valid mark either key starts at 0. Otherwise the row does not wrap: with five
        // categories, Right from 4 gives 5 and is refused.
        const int target = outside ? 0 : m_categoryMark + (key == PhysicalKey::Right ? 1 : -1);
        if (target >= 0 && target < count) {
            m_categoryMark = target;
            Q_EMIT listsChanged();
            focus(CategoryColumn, target);
        }
        return true;
    }
    // Taken as handled although nothing moves.
    case PhysicalKey::Up:
    case PhysicalKey::Down:
        return true;
    default:
        return false;
    }
}

void ReplyScreen::moveWithin(int step)
{
    switch (m_column) {
    case ChannelColumn: {
        // Only the mark moves among channels; the archive is fetched on Enter, so passing over
        // rows causes no requests. Days and programmes are selected at each step.
        const int target = m_channelMark + step;
        if (target >= 0 && target < m_channels.size()) {
            m_channelMark = target;
            Q_EMIT listsChanged();
            focus(ChannelColumn, target);
        }
        break;
    }
    case DayColumn:
        selectDay(m_dayIndex + step);
        break;
    case ProgrammeColumn:
        selectProgramme(programmeIndex() + step);
        break;
    default:
        break;
    }
}

// --- Reports ---

QJsonObject ReplyScreen::reportState() const
{
    // Indexed by m_column, so the names must keep the order of the Column enum, and a new column
    // needs its name here.
    static const char *const kColumns[] = {"categories", "channels", "days", "programmes"};
    const ContentState &state = m_app.contentBloc()->state();
    return {
        {QStringLiteral("loading"), m_loading},
        {QStringLiteral("categories"), int(m_categories.size())},
        {QStringLiteral("categoryIndex"), m_categoryIndex},
        {QStringLiteral("categoryMark"), m_categoryMark},
        {QStringLiteral("category"), m_categoryIndex >= 0 ? m_categories[m_categoryIndex]->id : QString()},
        {QStringLiteral("channels"), int(m_channels.size())},
        {QStringLiteral("channelIndex"), channelIndex()},
        {QStringLiteral("channelMark"), m_channelMark},
        {QStringLiteral("channel"), m_channel ? m_channel->id : QString()},
        {QStringLiteral("loadingArchive"), m_archiveLoads > 0},
        {QStringLiteral("days"), int(m_days.size())},
        {QStringLiteral("dayIndex"), m_dayIndex},
        {QStringLiteral("day"), m_days.value(m_dayIndex)},
        {QStringLiteral("programmes"), int(m_shown.size())},
        {QStringLiteral("programmeIndex"), programmeIndex()},
        {QStringLiteral("column"), QString::fromLatin1(kColumns[m_column])},
        {QStringLiteral("search"), state.searchTitle},
    };
}
