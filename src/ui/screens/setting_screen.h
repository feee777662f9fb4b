#pragma once

#include "ui/focus/tile_grid.h"
#include "ui/screens/screen_context.h"
#include "ui/screens/screen_controller.h"

#include <QObject>
#include <QSize>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MyApp;

// The settings screen: twelve tiles in a grid of four columns, each opening the
// dialog of one group of settings. QML draws it and reports focus, hover and
// clicks; the dialogs are panels of the dialog host. UI thread only.
class SettingScreen : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its page")
    Q_PROPERTY(QVariantList tiles READ tiles CONSTANT)
    Q_PROPERTY(int current READ current NOTIFY currentChanged)
    Q_PROPERTY(QString macAddress READ macAddress CONSTANT)
    Q_PROPERTY(QString deviceKey READ deviceKey CONSTANT)
public:
    // The tiles, in their index order.
    enum Tile {
        ParentalControl,
        HideLiveCategories,
        HideVodCategories,
        HideSeriesCategories,
        ChangeLanguage,
        ClearHistoryChannels,
        ClearHistoryMovies,
        ClearHistorySeries,
        TimeFormat,
        LiveStreamFormat,
        Automatic,
        SubtitleSettings,
    };
    Q_ENUM(Tile)
    static constexpr int kTileCount = SubtitleSettings + 1;
    static constexpr int kFocusStepMs = 50;

    struct TileRow {
        Tile tile;
        QString titleKey;
        QString image;
    };
    static const QList<TileRow> &tileRows();

    explicit SettingScreen(const ScreenContext &context, QObject *parent = nullptr);

    // Per tile: name, titleKey and image; the view reads the title in the current language.
    QVariantList tiles() const;
    // -1 when no tile is current.
    int current() const { return m_current; }
    QString macAddress() const;
    QString deviceKey() const;

    // The key map; key is a PhysicalKey::Key. True when the key meant something here.
    Q_INVOKABLE bool handleKeyboard(int key);
    // QML reports which tile holds the keyboard focus.
    Q_INVOKABLE void tileFocusChanged(int index, bool hasFocus);
    // After the first layout: tile 0 becomes current and takes the focus.
    Q_INVOKABLE void afterFirstLayout();
    Q_INVOKABLE void hoverTile(int index);
    Q_INVOKABLE void unhoverTile(int index);
    Q_INVOKABLE void activate(int index);
    Q_INVOKABLE void close();

    QJsonObject reportState() const override;

Q_SIGNALS:
    void currentChanged();
    // QML gives this tile the keyboard focus.
    void focusRequested(int index);
    void focusCleared();

private:
    void changeFocus(int index);

    MyApp &m_app;
    TileGrid m_grid;
    int m_current = -1;
    int m_focusedTile = -1;
    QTimer m_focusStep;
};
