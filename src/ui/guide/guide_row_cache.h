#pragma once

#include "guide/guide_rows_source.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

// The guide rows the grid has asked for, by stream id: each with the time range its
// cells cover. Asking never waits; answers land as they come, and an answer to a
// question no longer wanted (a row dropped meanwhile) is let go. After the guide
// changed, the rows held stay drawn until their new answer replaces them.
// UI thread only; the source outlives the cache.
class GuideRowCache : public QObject {
    Q_OBJECT
public:
    explicit GuideRowCache(GuideRowsSource &source, QObject *parent = nullptr);

    // Asks for the rows among ids whose cells over [needFrom, needTo) are neither held nor
    // on their way, over the wider [askFrom, askTo) so that small scrolls ask nothing.
    void want(const QStringList &ids, qint64 needFrom, qint64 needTo, qint64 askFrom, qint64 askTo);
    // The row's answer; null while none came (the grid draws it empty).
    const GuideRow *row(const QString &streamId) const;
    // Where the held row's cells reach; {0, 0} without one.
    std::pair<qint64, qint64> heldRange(const QString &streamId) const;
    // Forgets every row but these (the ones on screen and near it).
    void keepOnly(const QSet<QString> &streamIds);
    int heldRows() const { return int(m_rows.size()); }
    // Questions sent so far, and how long the last answer took, for the state report.
    int questionsAsked() const { return m_asked; }
    double lastAnswerMs() const { return m_lastAnswerMs; }

Q_SIGNALS:
    // These rows' answers arrived.
    void rowsArrived(const QStringList &streamIds);

private:
    struct Held {
        GuideRow row;
        qint64 from = 0;
        qint64 to = 0;
        bool answered = false;
        bool stale = false; // the guide changed since
        quint64 asking = 0; // the ticket on its way, 0 for none
        qint64 askingFrom = 0;
        qint64 askingTo = 0;
    };

    void onRowsReady(quint64 ticket, const QList<GuideRow> &rows);

    GuideRowsSource &m_source;
    QHash<QString, Held> m_rows;
    struct Asked {
        qint64 from = 0;
        qint64 to = 0;
        qint64 atNs = 0; // steady clock
    };
    QHash<quint64, Asked> m_tickets;
    int m_asked = 0;
    double m_lastAnswerMs = 0;
};
