#pragma once

#include "ui/dialogs/panel_content.h"
#include "ui/settings/check_list_cursor.h"

#include <QStringList>

class AppStrings;
class MyApp;
class StorageRepository;

// The live channel settings: stream format and sort order as six check rows (three
// each), then the player's rows: the hardware-decoding switch and the other player's
// program (a field: Enter puts the keys in it and Enter, Up or Down take them back; Left
// and Right step through the players found on the search path), then the live auto-play
// and archive-icon switches, then "OK" and "Cancel", all in one keyboard order (Enter on
// a switch flips it). "OK" stores them all and sets the app-wide flags.
class SettingLiveWidget : public PanelContent {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the settings screen")
    Q_PROPERTY(QStringList formatRows READ formatRows CONSTANT)
    Q_PROPERTY(QStringList sortRows READ sortRows CONSTANT)
    Q_PROPERTY(int format READ format NOTIFY changed)
    Q_PROPERTY(int sort READ sort NOTIFY changed)
    Q_PROPERTY(int highlighted READ highlighted NOTIFY changed)
    Q_PROPERTY(int button READ button NOTIFY changed)
    Q_PROPERTY(bool hardwareDecoding READ hardwareDecoding WRITE setHardwareDecoding NOTIFY changed)
    Q_PROPERTY(QString otherPlayer READ otherPlayer WRITE setOtherPlayer NOTIFY changed)
    Q_PROPERTY(QStringList installedPlayers READ installedPlayers CONSTANT)
    Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY changed)
    Q_PROPERTY(bool autoPlay READ autoPlay WRITE setAutoPlay NOTIFY changed)
    Q_PROPERTY(bool archiveIcon READ archiveIcon WRITE setArchiveIcon NOTIFY changed)
public:
    // The stored values of the rows, in their order.
    static const QStringList &formatValues();
    static const QStringList &sortValues();
    static constexpr int kFormatRows = 3;
    // The keyboard positions of the rows after the six check rows.
    enum SwitchPosition { HardwareDecodingRow = 2 * kFormatRows, OtherPlayerRow, AutoPlayRow, ArchiveIconRow };
    Q_ENUM(SwitchPosition)
    enum Button { OkButton, CancelButton, kButtons };
    Q_ENUM(Button)

    SettingLiveWidget(MyApp &app, QObject *parent = nullptr);

    QStringList formatRows() const { return m_formatRows; }
    QStringList sortRows() const { return m_sortRows; }
    int format() const { return m_format; }
    int sort() const { return m_sort; }
    // 0 to 2 the formats, 3 to 5 the sort orders, then the rows above; -1 while a
    // button is highlighted.
    int highlighted() const { return m_cursor.button() < 0 ? m_cursor.row() : -1; }
    int button() const { return m_cursor.button(); }
    bool hardwareDecoding() const { return m_hardwareDecoding; }
    void setHardwareDecoding(bool on);
    // The program as stored, typed or stepped to; empty hands streams to the first player found.
    QString otherPlayer() const { return m_otherPlayer; }
    void setOtherPlayer(const QString &program);
    // mpv, then VLC, where the search path has them (absolute paths).
    QStringList installedPlayers() const { return m_installedPlayers; }
    // The keys are in the other player's field.
    bool editing() const { return m_editing; }
    void setEditing(bool editing);
    bool autoPlay() const { return m_autoPlay; }
    bool archiveIcon() const { return m_archiveIcon; }
    void setAutoPlay(bool on);
    void setArchiveIcon(bool on);

    bool handleKeyboard(int key) override;
    // position as the keys count it.
    Q_INVOKABLE void check(int position);
    Q_INVOKABLE void ok();
    Q_INVOKABLE void cancel();

    QJsonObject reportState() const override;

Q_SIGNALS:
    void changed();

private:
    // Left and Right on the other player's row: the next or previous player found.
    void stepPlayer(int direction);

    MyApp &m_app;
    StorageRepository &m_storage;
    QStringList m_formatRows;
    QStringList m_sortRows;
    int m_format;
    int m_sort;
    bool m_hardwareDecoding;
    QStringList m_installedPlayers;
    QString m_otherPlayer;
    bool m_editing = false;
    bool m_autoPlay;
    bool m_archiveIcon;
    CheckListCursor m_cursor{ArchiveIconRow + 1, 0, kButtons};
};
