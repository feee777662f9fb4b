#pragma once

#include "ui/dialogs/panel_content.h"

#include <QColor>

class PlayerRepository;
class StorageRepository;

// The subtitle settings: shown or not, the size (20 to 100 in steps of 10), the
// text and background colours with the colour picker that changes them at once.
// No keys of its own; "OK" stores the four values.
class SettingSubtitleWidget : public PanelContent {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the settings screen")
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed)
    Q_PROPERTY(int size READ size WRITE setSize NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY changed)
    // "" while no picker is open, else "color" or "background".
    Q_PROPERTY(QString picking READ picking NOTIFY pickingChanged)
public:
    static constexpr int kMinSize = 20;
    static constexpr int kMaxSize = 100;
    static constexpr int kSizeStep = 10;

    SettingSubtitleWidget(const PlayerRepository &player, StorageRepository &storage, QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    int size() const { return m_size; }
    QColor color() const { return m_color; }
    QColor background() const { return m_background; }
    QString picking() const { return m_picking; }
    void setEnabled(bool on);
    // Kept within 20..100 on the steps of 10.
    void setSize(int size);
    void setColor(const QColor &color);
    void setBackground(const QColor &color);

    // Opens the picker for "color" or "background"; "" closes it.
    Q_INVOKABLE void pick(const QString &which);
    // The picker's colour for whichever swatch it was opened for.
    Q_INVOKABLE void picked(const QColor &color);
    Q_INVOKABLE void ok();
    Q_INVOKABLE void cancel();

    QJsonObject reportState() const override;

    static int snapSize(double size);

Q_SIGNALS:
    void changed();
    void pickingChanged();

private:
    StorageRepository &m_storage;
    bool m_enabled;
    int m_size;
    QColor m_color;
    QColor m_background;
    QString m_picking;
};
