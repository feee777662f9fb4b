/*
 * Edits the subtitle settings on copies read from the player repository. Property writes and the
 * colour picker change the copies and emit changed only on a real difference; ok() stores them,
 * while cancel() closes without storing. m_picking remembers which colour the open picker is for,
 * so pick() has to come before picked().
 */
#include "ui/settings/setting_subtitle_widget.h"

#include "repositories/player_repository.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QJsonObject>

#include <cmath>

namespace {

// The colour with its alpha as one unsigned decimal number; opaque white, 0xFFFFFFFF, becomes
// "4294967295".
QString argbText(const QColor &color)
{
    return QString::number(quint32(color.rgba()));
}

} // namespace

// fromRgba keeps the alpha of the stored colours, which building a QColor straight from the number
// would drop.
SettingSubtitleWidget::SettingSubtitleWidget(const PlayerRepository &player, StorageRepository &storage,
                                             QObject *parent)
    : PanelContent(parent), m_storage(storage), m_enabled(player.getSubtitleEnabled()),
      m_size(snapSize(player.getSubtitleSize())), m_color(QColor::fromRgba(player.getSubtitleColor(false))),
      m_background(QColor::fromRgba(player.getSubtitleColor(true)))
{
}

// Rounds to the nearest step, halves upwards, then clamps: 44 gives 40, 45 gives 50 and 7 gives
// 10, which is raised to 20.
int SettingSubtitleWidget::snapSize(double size)
{
    const long steps = std::lround(size / kSizeStep);
    return qBound(kMinSize, int(steps) * kSizeStep, kMaxSize);
}

void SettingSubtitleWidget::setEnabled(bool on)
{
    if (m_enabled != on) {
        m_enabled = on;
        Q_EMIT changed();
    }
}

void SettingSubtitleWidget::setSize(int size)
{
    const int snapped = snapSize(size);
    if (m_size != snapped) {
        m_size = snapped;
        Q_EMIT changed();
    }
}

void SettingSubtitleWidget::setColor(const QColor &color)
{
    if (m_color != color) {
        m_color = color;
        Q_EMIT changed();
    }
}

void SettingSubtitleWidget::setBackground(const QColor &color)
{
    if (m_background != color) {
        m_background = color;
        Q_EMIT changed();
    }
}

// Any name other than the two known ones counts as "", so it closes the picker.
void SettingSubtitleWidget::pick(const QString &which)
{
    const QString target = which == u"color" || which == u"background" ? which : QString();
    if (m_picking != target) {
        m_picking = target;
        Q_EMIT pickingChanged();
    }
}

// The picker stays open, so it can send one colour after another. With no picker open the colour
// is dropped.
void SettingSubtitleWidget::picked(const QColor &color)
{
    if (m_picking == u"color")
        setColor(color);
    else if (m_picking == u"background")
        setBackground(color);
}

void SettingSubtitleWidget::ok()
{
    m_storage.saveCoreData(StorageKeys::subtitleBackgroundColor, argbText(m_background));
    m_storage.saveCoreData(StorageKeys::subtitleColor, argbText(m_color));
    m_storage.saveCoreData(StorageKeys::subtitleEnabled, m_enabled ? QStringLiteral("1") : QStringLiteral("0"));
    // Written with one decimal, so 40 is stored as "40.0".
    m_storage.saveCoreData(StorageKeys::subtitleSize, QString::number(double(m_size), 'f', 1));
    Q_EMIT closeRequested();
}

void SettingSubtitleWidget::cancel()
{
    Q_EMIT closeRequested();
}

QJsonObject SettingSubtitleWidget::reportState() const
{
    return {{QStringLiteral("enabled"), m_enabled},
            {QStringLiteral("size"), m_size},
            {QStringLiteral("color"), argbText(m_color)},
            {QStringLiteral("background"), argbText(m_background)},
            {QStringLiteral("picking"), m_picking.isEmpty() ? QJsonValue() : QJsonValue(m_picking)}};
}
