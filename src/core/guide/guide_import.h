#pragma once

#include "guide/guide_store.h"
#include "guide/xmltv_reader.h"

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QString>

// Reads a guide into a guide store as its bytes arrive: the reader's channels and
// programmes go to the store in batches (one transaction each), and the guide takes
// the place of the previous one only when it read to its end. A guide past the size or
// time limit is stopped with a message saying which. Runs wherever the bytes arrive; the
// store object must be used by that thread alone meanwhile.
class GuideImport {
public:
    struct Limits {
        qint64 maxBytes = qint64(1) << 31; // as received (compressed or not)
        qint64 maxMs = 15 * 60 * 1000;
    };
    struct Result {
        bool complete = false;
        QString error; // why the previous guide stays; "" when complete
        qint64 channels = 0;
        qint64 programmes = 0;
        qint64 bytes = 0; // as received
    };

    explicit GuideImport(GuideStore &store) : GuideImport(store, Limits()) {}
    GuideImport(GuideStore &store, Limits limits);

    // False once the import stopped (see finish()); further bytes are ignored.
    bool feed(QByteArrayView bytes);
    // The input ended (or the caller gave up): the result, the store updated or not.
    Result finish();
    // The source failed (a refused download, a missing file): finish() keeps the previous guide.
    void stop(const QString &error);

private:
    bool store(bool all);

    GuideStore &m_store;
    Limits m_limits;
    XmltvReader m_reader;
    QElapsedTimer m_clock;
    Result m_result;
    bool m_stopped = false;
};
