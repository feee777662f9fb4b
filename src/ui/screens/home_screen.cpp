/*
 * Turns the view's key, hover and click reports into one highlighted tile, screen pushes and
 * dialog requests, and builds the values the view reads. Two indexes carry the input state: the
 * highlighted tile is set here at once, while the focused tile changes only when the view reports
 * back through tileFocusChanged. Keyboard moves request focus through a short timer, hovering
 * without delay. Texts and notifications are computed on each read; listeners on the blocs and the
 * language only emit change signals. An update download runs as a coroutine that ends the app or
 * calls back into the screen.
 */
#include "ui/screens/home_screen.h"

#include "runtime/app_config.h"
#include "runtime/service_registry.h"
#include "blocs/notification_bloc.h"
#include "blocs/playlist_bloc.h"
#include "blocs/user_bloc.h"
#include "repositories/content_repository.h"
#include "repositories/installer_download.h"
#include "ui/navigation/page_table.h"
#include "ui/shell/clock_format.h"
#include "ui/shell/my_app.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

namespace {

const QString kUpdateNotificationDeviceType = QStringLiteral("windows");

// Fetches and checks the installer behind the progress indicator, then hands it to
// the desktop's opener; onFailure runs when any step fails, and the app ends once
// the opener took the file so that the package can replace it.
QCoro::Task<> installUpdate(DialogHost *dialogs, std::function<void()> onFailure)
{
    InstallerDownload download;
    QString path;
    dialogs->showProgressing();
    // Without a release for the setting, path stays empty, the opener is skipped and onFailure
    // runs.
    if (const auto release = InstallerDownload::releaseFor(
            AppConfig::instance().setting(QStringLiteral("DOWNLOAD_URL")), HomeScreen::kLatestVersion))
        path = co_await download.fetch(*release, QDir::tempPath());
    dialogs->closeProgressing();
    bool opened = false;
    if (!path.isEmpty())
        opened = co_await download.open(path);
    // On success onFailure is not called, so the caller's downloading flag stays set until the app
    // has ended.
    if (opened)
        QCoreApplication::exit(0);
    else
        onFailure();
}

} // namespace

// Rows must stand in Tile order, because activate() takes the row at the tile's index: index 4 has
// to be CatchUp. Within a column, the order also decides the slot. An empty page sends activate()
// to its switch.
const QList<HomeScreen::TileRow> &HomeScreen::tileRows()
{
    const auto kind = [](const char *name) { return QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(name)}}; };
    static const QList<TileRow> rows{
        {LiveTv, QStringLiteral("live_tv"), QStringLiteral("live_tv.svg"), 0, PageTable::channelsScreen, {}},
        {Movies, QStringLiteral("movies"), QStringLiteral("movies.svg"), 1, PageTable::contentScreen, kind("movie")},
        {Series, QStringLiteral("series"), QStringLiteral("series.svg"), 1, PageTable::contentScreen, kind("series")},
        {Playlists, QStringLiteral("playlists"), QStringLiteral("playlists.svg"), 2, PageTable::playlistScreen, {}},
        {CatchUp, QStringLiteral("catch_up"), QStringLiteral("catchup.svg"), 2, PageTable::replyScreen, {}},
        {Account, QStringLiteral("account"), QStringLiteral("account.svg"), 3, QString(), {}},
        {Settings, QStringLiteral("settings"), QStringLiteral("setting.svg"), 3, PageTable::settingScreen, {}},
        {Reload, QStringLiteral("reload"), QStringLiteral("refresh.svg"), 3, QString(), {}},
        {Exit, QStringLiteral("exit"), QStringLiteral("turnoff.svg"), 3, QString(), {}},
    };
    return rows;
}

// The grid gets the columns that hold several tiles, then four rows read from left to right. A
// tile that spans rows is repeated: LiveTv stands in all four, Movies in the first two and Series
// in the last two. These lists have to be changed together with tileRows().
HomeScreen::HomeScreen(const ScreenContext &context, QObject *parent)
    : ScreenController(parent), m_app(context.app),
      m_grid(kTileCount, {{Movies, Series}, {Playlists, CatchUp}, {Account, Settings, Reload, Exit}},
             {{LiveTv, Movies, Playlists, Account},
              {LiveTv, Movies, Playlists, Settings},
              {LiveTv, Series, CatchUp, Reload},
              {LiveTv, Series, CatchUp, Exit}})
{
    // Each start() restarts the wait, so keys less than 50 ms apart lead to one focus request, for
    // the last tile.
    m_focusStep.setSingleShot(true);
    m_focusStep.setInterval(kFocusStepMs);
    connect(&m_focusStep, &QTimer::timeout, this, [this] {
        // unhoverTile() can clear the highlight while the timer still runs.
        if (m_highlighted >= 0)
            Q_EMIT focusRequested(m_highlighted);
    });
    m_playListListener = m_app.playListBloc()->listen([this](const auto &) { Q_EMIT textsChanged(); });
    m_userListener = m_app.userBloc()->listen([this](const auto &) { Q_EMIT textsChanged(); });
    m_notificationListener = m_app.notificationBloc()->listen([this](const auto &) { Q_EMIT notificationsChanged(); });
    connect(&m_app.strings(), &AppStrings::languageCodeChanged, this, [this] {
        Q_EMIT textsChanged();
        Q_EMIT notificationsChanged();
    });
    // A section that closes lets the next one open.
    connect(&m_app.router(), &Router::stackChanged, this, [this] {
        if (m_app.router().top() == PageTable::homeScreen)
            m_canOpenScreen = true;
    });
}

// The listeners capture this, so they have to go before the object does. The connect() calls need
// no such step, as this is their context object and Qt drops them with it.
HomeScreen::~HomeScreen()
{
    m_app.playListBloc()->unlisten(m_playListListener);
    m_app.userBloc()->unlisten(m_userListener);
    m_app.notificationBloc()->unlisten(m_notificationListener);
}

// Counts the tiles of each column first, since size and slots need the total, then hands out slots
// from 0 in row order. Settings, for example, is the second of four in column 3: slot 1, slots 4,
// small.
QVariantList HomeScreen::tiles() const
{
    const QMetaEnum names = QMetaEnum::fromType<Tile>();
    constexpr int kColumns = 4;
    QList<int> columnTiles(kColumns, 0);
    for (const TileRow &row : tileRows())
        ++columnTiles[row.column];
    // A tile alone in its column is drawn large, one of two medium, the rest small.
    const auto size = [](int slotsInColumn) {
        return slotsInColumn == 1   ? QStringLiteral("large")
               : slotsInColumn == 2 ? QStringLiteral("medium")
                                    : QStringLiteral("small");
    };
    QList<int> taken(kColumns, 0);
    QVariantList list;
    for (const TileRow &row : tileRows()) {
        list.append(QVariantMap{{QStringLiteral("name"), QString::fromLatin1(names.valueToKey(row.tile))},
                                {QStringLiteral("labelKey"), row.labelKey},
                                {QStringLiteral("icon"), row.icon},
                                {QStringLiteral("column"), row.column},
                                {QStringLiteral("slot"), taken[row.column]++},
                                {QStringLiteral("slots"), columnTiles[row.column]},
                                {QStringLiteral("size"), size(columnTiles[row.column])}});
    }
    return list;
}

QString HomeScreen::playlistName() const
{
    const PlayListState &state = m_app.playListBloc()->state();
    for (const PlayListModelPtr &playlist : state.playlists) {
        if (playlist->id == state.selectedPlaylistId)
            return playlist->name;
    }
    return QString();
}

QString HomeScreen::expiryText() const
{
    // The leading :: picks the free function; the plain name would find this method, which takes
    // no argument.
    return ::expiryText(m_app.userBloc()->state().expireAt);
}

QString HomeScreen::appVersion() const
{
    return AppConfig::instance().appVersion;
}

QString HomeScreen::macAddress() const
{
    return AppConfig::instance().macAddress;
}

QString HomeScreen::deviceKey() const
{
    return AppConfig::instance().deviceKey;
}

QString HomeScreen::portalUrl() const
{
    return AppConfig::instance().portalPlaylistUrl;
}

bool HomeScreen::isStoreBuild() const
{
    return AppConfig::instance().isStoreBuild;
}

QList<NotificationModelPtr> HomeScreen::withUpdateOffer(QList<NotificationModelPtr> offered, const QString &appVersion,
                                                        const QString &title, const QString &message)
{
    if (appVersion == kLatestVersion)
        return offered;
    // An update notification already in the list stands in for the generated one, so the id is not
    // added twice.
    for (const NotificationModelPtr &notification : offered) {
        if (notification->id == NotificationModel::updateAppId)
            return offered;
    }
    auto update = std::make_shared<NotificationModel>();
    update->id = NotificationModel::updateAppId;
    update->title = title;
    // replace() changes its string in place, hence the copy of the const message; "@version"
    // becomes "1.0.0".
    update->message = QString(message).replace(QStringLiteral("@version"), kLatestVersion);
    update->deviceTypes = {kUpdateNotificationDeviceType};
    update->createdAt = QString::number(QDateTime::currentMSecsSinceEpoch());
    // offered is the function's own copy, so the bloc's list stays without the generated entry.
    offered.prepend(update);
    return offered;
}

QVariantList HomeScreen::notifications() const
{
    const AppStrings &strings = m_app.strings();
    const QList<NotificationModelPtr> offered =
        withUpdateOffer(m_app.notificationBloc()->state().notifications, appVersion(),
                        strings.text(QStringLiteral("update_title")), strings.text(QStringLiteral("update_descr")));
    QVariantList list;
    for (const NotificationModelPtr &notification : offered) {
        const QDateTime created = QDateTime::fromMSecsSinceEpoch(notification->createdAt.toLongLong());
        list.append(QVariantMap{
            {QStringLiteral("id"), notification->id},
            {QStringLiteral("title"), notification->title},
            {QStringLiteral("message"), notification->message},
            {QStringLiteral("date"), QLocale(strings.languageCode()).toString(created, QStringLiteral("MMM dd"))}});
    }
    return list;
}

bool HomeScreen::handleKeyboard(int key)
{
    const auto physical = PhysicalKey::Key(key);
    switch (physical) {
    case PhysicalKey::Escape:
        askToExit();
        return true;
    case PhysicalKey::Down:
    case PhysicalKey::Up:
    case PhysicalKey::Right:
    case PhysicalKey::Left:
    case PhysicalKey::Tab: {
        // Focus is tested by what the view last reported, not by the highlight, which may outlive
        // it.
        if (m_focusedTile < 0) {
            // The first key only brings the focus back, on "Live TV".
            changeFocus(LiveTv);
            return true;
        }
        // Steps from the highlight, which is ahead of the real focus until the timer fires, so
        // quick key presses add up.
        const int target = m_grid.next(m_highlighted, physical);
        if (target >= 0)
            changeFocus(target);
        else
            Q_EMIT focusRequested(m_highlighted);
        return true;
    }
    case PhysicalKey::Enter:
        // Enter acts on the tile that holds the focus; without one the key is still consumed.
        if (m_focusedTile >= 0)
            activate(m_focusedTile);
        return true;
    default:
        return false;
    }
}

void HomeScreen::changeFocus(int index)
{
    if (index < 0)
        Q_EMIT focusCleared();
    if (m_highlighted != index) {
        m_highlighted = index;
        Q_EMIT highlightedChanged();
    }
    if (index >= 0)
        m_focusStep.start();
}

// Gain and loss may arrive in either order. Moving from tile 1 to 2, a late loss for 1 finds
// m_focusedTile at 2 and is ignored.
void HomeScreen::tileFocusChanged(int index, bool hasFocus)
{
    if (hasFocus)
        m_focusedTile = index;
    else if (m_focusedTile == index)
        m_focusedTile = -1;
}

void HomeScreen::hoverTile(int index)
{
    m_focusStep.stop();
    if (m_highlighted != index) {
        m_highlighted = index;
        Q_EMIT highlightedChanged();
    }
    Q_EMIT focusRequested(index);
}

void HomeScreen::unhoverTile(int index)
{
    // The highlight has already moved elsewhere, so this late exit must not clear it.
    if (m_highlighted != index)
        return;
    m_highlighted = -1;
    Q_EMIT highlightedChanged();
    Q_EMIT focusCleared();
}

void HomeScreen::activate(int index)
{
    if (index < 0 || index >= kTileCount)
        return;
    const TileRow &row = tileRows().at(index);
    if (!row.page.isEmpty()) {
        // A second click while a section is open or opening is dropped. The lock is released by
        // the stackChanged handler, and tiles without a page do not pass through it.
        if (!m_canOpenScreen)
            return;
        m_canOpenScreen = false;
        m_app.router().push(row.page, row.pageArguments);
        return;
    }
    // Only Account, Reload and Exit get here, the rows with an empty page.
    switch (row.tile) {
    case Account:
        Q_EMIT accountDialogRequested();
        break;
    case Reload:
        reload();
        break;
    case Exit:
        askToExit();
        break;
    default:
        break;
    }
}

void HomeScreen::askToExit()
{
    const AppStrings &strings = m_app.strings();
    m_app.dialogs().showYesNoAlertDialog(
        [] { QCoreApplication::exit(0); }, strings.text(QStringLiteral("exit_description")),
        strings.text(QStringLiteral("exit")), QStringLiteral("qrc:/assets/images/turnoff.svg"));
}

void HomeScreen::reload()
{
    // The catalogue comes fresh from the provider; start-up runs again from the device identity.
    m_app.services().get<ContentRepository>().clearLocalContentsData();
    m_app.router().replaceAll(PageTable::splashScreen);
}

void HomeScreen::openNotification(const QString &id)
{
    // Searches the built list, not the bloc's, because the generated update offer exists only
    // there. An unknown id does nothing.
    for (const QVariant &entry : notifications()) {
        const QVariantMap map = entry.toMap();
        if (map.value(QStringLiteral("id")).toString() != id)
            continue;
        m_app.notificationBloc()->read(id);
        Q_EMIT notificationDialogRequested(id, map.value(QStringLiteral("title")).toString(),
                                           map.value(QStringLiteral("message")).toString(),
                                           id == NotificationModel::updateAppId);
        return;
    }
}

void HomeScreen::readAllNotifications()
{
    m_app.notificationBloc()->readAll();
}

void HomeScreen::downloadUpdate()
{
    // One download at a time; the flag is cleared only on failure, since success ends the app.
    if (m_downloading)
        return;
    m_downloading = true;
    // The coroutine can outlive this screen; the pointer turns null when the screen is destroyed
    // and the callback then does nothing.
    const QPointer<HomeScreen> self(this);
    installUpdate(&m_app.dialogs(), [self] {
        if (!self)
            return;
        self->m_downloading = false;
        Q_EMIT self->notificationDialogCloseRequested();
    });
}

void HomeScreen::openStorePage()
{
    const QUrl page(AppConfig::instance().setting(QStringLiteral("STORE_URL")));
    // An empty setting gives an invalid URL and opens nothing, as does another scheme such as
    // file. QUrl lowercases the scheme, so "HTTPS" passes.
    if (page.isValid() && (page.scheme() == u"https" || page.scheme() == u"http"))
        QDesktopServices::openUrl(page);
    Q_EMIT notificationDialogCloseRequested();
}

QStringList HomeScreen::tileTitles() const
{
    QStringList titles;
    for (const TileRow &row : tileRows())
        titles << m_app.strings().text(row.labelKey);
    return titles;
}

QJsonObject HomeScreen::reportState() const
{
    const QMetaEnum names = QMetaEnum::fromType<Tile>();
    const auto tileName = [&names](int index) {
        // No tile, -1, is reported as null; 0 gives "LiveTv".
        return index < 0 ? QJsonValue() : QJsonValue(QString::fromLatin1(names.valueToKey(index)));
    };
    // Both indexes are given because they can differ while a keyboard step is pending; the
    // notification count includes the update offer.
    return {{QStringLiteral("highlighted"), tileName(m_highlighted)},
            {QStringLiteral("focused"), tileName(m_focusedTile)},
            {QStringLiteral("playlist"), playlistName()},
            {QStringLiteral("expiry"), expiryText()},
            {QStringLiteral("notifications"), int(notifications().size())},
            {QStringLiteral("tiles"), QJsonArray::fromStringList(tileTitles())},
            {QStringLiteral("clock"), ClockFormat().timeText(QDateTime::currentDateTime())}};
}
