#include "ui/screens/content_detail_screen.h"

#include "ui/screens/player_screen.h"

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
    return {buttonGroup(true, DetailButton::WatchNow)};
}

void ContentDetailScreen::watchNow()
{
    pushPlayer({{QStringLiteral("contentType"), PlayerScreen::kMovie}, {QStringLiteral("id"), m_id}});
}
