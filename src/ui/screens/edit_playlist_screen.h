#pragma once

#include "records/playlist_model.h"
#include "ui/dialogs/panel_content.h"

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MyApp;

// The add and edit form over the playlist screen: two tabs (an M3U URL with an
// optional guide address kept on this device, or an Xtream server with user name
// and password), the fields with their error state after the first submit, the keyboard path through tabs, fields and
// the button, and the submit with its toasts. UI thread only; the playlist screen owns it.
class EditPlaylistScreen : public PanelContent {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the playlist screen")
    Q_PROPERTY(bool editing READ editing CONSTANT)
    Q_PROPERTY(int tab READ tab NOTIFY tabChanged)
    Q_PROPERTY(QStringList texts READ texts NOTIFY textsChanged)
    Q_PROPERTY(QVariantList errors READ errors NOTIFY textsChanged)
    Q_PROPERTY(int focused READ focused NOTIFY focusedChanged)
public:
    enum Tab { M3u, Xtream };
    Q_ENUM(Tab)
    // Indexes of texts and errors.
    enum Field { Name, Url, Username, Password, Guide };
    Q_ENUM(Field)
    // What the keys move between, in Tab order.
    enum Element { M3uTab, XtreamTab, NameField, UrlField, GuideField, UsernameField, PasswordField, SubmitButton };
    Q_ENUM(Element)

    // playlist null adds one.
    EditPlaylistScreen(MyApp &app, PlayListModelPtr playlist, QObject *parent = nullptr);

    bool editing() const { return bool(m_playlist); }
    int tab() const { return m_tab; }
    QStringList texts() const { return m_texts; }
    // Per field: shown in its error state (empty after the first submit).
    QVariantList errors() const;
    int focused() const { return m_focused; }

    // What the form sends: the URL as typed, or the Xtream account's M3U address with
    // the user name and password percent-encoded.
    static QString playlistUrl(Tab tab, const QString &url, const QString &username, const QString &password);

    Q_INVOKABLE void setText(int field, const QString &text);
    Q_INVOKABLE void selectTab(int tab);
    // The view reports a click into an element.
    Q_INVOKABLE void focusElement(int element);
    Q_INVOKABLE void submit();
    Q_INVOKABLE void close() { Q_EMIT closeRequested(); }

    Q_INVOKABLE bool handleKeyboard(int key) override;
    QJsonObject reportState() const override;

Q_SIGNALS:
    void tabChanged();
    void textsChanged();
    void focusedChanged();

private:
    bool isShown(int element) const;
    bool hasError(int field) const;
    void moveFocus(int element);
    // The next shown element after (step 1) or before (step -1) the focused one; -1 when none.
    int nextShown(int step) const;

    MyApp &m_app;
    PlayListModelPtr m_playlist;
    Tab m_tab = M3u;
    QStringList m_texts{QString(), QString(), QString(), QString(), QString()};
    int m_focused = NameField;
    bool m_submitted = false;
    bool m_sending = false;
};
