#pragma once

#include "guide/guide_store.h"
#include "guide/guide_writer.h"
#include "guide/xmltv_reader.h"

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QSet>
#include <QString>

#include <memory>

// Reads a playlist's guides into a guide store as their bytes arrive: the reader's
// channels and programmes go to the store in batches (one transaction each). A playlist
// may name several guides, read one after another (nextSource()) into one new guide: a
// channel's programmes come from the first guide that has it, and a guide that does not
// read to its end leaves nothing of itself. The new guide takes the place of the previous
// one only when at least one guide read to its end. A guide past the size limit, or an
// import past the time limit, is stopped with a message saying which. Runs wherever the
// bytes arrive; the store object must be used by that thread alone meanwhile.
class GuideImport {
public:
    struct Limits {
        qint64 maxBytes = qint64(1) << 31; // per guide, as received (compressed or not)
        qint64 maxMs = 15 * 60 * 1000;     // all guides together
    };
    struct Result {
        bool complete = false; // the new guide is in place
        QString error;         // why a guide was left out (each, one a line); "" when none was
        qint64 channels = 0;
        qint64 programmes = 0;
        qint64 bytes = 0; // as received
    };

    explicit GuideImport(GuideStore &store) : GuideImport(store, Limits()) {}
    GuideImport(GuideStore &store, Limits limits);

    // False once this guide stopped; further bytes of it are ignored.
    bool feed(QByteArrayView bytes);
    // This guide failed (a refused download, a missing file): nothing of it is kept.
    void stop(const QString &error);
    // The current guide ended; the next bytes are another guide's.
    void nextSource();
    // The input ended (or the caller gave up): the result, the store updated or not.
    Result finish();

private:
    bool store(bool all);
    // Ends the current guide: keeps it when it read to its end, else takes it out.
    void endSource();
    void fail(const QString &error); // the whole import: the store or the time limit

    GuideStore &m_store;
    Limits m_limits;
    std::unique_ptr<XmltvReader> m_reader;
    std::unique_ptr<GuideWriter> m_writer; // the store's writes while importing
    QElapsedTimer m_clock;
    Result m_result;
    GuideStore::Mark m_sourceMark;
    int m_source = 0;       // 1 for the first guide
    bool m_stopped = false; // this guide
    bool m_failed = false;  // the whole import
    int m_completeSources = 0;
    qint64 m_sourceChannels = 0, m_sourceProgrammes = 0;
    qint64 m_sourceEntries = 0;    // channels and programmes read, before any were left out
    QSet<QByteArray> m_covered;    // channels with programmes from an earlier guide
    QSet<QByteArray> m_coveredNow; // channels with programmes from this guide
    QStringList m_errors;
};
