#pragma once

#include "guide/xmltv_reader.h"

#include <QByteArray>
#include <QList>
#include <QString>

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

// One playlist's programme guide, in a SQLite file of its own: channels (id and a key
// of each display name) and programmes indexed by (channel, start), so a channel's day
// is one index range however large the guide. An import fills a second set of tables in
// batches and makes it the one in use once the guide is complete: a failed or cut
// import leaves the previous guide as it was. Several objects (threads) may use one
// file; use each object from one thread at a time.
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
        qint64 channel = 0, name = 0, programme = 0;
    };
    Mark mark();
    bool dropSince(const Mark &mark);

    // The guide's channel for a playlist channel: its tvg-id when the guide has it (as a
    // channel or in its programmes),
    // else the first channel one of whose names has the same key as name; "" for none.
    QString channelFor(const QString &epgId, const QString &name);
    // The channel's programmes that overlap [from, to), by start.
    QList<GuideProgramme> programmes(const QString &channel, qint64 from, qint64 to);
    qint64 programmeCount();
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
    // "a" or "b": the set of tables the guide in use is in.
    QByteArray liveSet();

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_addChannel = nullptr;
    sqlite3_stmt *m_addName = nullptr;
    sqlite3_stmt *m_addProgramme = nullptr;
    QByteArray m_importSet; // the set an import fills; "" outside one
    QString m_error;
};
