/*
 * Serves a detail view from two sources: the catalogue record found once at construction, and the
 * answer that load() parses later. Keys go through handleKeyboard() to the focus groups, and Enter
 * turns the current position into a button by way of buttons(), which the derived screen supplies.
 * pushPlayer() clears m_openAllowed, which silences the key map until the player page is popped.
 */
#include "ui/screens/detail_screen.h"

#include "blocs/content_bloc.h"
#include "records/record_type_error.h"
#include "repositories/content_repository.h"
#include "session/playlist_session.h"
#include "runtime/service_registry.h"
#include "ui/focus/physical_key.h"
#include "ui/navigation/page_table.h"
#include "ui/screens/record_lookup.h"
#include "ui/shell/my_app.h"

#include <QMetaEnum>
#include <QPointer>
#include <QUrlQuery>

namespace {

// Searches just the list of the given kind, so a movie and a series with the same id are not mixed
// up.
ContentModelPtr recordOf(MyApp &app, ContentsType kind, const QString &id)
{
    const auto &state = app.contentBloc()->state();
    return findById(kind == ContentsType::series ? state.series : state.movies, id);
}

} // namespace

// The record lookup uses m_app and m_id, so both must stay declared before m_record in the class.
DetailScreen::DetailScreen(ContentsType kind, const ScreenContext &context, QObject *parent)
    : ScreenController(parent), m_app(context.app), m_kind(kind),
      m_id(context.arguments.value(QStringLiteral("id")).toString()), m_record(recordOf(m_app, kind, m_id))
{
    if (m_record) {
        m_liked = m_record->liked;
        bool readable = false;
        // Rating text that does not parse counts as 0, which shows as "0.0/10" and zero stars.
        m_rating = m_record->rating.toDouble(&readable);
        if (!readable)
            m_rating = 0;
    }
}

void DetailScreen::startLoading()
{
    // Set before the call because the coroutine starts running at once, not on the next event loop
    // turn.
    m_loading = !m_app.session().account().isM3uPlaylist;
    if (m_loading)
        load();
}

QCoro::Task<> DetailScreen::load()
{
    // The screen may be destroyed during either wait, so self is checked after each one before a
    // member is touched.
    QPointer<DetailScreen> self(this);
    const QJsonObject details = co_await m_app.services().get<ContentRepository>().getDetails(m_kind, m_id);
    if (!self)
        co_return;
    co_await received(details);
    if (!self)
        co_return;
    try {
        // When fromJson() throws, the assignment does not happen and m_details keeps its earlier
        // values; loading still ends below.
        m_details = ContentDetails::fromJson(details);
        Q_EMIT detailsChanged();
    } catch (const RecordTypeError &) {
        m_app.dialogs().showToast(kFailedToast);
    }
    m_loading = false;
    Q_EMIT loadingChanged();
    refitHighlight();
}

QCoro::Task<> DetailScreen::received(const QJsonObject &)
{
    co_return;
}

QString DetailScreen::cover() const
{
    // Only a series takes its cover from the details; a movie keeps the icon of its record.
    if (m_kind == ContentsType::series && !m_details.cover.isEmpty())
        return m_details.cover;
    return m_record ? m_record->icon.toString() : QString();
}

QString DetailScreen::ratingText() const
{
    return QString::number(m_rating, 'f', 1) + QStringLiteral("/10");
}

QString DetailScreen::trailer() const
{
    if (!m_details.trailer.isEmpty())
        return m_details.trailer;
    return m_record ? m_record->trailer : QString();
}

QString DetailScreen::ageText() const
{
    return m_details.age.isEmpty() ? QString() : u'+' + m_details.age;
}

FocusGroups::Group DetailScreen::buttonGroup(bool horizontal, Button entry) const
{
    const QList<Button> shown = buttons();
    // indexOf() gives -1 for an entry that is not shown, and the group then starts at its first
    // button. With WatchNow and Favorite shown, entry Favorite gives 1 and entry Trailer gives 0.
    return {int(shown.size()), horizontal, std::max(0, int(shown.indexOf(entry)))};
}

int DetailScreen::highlightedButton() const
{
    const auto at = m_focus.current();
    if (!m_focus.shown())
        return DetailButton::None;
    return at.group == 0 ? buttons().value(at.index, DetailButton::None) : buttonBeyondRow(at);
}

void DetailScreen::refitHighlight()
{
    // Also when the place stays: the button at that place may be another one now.
    m_focus.fit(focusGroups());
    Q_EMIT highlightChanged();
}

bool DetailScreen::handleKeyboard(int key)
{
    if (!m_openAllowed)
        return false;
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Escape:
        goBack();
        return true;
    case PhysicalKey::Enter:
        if (m_focus.shown())
            press(m_focus.current());
        else
            enterWithoutHighlight();
        return true;
    default:
        // A key that moves nothing is reported as unhandled, so the caller can still use it.
        if (!m_focus.move(PhysicalKey::Key(key), focusGroups()))
            return false;
        Q_EMIT highlightChanged();
        return true;
    }
}

void DetailScreen::press(FocusGroups::Position at)
{
    // Places in later groups belong to derived screens, which override press() for them.
    if (at.group != 0)
        return;
    switch (buttons().value(at.index, DetailButton::None)) {
    case DetailButton::Trailer:
        openTrailer();
        break;
    case DetailButton::WatchNow:
        enterWithoutHighlight();
        break;
    case DetailButton::Favorite:
        toggleFavorite();
        break;
    case DetailButton::OtherPlayer: // the screen that shows it presses it
    case DetailButton::None:
        break;
    }
}

void DetailScreen::openTrailer()
{
    if (!trailerShown())
        return;
    QUrl page(QStringLiteral("https://www.youtube.com/watch"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), trailer());
    page.setQuery(query);
    m_app.openUrl(page);
}

void DetailScreen::toggleFavorite()
{
    // The new value is stored first, since the bloc, the signal and the choice of toast all read
    // it.
    m_liked = !m_liked;
    m_app.contentBloc()->liked(m_kind, m_id, m_liked);
    Q_EMIT likedChanged();
    m_app.dialogs().showToast(m_liked ? kLikedToast : kUnlikedToast);
}

void DetailScreen::goBack()
{
    m_app.router().pop();
}

void DetailScreen::pushPlayer(const QVariantMap &arguments)
{
    if (!m_openAllowed)
        return;
    // Cleared before the push, so a second press cannot stack another player.
    m_openAllowed = false;
    m_app.router().push(PageTable::playerScreen, arguments);
    m_app.router().whenPopped(PageTable::playerScreen, this, [this] { m_openAllowed = true; });
}

QJsonObject DetailScreen::reportState() const
{
    // No highlight is reported as JSON null, otherwise the enumerator's name such as "Favorite".
    const int button = highlightedButton();
    return {
        {QStringLiteral("id"), m_id},
        {QStringLiteral("title"), title()},
        {QStringLiteral("genre"), genre()},
        {QStringLiteral("rating"), ratingText()},
        {QStringLiteral("age"), ageText()},
        {QStringLiteral("duration"), duration()},
        {QStringLiteral("director"), director()},
        {QStringLiteral("trailer"), trailerShown()},
        {QStringLiteral("loading"), m_loading},
        {QStringLiteral("liked"), m_liked},
        {QStringLiteral("button"),
         button == DetailButton::None
             ? QJsonValue()
             : QJsonValue(QString::fromLatin1(QMetaEnum::fromType<DetailButton::Button>().valueToKey(button)))},
    };
}
