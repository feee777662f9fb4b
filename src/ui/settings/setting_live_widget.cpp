/*
 * Edits the live channel settings on copies held in the panel. The constructor reads the copies
 * from storage and the app; keys, clicks and property writes change them and emit changed. Only
 * ok() writes them back, so cancel() just closes and drops the edits. One cursor counts all rows
 * in a single order, and check() turns a position in that order into the setting it changes.
 */
#include "ui/settings/setting_live_widget.h"

#include "playback/external_player.h"
#include "repositories/player_repository.h"
#include "runtime/app_config.h"
#include "runtime/service_registry.h"
#include "ui/focus/physical_key.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/shell/my_app.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The row of a stored value. Nothing stored gives row 0, the default; a value not in the list
// gives -1, which leaves its group unchecked and makes ok() keep what is stored.
int storedRow(const StorageRepository &storage, QLatin1String key, const QStringList &values)
{
    const QString stored = storage.getCoreData(key);
    return stored.isEmpty() ? 0 : int(values.indexOf(stored));
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// The index here is the row number, so the order must match m_formatRows: row 1 is MPEGTS and
// stores "1". The count must stay equal to kFormatRows, which check() uses to split the positions.
const QStringList &SettingLiveWidget::formatValues()
{
    static const QStringList values{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    return values;
}

// Kept in step with m_sortRows in the same way: row 2 stores "z-a".
const QStringList &SettingLiveWidget::sortValues()
{
    static const QStringList values{QStringLiteral("default"), QStringLiteral("a-z"), QStringLiteral("z-a")};
    return values;
}

// Members are set up in the order the header declares them. m_storage must stay ahead of m_format,
// m_sort and m_otherPlayer, whose initialisers read through it.
SettingLiveWidget::SettingLiveWidget(MyApp &app, QObject *parent)
    : PanelContent(parent), m_app(app), m_storage(app.services().get<StorageRepository>()),
      m_formatRows{app.strings().text(QStringLiteral("string_default")), QStringLiteral("MPEGTS(.ts)"),
                   QStringLiteral("HLS(.m3u8)")},
      m_sortRows{app.strings().text(QStringLiteral("string_default")), app.strings().text(QStringLiteral("sort_a_z")),
                 app.strings().text(QStringLiteral("sort_z_a"))},
      m_format(storedRow(m_storage, StorageKeys::streamFormat, formatValues())),
      m_sort(storedRow(m_storage, StorageKeys::sortChannelType, sortValues())),
      m_hardwareDecoding(app.services().get<PlayerRepository>().getHardwareDecoding()),
      m_installedPlayers(ExternalPlayer::installed()),
      m_otherPlayer(m_storage.getCoreData(StorageKeys::externalPlayer)), m_autoPlay(app.liveAutoPlay()),
      m_archiveIcon(AppConfig::instance().showArchiveIcon)
{
}

void SettingLiveWidget::setHardwareDecoding(bool on)
{
    if (m_hardwareDecoding != on) {
        m_hardwareDecoding = on;
        Q_EMIT changed();
    }
}

void SettingLiveWidget::setOtherPlayer(const QString &program)
{
    if (m_otherPlayer != program) {
        m_otherPlayer = program;
        Q_EMIT changed();
    }
}

void SettingLiveWidget::setEditing(bool editing)
{
    if (m_editing == editing)
        return;
    m_editing = editing;
    // The field can be entered without the keys, so the highlight is brought to its row; on
    // leaving, Up or Down then move on from there.
    if (editing)
        m_cursor.setRow(OtherPlayerRow);
    Q_EMIT changed();
}

void SettingLiveWidget::stepPlayer(int direction)
{
    if (m_installedPlayers.isEmpty())
        return;
    // Nothing typed stands for the first player found; from a program of the user's own the
    // steps start at the ends of the list.
    const int at = m_otherPlayer.isEmpty() ? 0 : int(m_installedPlayers.indexOf(m_otherPlayer));
    // With two players found, Right from an unlisted program gives row 0 and Left gives row 1.
    // From an empty field Right gives row 1 and Left stays on row 0. The bounds stop the steps at
    // both ends instead of wrapping round.
    const int next = at < 0 ? (direction > 0 ? 0 : int(m_installedPlayers.size()) - 1)
                            : qBound(0, at + direction, int(m_installedPlayers.size()) - 1);
    setOtherPlayer(m_installedPlayers.at(next));
}

void SettingLiveWidget::setAutoPlay(bool on)
{
    if (m_autoPlay != on) {
        m_autoPlay = on;
        Q_EMIT changed();
    }
}

void SettingLiveWidget::setArchiveIcon(bool on)
{
    if (m_archiveIcon != on) {
        m_archiveIcon = on;
        Q_EMIT changed();
    }
}

bool SettingLiveWidget::handleKeyboard(int key)
{
    const auto physical = PhysicalKey::Key(key);
    if (m_editing) {
        // The field keeps the keys that edit; these give the keys back to the rows.
        if (physical != PhysicalKey::Enter && physical != PhysicalKey::Up && physical != PhysicalKey::Down)
            return false;
        // Enter stops here because passing it on would check the same row and open the field
        // again. Up and Down go on to the cursor, so one press both leaves the field and moves the
        // highlight.
        setEditing(false);
        if (physical == PhysicalKey::Enter)
            return true;
    } else if (highlighted() == OtherPlayerRow && (physical == PhysicalKey::Left || physical == PhysicalKey::Right)) {
        stepPlayer(physical == PhysicalKey::Right ? 1 : -1);
        return true;
    }
    return m_cursor.handle(
        key, [this] { Q_EMIT changed(); }, [this](int position) { check(position); },
        [this](int button) {
            if (button == OkButton)
                ok();
            else
                cancel();
        });
}

// Positions 0 to 2 set the format, 3 to 5 the sort order and 6 to 9 are the rows of
// SwitchPosition. Position 4, for example, sets m_sort to 4 - 3 = 1, which is "a-z". Anything
// outside 0 to 9 is ignored.
void SettingLiveWidget::check(int position)
{
    if (position < 0 || position > ArchiveIconRow)
        return;
    m_cursor.setRow(position);
    if (position < kFormatRows)
        m_format = position;
    else if (position < HardwareDecodingRow)
        m_sort = position - kFormatRows;
    else if (position == HardwareDecodingRow)
        m_hardwareDecoding = !m_hardwareDecoding;
    else if (position == OtherPlayerRow)
        m_editing = true;
    else if (position == AutoPlayRow)
        m_autoPlay = !m_autoPlay;
    else
        m_archiveIcon = !m_archiveIcon;
    Q_EMIT changed();
}

void SettingLiveWidget::ok()
{
    // A row of -1 means the stored value matched none of the rows; it is left untouched, and
    // at(-1) is never reached.
    if (m_format >= 0)
        m_storage.saveCoreData(StorageKeys::streamFormat, formatValues().at(m_format));
    if (m_sort >= 0)
        m_storage.saveCoreData(StorageKeys::sortChannelType, sortValues().at(m_sort));
    m_storage.saveCoreData(StorageKeys::hardwareDecoding,
                           m_hardwareDecoding ? QStringLiteral("auto") : QStringLiteral("no"));
    m_storage.saveCoreData(StorageKeys::externalPlayer, m_otherPlayer.trimmed());
    m_storage.saveCoreData(StorageKeys::channelAutoPlay, flag(m_autoPlay));
    m_storage.saveCoreData(StorageKeys::visibleArchiveIcon, flag(m_archiveIcon));
    // The running app holds its own copies of these two flags, so they are set along with the
    // stored values.
    m_app.setLiveAutoPlay(m_autoPlay);
    AppConfig::instance().showArchiveIcon = m_archiveIcon;
    Q_EMIT closeRequested();
}

void SettingLiveWidget::cancel()
{
    Q_EMIT closeRequested();
}

QJsonObject SettingLiveWidget::reportState() const
{
    // A group with no checked row is reported as null.
    const auto titleOf = [](const QStringList &rows, int row) {
        return row >= 0 ? QJsonValue(rows.at(row)) : QJsonValue();
    };
    return {{QStringLiteral("rows"), QJsonArray::fromStringList(m_formatRows + m_sortRows)},
            {QStringLiteral("format"), titleOf(m_formatRows, m_format)},
            {QStringLiteral("sort"), titleOf(m_sortRows, m_sort)},
            {QStringLiteral("highlighted"), highlighted()},
            {QStringLiteral("button"), buttonReport<Button>(button())},
            {QStringLiteral("hardwareDecoding"), m_hardwareDecoding},
            {QStringLiteral("otherPlayer"), m_otherPlayer},
            {QStringLiteral("installedPlayers"), QJsonArray::fromStringList(m_installedPlayers)},
            {QStringLiteral("editing"), m_editing},
            {QStringLiteral("autoPlay"), m_autoPlay},
            {QStringLiteral("archiveIcon"), m_archiveIcon}};
}
