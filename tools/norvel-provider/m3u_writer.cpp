/*
 * Writes the whole catalogue as one playlist text in a single pass: header, live channels, movies,
 * then series episodes. writeM3u works out the name, picture, group and address of each item, and
 * PlaylistText turns them into the lines of an entry. Whether attributes are written is fixed when
 * PlaylistText is built, so the loops pass the same data for both forms.
 */
#include "m3u_writer.h"

namespace {

// Collects the playlist text. It keeps a reference to the base address, so that string must
// outlive it.
class PlaylistText {
public:
    PlaylistText(const std::string &baseUrl, bool withAttributes) : m_baseUrl(baseUrl), m_withAttributes(withAttributes)
    {
    }

    void entry(const std::string &tvgId, const std::string &name, const std::string &logo, const std::string &group,
               const std::string &extra, const std::string &url, const std::string &options = {})
    {
        // The length is given as -1, which players take as unknown or endless.
        m_out += "#EXTINF:-1";
        if (m_withAttributes) {
            // extra is appended as it stands, so it must be empty or begin with a space.
            m_out += " tvg-id=\"" + tvgId + "\" tvg-name=\"" + name + "\" tvg-logo=\"" + logo + "\" group-title=\""
                     + group + "\"" + extra;
        }
        // options sits between the #EXTINF line and the address, and must carry its own line end
        // when not empty.
        m_out += "," + name + "\n" + options + url + "\n";
    }

    std::string &text() { return m_out; }
    std::string image(const char *folder, qint64 id) const
    {
        return m_baseUrl + "/images/" + folder + "/" + std::to_string(id) + ".png";
    }

private:
    const std::string &m_baseUrl;
    bool m_withAttributes;
    std::string m_out;
};

std::string groupOf(const Catalogue &catalogue, ItemKind kind, int categoryIndex)
{
    // A negative index means the item has no category and gives an empty group.
    return categoryIndex < 0 ? std::string() : catalogue.categories(kind)[categoryIndex].name;
}

} // namespace

QByteArray writeM3u(const Catalogue &catalogue, const std::string &baseUrl, const std::string &user,
                    const std::string &password, bool withAttributes, const M3uExtras &extras)
{
    PlaylistText playlist(baseUrl, withAttributes);
    // Carries its slashes on both sides, so the kind goes before it and the id straight after:
    // "/live" + "/u/p/" + "7.ts".
    const std::string account = "/" + user + "/" + password + "/";
    // A size estimate only, of 260 bytes an entry and 8 episodes a series: 100 channels, 50 movies
    // and 10 series reserve 230 * 260 = 59800 bytes. A longer playlist still grows as needed.
    playlist.text().reserve(std::size_t(catalogue.count(ItemKind::Live) + catalogue.count(ItemKind::Movie)
                                        + catalogue.count(ItemKind::Series) * 8)
                            * 260);
    // The panel's guide, as panels name it in the header of their playlists.
    playlist.text() += withAttributes && extras.guideInHeader ? "#EXTM3U url-tvg=\"" + baseUrl + "/xmltv.php?username="
                                                                    + user + "&password=" + password + "\"\n"
                                                              : std::string("#EXTM3U\n");

    // Built once with its line end, then given to channels and movies; episodes are written
    // without it.
    const std::string options =
        extras.movieReferrer.empty() ? std::string() : "#EXTVLCOPT:http-referrer=" + extras.movieReferrer + "\n";
    for (int i = 0; i < catalogue.count(ItemKind::Live); ++i) {
        const LiveChannel c = catalogue.channel(i);
        // The archive on the live address itself, asked with ?utc=START&lutc=NOW.
        const std::string extra =
            c.archive ? " catchup=\"shift\" catchup-days=\"" + std::to_string(c.archiveDays) + "\"" : std::string();
        playlist.entry(c.epgChannelId, c.name, c.hasIcon ? playlist.image("live", c.streamId) : std::string(),
                       groupOf(catalogue, ItemKind::Live, c.categoryIndex), extra,
                       baseUrl + "/live" + account + std::to_string(c.streamId) + ".ts", options);
    }
    for (int i = 0; i < catalogue.count(ItemKind::Movie); ++i) {
        const Movie m = catalogue.movie(i);
        // Movies have no guide id, so tvg-id stays empty.
        playlist.entry("", m.name, m.hasIcon ? playlist.image("movie", m.streamId) : std::string(),
                       groupOf(catalogue, ItemKind::Movie, m.categoryIndex), "",
                       baseUrl + "/movie" + account + std::to_string(m.streamId) + "." + m.extension, options);
    }
    // Episodes of one series stay together, season after season, as players group them by adjacency.
    for (int i = 0; i < catalogue.count(ItemKind::Series); ++i) {
        const Series s = catalogue.series(i);
        const std::string group = groupOf(catalogue, ItemKind::Series, s.categoryIndex);
        // Seasons and episodes count from 1 while the vector counts from 0: season 2 takes its
        // episode count from episodesPerSeason[1].
        for (int season = 1; season <= int(s.episodesPerSeason.size()); ++season) {
            for (int number = 1; number <= s.episodesPerSeason[season - 1]; ++number) {
                const Episode e = catalogue.episode(s, season, number);
                playlist.entry("", Catalogue::episodePlaylistName(s, season, number), playlist.image("episode", e.id),
                               group, "", baseUrl + "/series" + account + std::to_string(e.id) + "." + e.extension);
            }
        }
    }
    const std::string &text = playlist.text();
    // Copies the text with its explicit length, as the string dies with playlist.
    return QByteArray(text.data(), qsizetype(text.size()));
}
