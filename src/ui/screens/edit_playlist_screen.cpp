/*
 * Collects the form's texts, checks them and hands copies to a coroutine that can outlive the
 * form. m_tab decides which fields are shown, checked and sent. m_texts is indexed by Field while
 * m_focused holds an Element, and the two enumerations are ordered differently, so one must not be
 * used for the other. After the session has answered, send() reaches the form only through a
 * QPointer.
 */
#include "ui/screens/edit_playlist_screen.h"

#include "repositories/provider_urls.h"
#include "runtime/service_registry.h"
#include "session/playlist_session.h"
#include "storage/playlist_guide_url.h"
#include "storage/storage_repository.h"
#include "ui/focus/physical_key.h"
#include "ui/navigation/page_table.h"
#include "ui/shell/my_app.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPointer>
#include <optional>

namespace {

// Adds or edits behind the progress indicator and reports it in a toast. A device
// whose selected playlist is a demo one starts over, so that the new list replaces
// the demo; otherwise the form closes. A failure keeps the form open.
QCoro::Task<> send(QPointer<EditPlaylistScreen> form, MyApp *app, QString playlistId, QString name, QString url,
                   std::optional<QString> guideUrl, std::function<void()> done)
{
    const QString verb = playlistId.isEmpty() ? QStringLiteral("add") : QStringLiteral("edit");
    app->dialogs().showProgressing();
    // The form can be gone when this wait ends. The texts are therefore taken by value, and app
    // has to outlive the request.
    const bool saved = co_await app->session().editPlaylist(playlistId, name, url);
    app->dialogs().closeProgressing();
    if (!saved) {
        app->dialogs().showToast(QStringLiteral("Failed to ") + verb + QStringLiteral("  playlist"));
        if (form)
            done();
        co_return;
    }
    // Reached only after a successful save. Without a value, as from the Xtream tab, the stored
    // guide address is left alone; the M3U tab passes its text even when it is empty.
    if (guideUrl)
        PlaylistGuideUrl::save(app->services().get<StorageRepository>(), url, *guideUrl);
    app->dialogs().showToast(QStringLiteral("Success to ") + verb + QStringLiteral(" playlist"));
    // Nothing selected yet: nothing to replace.
    const PlayListModelPtr selected = app->session().selectedPlaylist();
    if (selected && selected->isDemo) {
        app->router().replaceAll(PageTable::splashScreen);
        co_return;
    }
    if (form) {
        // Lets the form send again before it asks to be closed, because closing may destroy it.
        done();
        form->close();
    }
}

} // namespace

// The guide address is not part of the playlist record; it is looked up by the playlist's URL.
// User name and password stay empty, and the form opens on the M3U tab with the record's URL as it
// is.
EditPlaylistScreen::EditPlaylistScreen(MyApp &app, PlayListModelPtr playlist, QObject *parent)
    : PanelContent(parent), m_app(app), m_playlist(std::move(playlist))
{
    if (m_playlist) {
        m_texts[Name] = m_playlist->name;
        m_texts[Url] = m_playlist->url;
        m_texts[Guide] = PlaylistGuideUrl::read(m_app.services().get<StorageRepository>(), m_playlist->url);
    }
}

QString EditPlaylistScreen::playlistUrl(Tab tab, const QString &url, const QString &username, const QString &password)
{
    // The credentials are ignored here, even if they were typed before the tab was changed.
    if (tab == M3u)
        return url;
    // Encoding keeps a character such as & inside its value: the user name a&b is sent as a%26b
    // instead of ending the parameter after a.
    return url + QStringLiteral("/get.php?username=") + ProviderUrls::encode(username) + QStringLiteral("&password=")
           + ProviderUrls::encode(password);
}

bool EditPlaylistScreen::hasError(int field) const
{
    // The guide is judged by its form rather than by being filled in, and only on the tab that
    // shows it.
    if (field == Guide)
        return m_tab == M3u && !PlaylistGuideUrl::isAcceptable(m_texts.at(Guide));
    // Name and URL are required on both tabs, the credentials only on the Xtream tab, so fields of
    // the hidden tab cannot block a submit.
    const bool used = m_tab == Xtream || field == Name || field == Url;
    return used && m_texts.at(field).isEmpty();
}

QVariantList EditPlaylistScreen::errors() const
{
    QVariantList list;
    // Adds one entry per field in Field order, so a Field value indexes the list directly; every
    // entry is false until the first submit.
    for (int field = Name; field <= Guide; ++field)
        list.append(m_submitted && hasError(field));
    return list;
}

void EditPlaylistScreen::setText(int field, const QString &text)
{
    // Unchanged text emits nothing, which keeps a view that writes back on textsChanged from
    // looping.
    if (field < Name || field > Guide || m_texts.at(field) == text)
        return;
    m_texts[field] = text;
    Q_EMIT textsChanged();
}

void EditPlaylistScreen::selectTab(int tab)
{
    if (tab != M3u && tab != Xtream)
        return;
    if (m_tab != tab) {
        // The texts of the tab being left are kept, so switching back brings them up again.
        m_tab = Tab(tab);
        Q_EMIT tabChanged();
        Q_EMIT textsChanged(); // the errors of the credentials come and go with their tab
    }
}

bool EditPlaylistScreen::isShown(int element) const
{
    if (element == UsernameField || element == PasswordField)
        return m_tab == Xtream;
    if (element == GuideField)
        return m_tab == M3u;
    // Tabs, name, URL and button are shown on both tabs; the range check also turns away numbers
    // outside Element, such as -1.
    return element >= M3uTab && element <= SubmitButton;
}

void EditPlaylistScreen::focusElement(int element)
{
    if (!isShown(element) || m_focused == element)
        return;
    m_focused = element;
    Q_EMIT focusedChanged();
}

void EditPlaylistScreen::moveFocus(int element)
{
    if (element >= 0)
        focusElement(element);
}

int EditPlaylistScreen::nextShown(int step) const
{
    // Steps over hidden elements. On the Xtream tab, step 1 from UrlField (3) skips GuideField (4)
    // and returns UsernameField (5). From SubmitButton the loop ends at once, and moveFocus()
    // ignores the resulting -1, so the focus stays on the button.
    for (int element = m_focused + step; element >= M3uTab && element <= SubmitButton; element += step) {
        if (isShown(element))
            return element;
    }
    return -1;
}

bool EditPlaylistScreen::handleKeyboard(int key)
{
    const int activeTab = m_tab == M3u ? M3uTab : XtreamTab;
    const bool onTabs = m_focused == M3uTab || m_focused == XtreamTab;
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Escape:
        close();
        return true;
    case PhysicalKey::Tab:
        moveFocus(nextShown(1));
        return true;
    case PhysicalKey::Down:
        // Tabs, then the name and URL row, then the credentials row (the guide on the
        // M3U tab), then the button; each field keeps its column.
        if (onTabs)
            moveFocus(NameField);
        else if ((m_focused == NameField || m_focused == UrlField) && m_tab == Xtream)
            moveFocus(m_focused == NameField ? UsernameField : PasswordField);
        else if (m_focused == NameField || m_focused == UrlField)
            moveFocus(GuideField);
        else if (m_focused != SubmitButton)
            moveFocus(SubmitButton);
        return true;
    case PhysicalKey::Up:
        // The column is not remembered: going up from the button lands on the left field of the
        // row above, and the guide field leads to the name even when it was reached from the URL.
        if (m_focused == SubmitButton)
            moveFocus(m_tab == Xtream ? UsernameField : GuideField);
        else if (m_focused == UsernameField || m_focused == PasswordField)
            moveFocus(m_focused == UsernameField ? NameField : UrlField);
        else if (m_focused == GuideField)
            moveFocus(NameField);
        else if (!onTabs)
            moveFocus(activeTab);
        return true;
    case PhysicalKey::Left:
    case PhysicalKey::Right:
        // In a field the arrows move the cursor.
        if (!onTabs)
            return false;
        // Moves only the focus; the tab itself changes on Enter or Space.
        moveFocus(key == PhysicalKey::Left ? M3uTab : XtreamTab);
        return true;
    case PhysicalKey::Enter:
        // Enter in a field acts like Tab, so the form is sent only from the button.
        if (onTabs)
            selectTab(m_focused == M3uTab ? M3u : Xtream);
        else if (m_focused == SubmitButton)
            submit();
        else
            moveFocus(nextShown(1));
        return true;
    case PhysicalKey::Space:
        if (!onTabs && m_focused != SubmitButton)
            return false; // typed into the field
        return handleKeyboard(PhysicalKey::Enter);
    default:
        return false;
    }
}

void EditPlaylistScreen::submit()
{
    // From now on errors() shows what is wrong. It is announced before the check, so that a
    // refused submit makes the faulty fields visible.
    if (!m_submitted) {
        m_submitted = true;
        Q_EMIT textsChanged();
    }
    for (int field = Name; field <= Guide; ++field) {
        if (hasError(field))
            return;
    }
    // One request at a time: further presses are ignored until send() calls the function passed to
    // it.
    if (m_sending)
        return;
    m_sending = true;
    const QPointer<EditPlaylistScreen> self(this);
    send(self, &m_app, m_playlist ? m_playlist->id : QString(), m_texts.at(Name),
         playlistUrl(m_tab, m_texts.at(Url), m_texts.at(Username), m_texts.at(Password)),
         m_tab == M3u ? std::optional<QString>(m_texts.at(Guide)) : std::nullopt, [self] {
             if (self)
                 self->m_sending = false;
         });
}

QJsonObject EditPlaylistScreen::reportState() const
{
    const QMetaEnum tabs = QMetaEnum::fromType<Tab>();
    const QMetaEnum elements = QMetaEnum::fromType<Element>();
    QJsonArray errorFields;
    const QVariantList errorList = errors();
    const QMetaEnum fields = QMetaEnum::fromType<Field>();
    for (int field = Name; field <= Guide; ++field) {
        if (errorList.at(field).toBool())
            errorFields.append(QString::fromLatin1(fields.valueToKey(field)));
    }
    return {{QStringLiteral("mode"), editing() ? QStringLiteral("edit") : QStringLiteral("add")},
            {QStringLiteral("tab"), QString::fromLatin1(tabs.valueToKey(m_tab))},
            {QStringLiteral("focused"), QString::fromLatin1(elements.valueToKey(m_focused))},
            {QStringLiteral("name"), m_texts.at(Name)},
            {QStringLiteral("url"), m_texts.at(Url)},
            {QStringLiteral("guideUrl"), m_texts.at(Guide)},
            {QStringLiteral("username"), m_texts.at(Username)},
            // Never the password itself.
            {QStringLiteral("passwordEmpty"), m_texts.at(Password).isEmpty()},
            {QStringLiteral("errors"), errorFields}};
}
