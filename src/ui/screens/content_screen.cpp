/*
 * Drives a browsing page for either movies or series: a list of categories beside a grid of items,
 * used by keys or mouse. The app's content state arrives through a listener, and compute() turns
 * the catalogue, the stored lists, the search text and the selection into m_lists, which the rows,
 * the key handling and the openings read. A change of category, order or sort is written to its
 * member or to storage first, and then the lists are computed again. Opening an item or clicking a
 * category hands the parental gate an action to run. Page openings share m_mayOpen, which stays
 * false until the opened page is popped.
 */
#include "ui/screens/content_screen.h"

#include "blocs/content_bloc.h"
#include "blocs/episods_bloc.h"
#include "records/category_selection.h"
#include "records/virtual_categories.h"
#include "repositories/player_repository.h"
#include "repositories/util_repository.h"
#include "runtime/service_registry.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/focus/physical_key.h"
#include "ui/navigation/page_table.h"
#include "ui/shell/my_app.h"

#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Indexed by the value of ContentLists::Sort, and shown as the dialog's rows in this same order,
// so a new or moved sort must change place in both.
const QString kSortKeys[ContentLists::kSortCount] = {
    QStringLiteral("order_by_added"), QStringLiteral("order_by_number"), QStringLiteral("order_by_rating"),
    QStringLiteral("sort_a_z"), QStringLiteral("sort_z_a")};

} // namespace

// The kind is settled once for the life of the page; any argument other than "series", or none,
// means movies.
ContentScreen::ContentScreen(const ScreenContext &context, QObject *parent)
    : ScreenController(parent), m_app(context.app), m_gate(m_app.dialogs()),
      m_series(context.arguments.value(QStringLiteral("kind")).toString() == QLatin1String("series"))
{
    const auto &storage = m_app.services().get<StorageRepository>();
    // No playlist is selected: nothing is hidden.
    if (storage.hasPlaylistBox()) {
        const QStringList hidden = storage.getLockedCategories(m_series ? ContentsType::series : ContentsType::movie);
        m_hiddenIds = QSet<QString>(hidden.begin(), hidden.end());
    }
    m_contentListener = m_app.contentBloc()->listen([this](const ContentState &state) { onContentState(state); });
    // Starts from the present status, so onContentState() signals loadingChanged only when the
    // status really turns.
    m_loading = m_app.contentBloc()->state().status == ContentProcessStatus::LOADING;
    connect(&m_app.strings(), &AppStrings::languageCodeChanged, this, &ContentScreen::listsChanged);
    compute();
}

ContentScreen::~ContentScreen()
{
    // The listener's lambda holds a plain this, so it must be gone before the object is.
    m_app.contentBloc()->unlisten(m_contentListener);
}

bool ContentScreen::loading() const
{
    return m_loading;
}

QString ContentScreen::sortLabel() const
{
    return m_app.strings().text(kSortKeys[int(m_sort)]);
}

// --- The lists ---

const QList<ContentModelPtr> &ContentScreen::catalogueItems() const
{
    const ContentState &state = m_app.contentBloc()->state();
    return m_series ? state.series : state.movies;
}

const QList<CategoryModelPtr> &ContentScreen::catalogueCategories() const
{
    const ContentState &state = m_app.contentBloc()->state();
    return m_series ? state.seriesCategories : state.movieCategories;
}

void ContentScreen::onContentState(const ContentState &state)
{
    const bool loading = state.status == ContentProcessStatus::LOADING;
    if (loading != m_loading) {
        m_loading = loading;
        Q_EMIT loadingChanged();
    }
    // Another catalogue or search text computes the lists again; a flag changed in place
    // (a favourite added on the detail screen) only redraws the marks and counts, so the
    // grid does not shift under the user.
    const QList<ContentModelPtr> &items = catalogueItems();
    // Comparing addresses is enough to tell lists apart: m_computedItems is an implicitly shared
    // copy that keeps the old block alive, so a different list can't turn up at the same address.
    // This avoids walking a large catalogue on each state change.
    if (items.constData() != m_computedItems.constData() || items.size() != m_computedItems.size()
        || state.searchTitle != m_usedSearch) {
        compute();
        return;
    }
    // The items are shared pointers, so a flag changed in place already shows through the rows'
    // own entries; they only need drawing again, while the counts have to be worked out anew.
    m_itemRows.refreshMarks();
    m_categoryRows.set(m_lists.categories, m_counts.update(items));
}

// Rebuilds everything derived from the catalogue in one pass. The inputs are gathered first, the
// results then go to the gate and the rows, and the signals come last, so whoever reacts to them
// finds lists, selection and counts in agreement.
void ContentScreen::compute()
{
    QElapsedTimer took;
    took.start();
    const ContentState &state = m_app.contentBloc()->state();
    const auto &storage = m_app.services().get<StorageRepository>();
    ContentLists::Input input;
    input.categories = catalogueCategories();
    input.items = catalogueItems();
    // No playlist is selected: the provider's order, nothing resumed or watched.
    if (storage.hasPlaylistBox()) {
        input.storedOrder =
            storage.getListData(m_series ? StorageKeys::categoryOrderSeries : StorageKeys::categoryOrderMovie);
        // Empty entries are dropped so that only real category ids take part in the ordering.
        input.storedOrder.removeAll(QString());
        input.topContinueId = ContentLists::topContinueId(
            storage.getListData(m_series ? StorageKeys::continueWatchEpisods : StorageKeys::continueWatchMovies),
            m_series);
        input.historyIds = storage.getWatchedContents(m_series ? ContentsType::series : ContentsType::movie);
    }
    input.hiddenIds = m_hiddenIds;
    input.categoryIndex = m_selectedCategory;
    input.searchText = state.searchTitle;
    input.sort = m_sort;
    m_lists = ContentLists::compute(input, &m_app.sortedItems(m_series));
    // The computed index may differ from the one asked for, so it is written back and the next run
    // starts from it.
    m_selectedCategory = m_lists.categoryIndex;
    m_gate.setCurrent(m_lists.current);
    // These two remember what the lists were made from; onContentState() compares against them to
    // decide whether a full run is due.
    m_computedItems = input.items;
    m_usedSearch = input.searchText;
    // A highlight past the end is dropped: index 7 in a list cut to 5 items becomes -1, which
    // means no item. An index still in range stays.
    if (m_itemIndex >= m_lists.items.size())
        m_itemIndex = -1;
    m_categoryRows.set(m_lists.categories, m_counts.update(input.items));
    m_itemRows.set(m_lists.items);
    // Nanoseconds to milliseconds: 2,500,000 ns is reported as 2.5.
    m_listsMs = double(took.nsecsElapsed()) / 1e6;
    Q_EMIT listsChanged();
    Q_EMIT selectionChanged();
}

// --- Selection ---

void ContentScreen::selectCategory(int index, bool resetItems)
{
    // Must be set before compute(), which reads it. The focus request below uses the index
    // compute() settled on, not the one passed in.
    m_selectedCategory = index;
    // Left out when the keys merely step back from the grid to the categories: the highlighted
    // item and the scroll position are then kept.
    if (resetItems)
        m_itemIndex = -1;
    m_categoryPaneActive = true;
    compute();
    if (resetItems)
        Q_EMIT gridResetRequested();
    Q_EMIT categoryFocusRequested(m_lists.categoryIndex);
}

void ContentScreen::selectItem(int index)
{
    if (index < 0 || index >= m_lists.items.size())
        return;
    m_itemIndex = index;
    m_categoryPaneActive = false;
    Q_EMIT selectionChanged();
    Q_EMIT itemFocusRequested(index);
}

// --- The parental PIN ---

void ContentScreen::withItemPin(int index, std::function<void()> action)
{
    // An index outside the list gives a null item, which counts as not adult; the action therefore
    // has to check the item itself, as open() and selectItem() do.
    const auto item = m_lists.items.value(index);
    m_gate.openItem(item && UtilRepository::isAdult(item->title), std::move(action));
}

void ContentScreen::withCategoryPin(int index, std::function<void()> action)
{
    m_gate.enterCategory(m_lists.categories.value(index), std::move(action));
}

// --- Keys and the mouse ---

bool ContentScreen::handleKeyboard(int key)
{
    if (key == PhysicalKey::Escape) {
        goBack();
        return true;
    }
    // From here on the categories have the keys; Escape above works the same in both panes.
    if (!m_categoryPaneActive)
        return handleGridKey(key);
    const int category = m_lists.categoryIndex;
    const int categories = int(m_lists.categories.size());
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Down:
    case PhysicalKey::Up: {
        // With no current category both keys go to the first one. Otherwise they step by one and
        // stop at the ends: in a list of 5, Down on index 4 gives 5, which fails the range check,
        // yet the key still counts as handled.
        const int target = category < 0 ? 0 : category + (key == PhysicalKey::Down ? 1 : -1);
        if (target >= 0 && target < categories)
            withCategoryPin(target, [this, target] { selectCategory(target); });
        return true;
    }
    // With a current category this enters the grid at its first item; selectItem() ignores the
    // call when the grid is empty, so the keys then stay with the categories.
    case PhysicalKey::Right:
        if (category < 0)
            selectCategory(0);
        else
            selectItem(0);
        return true;
    case PhysicalKey::Left:
        if (category < 0)
            selectCategory(0);
        return true;
    // Taken without effect, because moving onto a category has already selected it.
    case PhysicalKey::Enter:
        return true;
    default:
        return false;
    }
}

bool ContentScreen::handleGridKey(int key)
{
    const int count = int(m_lists.items.size());
    const int index = m_itemIndex;
    int target = -1;
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Down:
    case PhysicalKey::Up:
        // One row is m_columns items. With 5 columns, Down on index 7 aims at 12 and Up at 2; in a
        // list of 10 items 12 is out of range and the highlight stays. With no highlight both keys
        // aim at the first item.
        target = index < 0 ? 0 : index + (key == PhysicalKey::Down ? m_columns : -m_columns);
        if (target >= 0 && target < count)
            withItemPin(target, [this, target] { selectItem(target); });
        return true;
    case PhysicalKey::Right:
        // With no highlight the index is -1, so Right lands on item 0. At the end of a row it runs
        // on to the start of the next.
        if (index + 1 < count)
            selectItem(index + 1);
        return true;
    case PhysicalKey::Left:
        // A remainder of 0 means the leftmost column: with 5 columns, indexes 0, 5 and 10 leave
        // for the categories, while 6 moves to 5.
        if (index < 0 || index % m_columns == 0)
            selectCategory(m_lists.categoryIndex, false);
        else
            selectItem(index - 1);
        return true;
    case PhysicalKey::Enter:
        if (index >= 0)
            open(index);
        return true;
    default:
        return false;
    }
}

void ContentScreen::clickCategory(int index)
{
    withCategoryPin(index, [this, index] { selectCategory(index); });
}

void ContentScreen::hoverItem(int index)
{
    // Further hover events over the same item would otherwise repeat the selection and focus
    // signals.
    if (index != m_itemIndex)
        selectItem(index);
}

void ContentScreen::clickItem(int index)
{
    selectItem(index);
    open(index);
}

// --- Opening ---

void ContentScreen::open(int index)
{
    // The item is looked up when the action runs, not when it is requested, because the lists may
    // have been computed again in between; a null item then opens nothing.
    withItemPin(index, [this, index] {
        const ContentModelPtr item = m_lists.items.value(index);
        if (!item || !m_mayOpen)
            return;
        // Cleared before anything is pushed, so a second Enter or click can't open another page.
        // It matters most for a series, whose page may be pushed only after a wait.
        m_mayOpen = false;
        if (m_series) {
            openSeries(item);
            return;
        }
        // A movie in the continue-watching category skips its detail page and goes straight to the
        // player, which also needs the content type.
        const bool resuming = m_lists.current && m_lists.current->id == VirtualCategories::continueWatching;
        const QString page = resuming ? PageTable::playerScreen : PageTable::contentDetailScreen;
        QVariantMap arguments{{QStringLiteral("id"), item->id}};
        if (resuming)
            arguments.insert(QStringLiteral("contentType"), QStringLiteral("movie"));
        m_app.router().push(page, arguments);
        m_app.router().whenPopped(page, this, [this] { m_mayOpen = true; });
    });
}

// The series is taken by value: after the wait open() has long returned, and the coroutine's own
// copy must keep the record alive.
QCoro::Task<> ContentScreen::openSeries(ContentModelPtr series)
{
    QPointer<ContentScreen> self(this);
    // An M3U playlist holds the episodes already: the detail screen finds them loaded.
    if (m_app.services().get<PlayerRepository>().account().isM3uPlaylist) {
        m_app.episodsBloc()->loadEpisods(series, {});
        co_await QCoro::sleepFor(50ms);
        // The page may have been destroyed during the wait, and every member used below would then
        // be gone.
        if (!self)
            co_return;
    }
    m_app.router().push(PageTable::seriesDetailScreen, {{QStringLiteral("id"), series->id}});
    m_app.router().whenPopped(PageTable::seriesDetailScreen, this, [this] { m_mayOpen = true; });
}

bool ContentScreen::moveCategory(int from, int to)
{
    const auto order = CategorySelection::moved(m_lists.order, m_lists.categories, from, to, kFirstMovableCategory);
    auto &storage = m_app.services().get<StorageRepository>();
    if (!order || !storage.hasPlaylistBox())
        return false;
    // Saved before selectCategory(), whose compute() reads the order back from storage; the moved
    // category is then found at its new place and stays selected.
    storage.saveListData(m_series ? StorageKeys::categoryOrderSeries : StorageKeys::categoryOrderMovie, *order);
    selectCategory(to);
    return true;
}

void ContentScreen::openSort()
{
    const AppStrings &strings = m_app.strings();
    ChoiceDialogRequest request;
    for (const QString &key : kSortKeys)
        request.rows << strings.text(key);
    request.markedIndex = int(m_sort);
    request.choosesAtOnce = true;
    // The dialog's answer comes later and may outlive this page, hence the guarded pointer.
    QPointer<ContentScreen> self(this);
    m_app.dialogs().showChoiceDialog(request, [self](int chosen) {
        if (self)
            self->setSortMode(chosen);
    });
}

void ContentScreen::setSortMode(int mode)
{
    // The dialog's row number is used directly as the sort, so anything outside 0 to kSortCount -
    // 1 leaves the order as it was.
    if (mode < 0 || mode >= ContentLists::kSortCount)
        return;
    m_sort = ContentLists::Sort(mode);
    compute();
}

void ContentScreen::openSettings()
{
    if (!m_mayOpen)
        return;
    m_mayOpen = false;
    m_app.router().push(PageTable::settingScreen);
    m_app.router().whenPopped(PageTable::settingScreen, this, [this] { m_mayOpen = true; });
}

void ContentScreen::goBack()
{
    // The search text lives in the app's content state, not in this page, and would still filter
    // the lists on the next visit. Both variants of the flag are cleared.
    m_app.contentBloc()->clearSearch(false);
    m_app.contentBloc()->clearSearch(true);
    m_app.router().pop();
}

void ContentScreen::setLargeWindow(bool large)
{
    const int columns = large ? kLargeColumns : kColumns;
    if (columns == m_columns)
        return;
    // The highlight is a plain index, so it stays on the same item; only the Up and Down step and
    // the left edge change with the column count.
    m_columns = columns;
    Q_EMIT columnsChanged();
}

// --- Reports ---

QJsonObject ContentScreen::reportState() const
{
    // With no highlight the index is -1 and this is null, so the report carries an empty item id
    // and liked as false.
    const ContentModelPtr item = m_lists.items.value(m_itemIndex);
    return {
        {QStringLiteral("kind"), m_series ? QStringLiteral("series") : QStringLiteral("movie")},
        {QStringLiteral("categories"), int(m_lists.categories.size())},
        {QStringLiteral("category"), m_lists.current ? m_lists.current->id : QString()},
        {QStringLiteral("categoryIndex"), m_lists.categoryIndex},
        {QStringLiteral("sort"), kSortKeys[int(m_sort)]},
        {QStringLiteral("search"), m_usedSearch},
        {QStringLiteral("items"), int(m_lists.items.size())},
        {QStringLiteral("itemIndex"), m_itemIndex},
        {QStringLiteral("item"), item ? item->id : QString()},
        {QStringLiteral("liked"), item && item->liked},
        {QStringLiteral("pane"), m_categoryPaneActive ? QStringLiteral("categories") : QStringLiteral("grid")},
        {QStringLiteral("columns"), m_columns},
        {QStringLiteral("loading"), m_loading},
        {QStringLiteral("listsMs"), m_listsMs},
    };
}
