/*
 * Builds the rows of a track dialog from the engine's tracks. The constructor filters the tracks
 * and finds the checked row among those kept, so the marked index counts in the filtered list, as
 * do the row texts and the height.
 */
#include "playback/track_choice_list.h"

#include "l10n/app_localizations.h"

#include <algorithm>

namespace {

bool hasText(const std::optional<QString> &text)
{
    // An empty text counts as missing, so it neither keeps a track nor becomes a blank row.
    return text.has_value() && !text->isEmpty();
}

} // namespace

TrackChoiceList::TrackChoiceList(const QList<MediaTrack> &tracks, const MediaTrack &current)
{
    for (const MediaTrack &track : tracks) {
        if (track.isPseudo() || hasText(track.language) || hasText(track.title))
            m_entries.append(track);
    }
    const auto marked = std::find_if(m_entries.begin(), m_entries.end(),
                                     [&current](const MediaTrack &track) { return track.id == current.id; });
    // Stays -1 when the current track was filtered out or is not in the list.
    m_markedIndex = marked == m_entries.end() ? -1 : int(marked - m_entries.begin());
}

bool TrackChoiceList::hasChoice(const QList<MediaTrack> &tracks)
{
    return std::any_of(tracks.begin(), tracks.end(), [](const MediaTrack &track) { return !track.isPseudo(); });
}

QString TrackChoiceList::rowText(const MediaTrack &track, const AppLocalizations &strings)
{
    QString text;
    // The pseudo ids are tested first, so their rows use the localized words.
    if (track.id == u"no")
        text = strings.text(QStringLiteral("off"));
    else if (track.id == u"auto")
        text = strings.text(QStringLiteral("auto"));
    else if (hasText(track.title))
        text = *track.title;
    else if (hasText(track.language))
        text = *track.language;
    else
        text = strings.text(QStringLiteral("unknown"));
    return text.toUpper();
}

QStringList TrackChoiceList::rowTexts(const AppLocalizations &strings) const
{
    QStringList rows;
    rows.reserve(m_entries.size());
    for (const MediaTrack &track : m_entries)
        rows.append(rowText(track, strings));
    return rows;
}

int TrackChoiceList::dialogHeight() const
{
    // Three rows give 400; from seven rows on it is 600.
    return std::min(50 * int(m_entries.size()) + 250, 600);
}

int TrackChoiceList::firstVisibleRow(int markedIndex)
{
    // Index 7 still starts at the top; index 8 starts at row 5.
    return markedIndex > 7 ? markedIndex - 3 : 0;
}
