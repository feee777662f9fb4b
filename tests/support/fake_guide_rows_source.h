#pragma once

#include "guide/guide_rows_source.h"

#include <QHash>
#include <QMetaObject>
#include <QSet>

// A guide held in memory that answers like the real one: never at once, always later on
// the event loop, or only when the test says (answerPending) to see the grid before.
// It keeps every question, so a test can see what the grid asked.
class FakeGuideRowsSource : public GuideRowsSource {
public:
    struct RowsQuestion {
        quint64 ticket = 0;
        QStringList ids;
        qint64 from = 0;
        qint64 to = 0;
    };

    QHash<QString, QList<GuideCell>> programmes; // by stream id, by start
    QSet<QString> unmatched;                     // channels the guide could not match
    QList<GuideChannelName> guideChannels;
    QList<RowsQuestion> rowsAsked;
    QStringList searchesAsked;
    QList<GuideSearchHit> hits; // what every search finds
    QStringList channelFiltersAsked;
    QList<std::pair<QString, QString>> choices; // (stream id, guide channel id)
    bool holdAnswers = false;

    void setChannels(const QList<ChannelModelPtr> &channels) override { channelsSet = int(channels.size()); }

    quint64 requestRows(const QStringList &streamIds, qint64 from, qint64 to) override
    {
        const quint64 ticket = ++m_ticket;
        rowsAsked.append({ticket, streamIds, from, to});
        if (!holdAnswers)
            answerLater(rowsAsked.last());
        else
            m_held.append(rowsAsked.last());
        return ticket;
    }

    quint64 search(const QString &text, qint64, bool, int) override
    {
        const quint64 ticket = ++m_ticket;
        searchesAsked.append(text);
        QMetaObject::invokeMethod(
            this, [this, ticket] { Q_EMIT searchReady(ticket, hits); }, Qt::QueuedConnection);
        return ticket;
    }

    quint64 requestGuideChannels(const QString &filter, int) override
    {
        const quint64 ticket = ++m_ticket;
        channelFiltersAsked.append(filter);
        QList<GuideChannelName> found;
        for (const GuideChannelName &channel : guideChannels) {
            if (channel.name.contains(filter, Qt::CaseInsensitive) || filter.isEmpty())
                found.append(channel);
        }
        QMetaObject::invokeMethod(
            this, [this, ticket, found] { Q_EMIT guideChannelsReady(ticket, found); }, Qt::QueuedConnection);
        return ticket;
    }

    void chooseGuideChannel(const QString &streamId, const QString &guideChannelId) override
    {
        choices.append({streamId, guideChannelId});
        Q_EMIT guideChanged();
    }

    // Answers the questions held so far (holdAnswers), later on the event loop.
    void answerPending()
    {
        const QList<RowsQuestion> held = std::exchange(m_held, {});
        for (const RowsQuestion &question : held)
            answerLater(question);
    }

    // Every row id asked for so far.
    QSet<QString> idsAsked() const
    {
        QSet<QString> ids;
        for (const RowsQuestion &question : rowsAsked)
            ids.unite(QSet<QString>(question.ids.begin(), question.ids.end()));
        return ids;
    }

    int channelsSet = -1;

private:
    void answerLater(const RowsQuestion &question)
    {
        QList<GuideRow> rows;
        for (const QString &id : question.ids) {
            GuideRow row{id, !unmatched.contains(id), {}};
            for (const GuideCell &cell : programmes.value(id)) {
                if (cell.start < question.to && cell.stop > question.from)
                    row.cells.append(cell);
            }
            rows.append(row);
        }
        QMetaObject::invokeMethod(
            this, [this, ticket = question.ticket, rows] { Q_EMIT rowsReady(ticket, rows); }, Qt::QueuedConnection);
    }

    quint64 m_ticket = 0;
    QList<RowsQuestion> m_held;
};
