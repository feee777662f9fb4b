/*
 * Fills in the movie side of a detail page: the button row, where the keys start, and the two ways
 * to play. A press on the other player's button is handled here, and every other press goes on to
 * the base class.
 */
#include "ui/screens/content_detail_screen.h"

#include "repositories/player_repository.h"
#include "runtime/service_registry.h"
#include "ui/player/other_player_handoff.h"
#include "ui/screens/player_screen.h"
#include "ui/shell/my_app.h"

ContentDetailScreen::ContentDetailScreen(const ScreenContext &context, QObject *parent)
    : DetailScreen(ContentsType::movie, context, parent)
{
    // Within this constructor's body, virtual calls already reach the overrides below; from the
    // base constructor they would not.
    startLoading();
}

QList<DetailScreen::Button> ContentDetailScreen::buttons() const
{
    // The other player first: Watch Now, where the keys start, stays between the trailer and the favourite.
    if (trailerShown())
        return {DetailButton::OtherPlayer, DetailButton::Trailer, DetailButton::WatchNow, DetailButton::Favorite};
    return {DetailButton::OtherPlayer, DetailButton::WatchNow, DetailButton::Favorite};
}

QList<FocusGroups::Group> ContentDetailScreen::focusGroups() const
{
    return {buttonGroup(true, DetailButton::WatchNow)};
}

void ContentDetailScreen::press(FocusGroups::Position at)
{
    // The index is looked up in the current row because the trailer shifts it: index 1 is Trailer
    // when there is one, otherwise Watch Now.
    if (at.group == 0 && buttons().value(at.index) == DetailButton::OtherPlayer)
        openInOtherPlayer();
    else
        DetailScreen::press(at);
}

void ContentDetailScreen::openInOtherPlayer()
{
    if (m_record)
        OtherPlayerHandoff::open(m_app, m_app.services().get<PlayerRepository>().movieStream(*m_record),
                                 m_record->title);
}

void ContentDetailScreen::watchNow()
{
    pushPlayer({{QStringLiteral("contentType"), PlayerScreen::kMovie}, {QStringLiteral("id"), m_id}});
}
