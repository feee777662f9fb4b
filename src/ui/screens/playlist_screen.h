#pragma once

#include "records/playlist_model.h"
#include "ui/screens/edit_playlist_screen.h"
#include "ui/screens/screen_context.h"
#include "ui/screens/screen_controller.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MyApp;

// The device's playlists as tiles (three to a row, the add tile last), the actions
// on one (connect, edit, delete), the add and edit form, and what the web portal
// needs (MAC address, device key, the portal page). Follows the playlist state while
// open. QML draws it and reports hover and clicks. UI thread only.
class PlaylistScreen : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its page")
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
    Q_PROPERTY(int selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QStringList actions READ actions NOTIFY actionsChanged)
    Q_PROPERTY(int highlightedAction READ highlightedAction NOTIFY actionsChanged)
    Q_PROPERTY(EditPlaylistScreen *form READ form NOTIFY formChanged)
    Q_PROPERTY(QString macAddress READ macAddress CONSTANT)
    Q_PROPERTY(QString deviceKey READ deviceKey CONSTANT)
    Q_PROPERTY(QString portalPage READ portalPage CONSTANT)
    Q_PROPERTY(QString portalPlaylistUrl READ portalPlaylistUrl CONSTANT)
public:
    static constexpr int kColumns = 3;
    static constexpr int kFocusStepMs = 50;
    // After a delete, before the playlist state is read for what is left.
    static constexpr int kDeleteSettleMs = 50;
    // The longest a Connect waits for the catalogue before going home (a load that
    // fails before keeps the user on this screen).
    static constexpr int kConnectWaitMs = 10000;
    // The rows of the action dialog, in their order.
    enum Action { Connect, Edit, Delete };
    Q_ENUM(Action)

    explicit PlaylistScreen(const ScreenContext &context, QObject *parent = nullptr);
    ~PlaylistScreen() override;

    // Per tile: name, url, connected, protected, demo, add (the last tile).
    QVariantList tiles() const;
    int selected() const { return m_selected; }
    bool loading() const { return m_loading; }
    // The action dialog's rows; empty while it is closed.
    QStringList actions() const;
    int highlightedAction() const { return m_highlightedAction; }
    EditPlaylistScreen *form() const { return m_form; }
    QString macAddress() const;
    QString deviceKey() const;
    // The portal's playlist page, as the screen names it.
    QString portalPage() const;
    // The page with this device's values, which the QR code and the link open.
    QString portalPlaylistUrl() const;

    // The key map; key is a PhysicalKey::Key. True when the key meant something here.
    Q_INVOKABLE bool handleKeyboard(int key);
    Q_INVOKABLE void hoverTile(int index);
    // Selects the tile and acts on it.
    Q_INVOKABLE void clickTile(int index);
    // One of the action dialog's rows (Action); each first closes the dialog.
    Q_INVOKABLE void chooseAction(int action);
    Q_INVOKABLE void closeActions();
    Q_INVOKABLE void openPortal();
    Q_INVOKABLE void back();

    QJsonObject reportState() const override;

Q_SIGNALS:
    void tilesChanged();
    void selectedChanged();
    void loadingChanged();
    void actionsChanged();
    void formChanged();
    // QML gives this tile the keyboard focus.
    void focusRequested(int index);

private:
    int playlistCount() const;
    void select(int index);
    void act(int index);
    void openForm(PlayListModelPtr playlist);
    void closeForm();
    void connectTo(const PlayListModelPtr &playlist);
    // The Connect's wait is over; thenHome goes back home.
    void finishConnect(bool thenHome);
    void askToDelete(const PlayListModelPtr &playlist);
    void setLoading(bool loading);
    // Back to home, where the selected playlist shows.
    void goHome();

    MyApp &m_app;
    QList<PlayListModelPtr> m_playlists;
    int m_selected = -1;
    bool m_loading = false;
    PlayListModelPtr m_actionPlaylist; // the action dialog is open for it
    int m_highlightedAction = Connect;
    QPointer<EditPlaylistScreen> m_form;
    QTimer m_focusStep;
    QTimer m_connectDeadline;
    bool m_connectLoadStarted = false;
    int m_playListListener = 0;
    int m_contentListener = 0;
};
