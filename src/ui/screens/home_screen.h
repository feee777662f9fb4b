#pragma once

#include "records/notification_model.h"
#include "ui/focus/tile_grid.h"
#include "ui/screens/screen_context.h"
#include "ui/screens/screen_controller.h"

#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MyApp;

// The home screen's behaviour: the nine tiles with their focus groups and key
// map, the guard against opening a section twice, the bottom texts and the
// notifications with the update offer. QML draws it and reports focus, hover
// and clicks. UI thread only.
class HomeScreen : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its page")
    Q_PROPERTY(QVariantList tiles READ tiles CONSTANT)
    Q_PROPERTY(int highlighted READ highlighted NOTIFY highlightedChanged)
    Q_PROPERTY(QString playlistName READ playlistName NOTIFY textsChanged)
    Q_PROPERTY(QString expiryText READ expiryText NOTIFY textsChanged)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString macAddress READ macAddress NOTIFY textsChanged)
    Q_PROPERTY(QString deviceKey READ deviceKey NOTIFY textsChanged)
    Q_PROPERTY(QString portalUrl READ portalUrl NOTIFY textsChanged)
    Q_PROPERTY(QVariantList notifications READ notifications NOTIFY notificationsChanged)
    Q_PROPERTY(bool isStoreBuild READ isStoreBuild CONSTANT)
public:
    // The tiles, in their index order.
    enum Tile { LiveTv, Movies, Series, Playlists, CatchUp, Account, Settings, Reload, Exit };
    Q_ENUM(Tile)
    static constexpr int kTileCount = Exit + 1;
    static constexpr int kFocusStepMs = 50;
    // The latest version this build knows of.
    static inline const QString kLatestVersion = QStringLiteral("1.0.0");

    // One tile: its label key, icon, place in the four columns (a column's tiles
    // share its height) and the page it opens ("" for the tiles that act in place).
    struct TileRow {
        Tile tile;
        QString labelKey;
        QString icon;
        int column;
        QString page;
        QVariantMap pageArguments;
    };
    static const QList<TileRow> &tileRows();

    explicit HomeScreen(const ScreenContext &context, QObject *parent = nullptr);
    ~HomeScreen() override;

    // For the view, per tile: name, labelKey, icon, column, slot (its place in the
    // column), slots (tiles in the column) and size ("large", "medium", "small").
    QVariantList tiles() const;
    int highlighted() const { return m_highlighted; }
    QString playlistName() const;
    QString expiryText() const;
    QString appVersion() const;
    QString macAddress() const;
    QString deviceKey() const;
    QString portalUrl() const;
    QVariantList notifications() const;
    bool isStoreBuild() const;

    // The key map; key is a PhysicalKey::Key. True when the key meant something here.
    Q_INVOKABLE bool handleKeyboard(int key);
    // QML reports which tile holds the keyboard focus.
    Q_INVOKABLE void tileFocusChanged(int index, bool hasFocus);
    Q_INVOKABLE void hoverTile(int index);
    Q_INVOKABLE void unhoverTile(int index);
    Q_INVOKABLE void activate(int index);
    // Opens a notification: marks it read and asks QML for its dialog.
    Q_INVOKABLE void openNotification(const QString &id);
    Q_INVOKABLE void readAllNotifications();
    // The update offer's buttons: fetch, check and hand over the installer (the app
    // ends once the desktop's opener took it), or open the store page.
    Q_INVOKABLE void downloadUpdate();
    Q_INVOKABLE void openStorePage();

    // The tiles' labels in the interface language.
    QStringList tileTitles() const;
    // Beside the focus: the tiles' labels and the clock as drawn now.
    QJsonObject reportState() const override;

    // The notifications to offer: the update offer first unless this is the latest version.
    static QList<NotificationModelPtr> withUpdateOffer(QList<NotificationModelPtr> offered, const QString &appVersion,
                                                       const QString &title, const QString &message);

Q_SIGNALS:
    void highlightedChanged();
    void textsChanged();
    void notificationsChanged();
    // QML gives this tile the keyboard focus.
    void focusRequested(int index);
    void focusCleared();
    void accountDialogRequested();
    void notificationDialogRequested(const QString &id, const QString &title, const QString &message,
                                     bool isUpdateOffer);
    // The download failed or the store page opened.
    void notificationDialogCloseRequested();

private:
    void changeFocus(int index);
    void askToExit();
    void reload();

    MyApp &m_app;
    TileGrid m_grid;
    int m_highlighted = -1;
    int m_focusedTile = -1;
    bool m_canOpenScreen = true;
    bool m_downloading = false;
    QTimer m_focusStep;
    int m_playListListener = 0;
    int m_userListener = 0;
    int m_notificationListener = 0;
};
