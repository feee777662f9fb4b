#pragma once

#include "playback/player_engine.h"

#include <QList>
#include <QStringList>

class AppLocalizations;

// What the audio or subtitle track dialog offers: the engine's tracks that a person can
// tell apart, the row texts and which row starts checked. Pure data, no engine calls.
class TrackChoiceList {
public:
    // Keeps "no", "auto" and every track with a language or a title, in the engine's order.
    TrackChoiceList(const QList<MediaTrack> &tracks, const MediaTrack &current);

    // False when the engine has nothing but "no" and "auto" (or nothing at all): a toast
    // is shown instead of the dialog.
    static bool hasChoice(const QList<MediaTrack> &tracks);

    const QList<MediaTrack> &entries() const { return m_entries; }
    int markedIndex() const { return m_markedIndex; }
    // One row per entry, upper-cased: "Off", "Auto", the title, the language or "Unknown".
    QStringList rowTexts(const AppLocalizations &strings) const;
    static QString rowText(const MediaTrack &track, const AppLocalizations &strings);

    // 50 per row plus 250 for title and buttons, at most 600.
    int dialogHeight() const;
    // The row the list is scrolled to first: rows beyond the eighth are shown three below the top.
    static int firstVisibleRow(int markedIndex);

private:
    QList<MediaTrack> m_entries;
    int m_markedIndex = -1;
};
