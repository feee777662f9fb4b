/*
 * Shows twelve setting tiles and opens a dialog panel for the one activated. Two indexes are kept
 * apart: m_current is the tile that keys or the pointer ask for, m_focusedTile the one reported to
 * hold the focus. A request changes m_current and starts a short timer, which then emits
 * focusRequested; tileFocusChanged() records where the focus went. Arrow keys and Enter work from
 * that recorded tile, so they depend on these reports arriving.
 */
#include "ui/screens/setting_screen.h"

#include "blocs/localization_bloc.h"
#include "repositories/player_repository.h"
#include "runtime/app_config.h"
#include "runtime/service_registry.h"
#include "storage/storage_repository.h"
#include "ui/navigation/page_table.h"
#include "ui/settings/lock_category_list_widget.h"
#include "ui/settings/setting_automatic_widget.h"
#include "ui/settings/setting_clear_widget.h"
#include "ui/settings/setting_language_widget.h"
#include "ui/settings/setting_live_widget.h"
#include "ui/settings/setting_lock_widget.h"
#include "ui/settings/setting_subtitle_widget.h"
#include "ui/settings/setting_time_widget.h"
#include "ui/shell/my_app.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
#include <QVariantMap>

const QList<SettingScreen::TileRow> &SettingScreen::tileRows()
{
    // activate() and reportState() turn an index into a Tile directly, so the rows must keep the
    // enum's order for a row's position to mean the same tile.
    static const QList<TileRow> rows{
        {ParentalControl, QStringLiteral("parent_control"), QStringLiteral("lock.svg")},
        {HideLiveCategories, QStringLiteral("hide_live_category"), QStringLiteral("hiding.svg")},
        {HideVodCategories, QStringLiteral("hide_vod_category"), QStringLiteral("hiding.svg")},
        {HideSeriesCategories, QStringLiteral("hide_series_category"), QStringLiteral("hiding.svg")},
        {ChangeLanguage, QStringLiteral("change_language"), QStringLiteral("change_language.svg")},
        {ClearHistoryChannels, QStringLiteral("clear_history_channels"), QStringLiteral("delete_history.svg")},
        {ClearHistoryMovies, QStringLiteral("clear_history_movies"), QStringLiteral("delete_history.svg")},
        {ClearHistorySeries, QStringLiteral("clear_history_series"), QStringLiteral("delete_history.svg")},
        {TimeFormat, QStringLiteral("time_format"), QStringLiteral("timer.svg")},
        {LiveStreamFormat, QStringLiteral("live_stream_format"), QStringLiteral("icon_live.svg")},
        {Automatic, QStringLiteral("automatic"), QStringLiteral("automatic.svg")},
        {SubtitleSettings, QStringLiteral("subtitle_settings"), QStringLiteral("subtitle.svg")},
    };
    return rows;
}

// The grid gets its columns from top to bottom, then its rows from left to right: tile 5 stands in
// column {1, 5, 9} and in row {4, 5, 6, 7}. A tile added or moved has to be changed in both lists.
SettingScreen::SettingScreen(const ScreenContext &context, QObject *parent)
    : ScreenController(parent), m_app(context.app),
      m_grid(kTileCount, {{0, 4, 8}, {1, 5, 9}, {2, 6, 10}, {3, 7, 11}}, {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}})
{
    // Each changeFocus() starts the timer afresh, so of several quick moves only the last asks for
    // the focus.
    m_focusStep.setSingleShot(true);
    m_focusStep.setInterval(kFocusStepMs);
    connect(&m_focusStep, &QTimer::timeout, this, [this] {
        if (m_current >= 0)
            Q_EMIT focusRequested(m_current);
    });
}

QVariantList SettingScreen::tiles() const
{
    // The names come from the enumerators themselves, so renaming one changes what the view
    // receives and what reportState() gives.
    const QMetaEnum names = QMetaEnum::fromType<Tile>();
    QVariantList list;
    for (const TileRow &row : tileRows()) {
        list.append(QVariantMap{{QStringLiteral("name"), QString::fromLatin1(names.valueToKey(row.tile))},
                                {QStringLiteral("titleKey"), row.titleKey},
                                {QStringLiteral("image"), row.image}});
    }
    return list;
}

QString SettingScreen::macAddress() const
{
    return AppConfig::instance().macAddress;
}

QString SettingScreen::deviceKey() const
{
    return AppConfig::instance().deviceKey;
}

bool SettingScreen::handleKeyboard(int key)
{
    const auto physical = PhysicalKey::Key(key);
    switch (physical) {
    case PhysicalKey::Escape:
        close();
        return true;
    case PhysicalKey::Down:
    case PhysicalKey::Up:
    case PhysicalKey::Right:
    case PhysicalKey::Left:
    case PhysicalKey::Tab: {
        if (m_focusedTile < 0) {
            // No tile has the focus: the key only brings it back, to the first tile.
            changeFocus(0);
            return true;
        }
        // The step starts from the tile that has the focus, not from m_current, which may already
        // be ahead while the timer runs. A negative target means there is nowhere to go; the key
        // still counts as handled.
        const int target = m_grid.next(m_focusedTile, physical);
        if (target >= 0)
            changeFocus(target);
        return true;
    }
    case PhysicalKey::Enter:
        // With no tile focused Enter does nothing, even if m_current names one.
        if (m_focusedTile >= 0)
            activate(m_focusedTile);
        return true;
    default:
        return false;
    }
}

void SettingScreen::changeFocus(int index)
{
    if (m_current != index) {
        m_current = index;
        Q_EMIT currentChanged();
    }
    // Started even when the index is unchanged: if tile 0 is current but has lost the focus,
    // changeFocus(0) still brings it back.
    m_focusStep.start();
}

void SettingScreen::afterFirstLayout()
{
    changeFocus(0);
}

void SettingScreen::tileFocusChanged(int index, bool hasFocus)
{
    // A loss counts only for the tile on record. When the focus goes from 3 to 4 and the gain of 4
    // is reported first, the late loss of 3 must not erase it.
    if (hasFocus)
        m_focusedTile = index;
    else if (m_focusedTile == index)
        m_focusedTile = -1;
}

void SettingScreen::hoverTile(int index)
{
    if (index < 0 || index >= kTileCount)
        return;
    changeFocus(index);
}

void SettingScreen::unhoverTile(int index)
{
    // If the pointer has already entered another tile, that one is current and the late leave of
    // the old tile is ignored.
    if (m_current != index)
        return;
    // A request still waiting would otherwise focus a tile the pointer has left.
    m_focusStep.stop();
    m_current = -1;
    Q_EMIT currentChanged();
    Q_EMIT focusCleared();
}

void SettingScreen::close()
{
    // Pops only while this page is on top, so a repeated Escape cannot close the page beneath, nor
    // one opened above.
    if (m_app.router().top() == PageTable::settingScreen)
        m_app.router().pop();
}

void SettingScreen::activate(int index)
{
    const AppStrings &strings = m_app.strings();
    StorageRepository &storage = m_app.services().get<StorageRepository>();
    DialogHost &dialogs = m_app.dialogs();
    // Panels framed here share the width of 600 and differ in title, height and view, whose file
    // is looked up under settings/. The others bring their own frame.
    const auto frame = [&strings](const char *titleKey, int height, const char *view) {
        return DialogHost::PanelFrame{strings.text(QString::fromLatin1(titleKey)), QSize(600, height),
                                      QStringLiteral("settings/") + QString::fromLatin1(view)};
    };
    // An index that matches no tile falls through without opening a panel.
    switch (Tile(index)) {
    case ChangeLanguage:
        dialogs.showPanel(new SettingLanguageWidget(storage, m_app.localizationBloc()),
                          frame("change_language", 600, "SingleChoiceListView.qml"));
        break;
    case TimeFormat:
        dialogs.showPanel(new SettingTimeWidget(storage, strings),
                          frame("time_format", 330, "SingleChoiceListView.qml"));
        break;
    case LiveStreamFormat:
        dialogs.showPanel(new SettingLiveWidget(m_app), frame("live_setting", 650, "SettingLiveWidgetView.qml"));
        break;
    case Automatic:
        dialogs.showPanel(new SettingAutomaticWidget(storage, strings),
                          frame("automatic", 400, "SingleChoiceListView.qml"));
        break;
    case SubtitleSettings:
        dialogs.showPanel(new SettingSubtitleWidget(m_app.services().get<PlayerRepository>(), storage),
                          frame("subtitle_settings", 600, "SettingSubtitleWidgetView.qml"));
        break;
    case ParentalControl:
        dialogs.showPanel(new SettingLockWidget(m_app), SettingLockWidget::frame(strings));
        break;
    case HideLiveCategories:
    case HideVodCategories:
    case HideSeriesCategories: {
        // Series needs no test of its own, as the case labels admit only these three tiles. A
        // fourth kind would need its own branch here, or it would be taken for series.
        const ContentsType kind = index == HideLiveCategories  ? ContentsType::channel
                                  : index == HideVodCategories ? ContentsType::movie
                                                               : ContentsType::series;
        dialogs.showPanel(new LockCategoryListWidget(m_app, kind), LockCategoryListWidget::frame(strings));
        break;
    }
    case ClearHistoryChannels:
    case ClearHistoryMovies:
    case ClearHistorySeries: {
        const ContentsType kind = index == ClearHistoryChannels ? ContentsType::channel
                                  : index == ClearHistoryMovies ? ContentsType::movie
                                                                : ContentsType::series;
        // The kind goes to the panel and to its frame alike, so both speak of the same history.
        dialogs.showPanel(new SettingClearWidget(m_app, kind), SettingClearWidget::frame(strings, kind));
        break;
    }
    }
}

QJsonObject SettingScreen::reportState() const
{
    const QMetaEnum names = QMetaEnum::fromType<Tile>();
    QJsonArray titles;
    // The titles are reported as translated text, so they follow the current language, while tile
    // names below do not.
    for (const TileRow &row : tileRows())
        titles.append(m_app.strings().text(row.titleKey));
    const auto tileName = [&names](int index) {
        // No tile is reported as a JSON null, which keeps it distinct from a name.
        return index < 0 ? QJsonValue() : QJsonValue(QString::fromLatin1(names.valueToKey(index)));
    };
    return {{QStringLiteral("tiles"), titles},
            {QStringLiteral("current"), tileName(m_current)},
            {QStringLiteral("focused"), tileName(m_focusedTile)}};
}
