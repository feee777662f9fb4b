#pragma once

#include "guide/guide_rows_source.h"
#include "guide/xmltv_reader.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// A programme as the guide store gives it back.
struct GuideProgramme {
    qint64 id = 0;
    qint64 start = 0;
    qint64 stop = 0;
    QString title;
    QString description;
};

// One playlist's programme guide, in a SQLite file of its own: channels (id, a key of
// each display name, and the first name for choosing one by hand) and programmes indexed
// by (channel, start), so a channel's day is one index range however large the guide,
// with a full-text index of their titles. An import fills a second set of tables in
// batches, indexes it once complete, and makes it the one in use: a failed or cut
// import leaves the previous guide as it was, titles and all. Several objects (threads)
// may use one file; use each object from one thread at a time.
class GuideStore {
public:
    // Opens or creates the file (0600); nullptr with a reason on failure.
    static std::unique_ptr<GuideStore> open(const QString &path, QString *error);
    ~GuideStore();
    GuideStore(const GuideStore &) = delete;
    GuideStore &operator=(const GuideStore &) = delete;

    // An import: begin, add in batches, then finish(true) to put it in place, or
    // finish(false) to drop it. Each add is one transaction.
    bool beginImport();
    bool addChannels(const QList<XmltvChannel> &channels);
    bool addProgrammes(const QList<XmltvProgramme> &programmes);
    // Programmes without a stop end where the channel's next one starts.
    bool finishImport(bool keep);
    // Where an import stands, to take out what was added since (one guide of several that
    // did not read to its end).
    struct Mark {
        qint64 channel = 0, name = 0, programme = 0, label = 0;
    };
    Mark mark();
    bool dropSince(const Mark &mark);

    // The guide's channel for a playlist channel: its tvg-id when the guide has it (as a
    // channel or in its programmes),
    // else the first channel one of whose names has the same key as name; "" for none.
    QString channelFor(const QString &epgId, const QString &name);
    // channelFor of many channels at once (epgIds and names side by side), one each.
    QStringList channelsFor(const QStringList &epgIds, const QStringList &names);
    // The channel's programmes that overlap [from, to), by start.
    QList<GuideProgramme> programmes(const QString &channel, qint64 from, qint64 to);
    // The same for several channels at once, one list each, in the order given.
    QList<QList<GuideProgramme>> programmes(const QStringList &channels, qint64 from, qint64 to);
    qint64 programmeCount();
    bool hasProgrammes();
    // False for a guide written before titles were indexed: searching it finds nothing
    // until the next import, which is then due.
    bool isCurrent();

    // Programmes whose titles have every word of text (the last one as a prefix; words of
    // scripts written without spaces match anywhere in a title), starting at or after
    // from, by start: each goes to take, with its channel, until take returns false.
    void findTitles(const QString &text, qint64 from,
                    const std::function<bool(const QString &channel, const GuideProgramme &)> &take);
    // The guide's channels whose names have every word of filter (the last one as a
    // prefix; all of them when it has none), at most limit, by name.
    QList<GuideChannelName> channelNames(const QString &filter, int limit);
    // A text as titles are indexed: a space around each character of a script that does
    // not put spaces between words, so that any run of them is a phrase of the index.
    static QString indexedText(const QString &text);
    // A channel and a start time from the middle of the guide (for timing lookups); "" and 0
    // for an empty guide.
    std::pair<QString, qint64> middleProgramme();
    QString error() const { return m_error; }

    // A name as channels are matched by it: letters and digits, lower case, without a
    // trailing picture quality ("HD", "FHD", "4K"...).
    static QString nameKey(const QString &name);

private:
    explicit GuideStore(sqlite3 *db) : m_db(db) {}
    bool exec(const QByteArray &sql);
    bool fail();
    void finalizeImport();
    // "a" or "b": the set of tables the guide in use is in.
    QByteArray liveSet();

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_addChannel = nullptr;
    sqlite3_stmt *m_addName = nullptr;
    sqlite3_stmt *m_addProgramme = nullptr;
    sqlite3_stmt *m_addLabel = nullptr;
    QByteArray m_importSet; // the set an import fills; "" outside one
    QString m_error;
};
