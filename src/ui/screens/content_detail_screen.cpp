#include "ui/screens/content_detail_screen.h"

#include "repositories/player_repository.h"
#include "runtime/service_registry.h"
#include "ui/player/other_player_handoff.h"
#include "ui/screens/player_screen.h"
#include "ui/shell/my_app.h"

namespace {

// The other player's button, alone in the group under the row.
constexpr int kOtherPlayerGroup = 1;

} // namespace

ContentDetailScreen::ContentDetailScreen(const ScreenContext &context, QObject *parent)
    : DetailScreen(ContentsType::movie, context, parent)
{
    startLoading();
}

QList<DetailScreen::Button> ContentDetailScreen::buttons() const
{
    if (trailerShown())
        return {DetailButton::Trailer, DetailButton::WatchNow, DetailButton::Favorite};
    return {DetailButton::WatchNow, DetailButton::Favorite};
}

QList<FocusGroups::Group> ContentDetailScreen::focusGroups() const
{
    return {buttonGroup(true, DetailButton::WatchNow), {m_record ? 1 : 0, true, 0}};
}

DetailScreen::Button ContentDetailScreen::buttonBeyondRow(FocusGroups::Position at) const
{
    return at.group == kOtherPlayerGroup ? DetailButton::OtherPlayer : DetailButton::None;
}

void ContentDetailScreen::press(FocusGroups::Position at)
{
    if (at.group == kOtherPlayerGroup)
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
