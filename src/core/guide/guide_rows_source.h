#pragma once

#include "records/channel_model.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// One programme as the guide grid draws it: seconds since the epoch on the device's
// clock (the provider's offset already applied), texts decoded.
struct GuideCell {
    qint64 start = 0;
    qint64 stop = 0;
    QString title;
    QString description;  // "" when the guide has none
    bool archive = false; // over, and inside the channel's archive: plays through catch-up

    bool operator==(const GuideCell &) const = default;
};

// A playlist channel's programmes over an asked window, by start. `matched` is false when
// the guide has no channel for it (by id, name or the user's choice); `cells` is empty when
// the guide knows nothing of it in the window (the grid shows "No information").
struct GuideRow {
    QString streamId;
    bool matched = false;
    QList<GuideCell> cells;
};

// A programme found by its title, with the playlist channel that plays it.
struct GuideSearchHit {
    QString streamId;
    GuideCell programme;
};

// One of the guide's own channels, for choosing one by hand.
struct GuideChannelName {
    QString id;
    QString name;
};

// The selected playlist's guide as the grid reads it: only the rows and the time window
// on screen (plus a margin), answered off the UI thread, never a whole channel list's
// programmes. Asking never blocks; each answer carries the ticket of its question, and the
// asker drops answers it no longer needs. Used from the UI thread.
class GuideRowsSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The playlist's live channels, every category: whom rows and hits belong to.
    virtual void setChannels(const QList<ChannelModelPtr> &channels) = 0;
    // The rows of these channels over [from, to); answered by rowsReady, one row per id,
    // in the order asked.
    virtual quint64 requestRows(const QStringList &streamIds, qint64 from, qint64 to) = 0;
    // Programmes whose title has the text's words (the last one as a prefix), starting at
    // or after `from`, and the archived ones before it when withArchive; at most `limit`,
    // by start. Answered by searchReady.
    virtual quint64 search(const QString &text, qint64 from, bool withArchive, int limit) = 0;
    // The guide's channels whose names have the filter's words (any, when empty), at most
    // `limit`, by name. Answered by guideChannelsReady.
    virtual quint64 requestGuideChannels(const QString &filter, int limit) = 0;
    // The user's guide channel for a playlist channel, kept with the playlist and used from
    // then on; "" goes back to matching by id and name. Emits guideChanged.
    virtual void chooseGuideChannel(const QString &streamId, const QString &guideChannelId) = 0;

Q_SIGNALS:
    void rowsReady(quint64 ticket, const QList<GuideRow> &rows);
    void searchReady(quint64 ticket, const QList<GuideSearchHit> &hits);
    void guideChannelsReady(quint64 ticket, const QList<GuideChannelName> &channels);
    // An import ended or a choice changed: rows asked before may be out of date.
    void guideChanged();
};
