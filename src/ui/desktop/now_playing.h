#pragma once

#include <QString>
#include <QVariantMap>

class ContentBloc;
class PlayerOverlay;

// What a shown player plays, as the desktop's media controls describe a track
// (MPRIS metadata, by its xesam: and mpris: names):
//   movie      title, poster, length
//   episode    title, series (album and artist), its still or else the series' cover, length
//   live       channel (title), the programme on air (artist), logo
//   catch-up   programme (title), channel (album and artist), logo, length
// and mpris:trackid, an object path that names the item.
namespace NowPlaying {

// The metadata map; catalogue gives an episode's series and a catch-up programme.
// The same item always gets the same track id.
QVariantMap metadata(const PlayerOverlay &overlay, const ContentBloc &catalogue);

} // namespace NowPlaying
