/*
 * Keeps guide rows by stream id and asks the source only for those whose needed time range is
 * neither held fresh nor already on its way. want() puts the rows of one question under one
 * ticket; when rowsReady brings that ticket back, onRowsReady() stores the rows still waiting for
 * it and signals their ids. A change of the guide marks held rows stale and forgets the open
 * tickets, so row() goes on returning the old cells until want() asks again and the answer lands.
 */
#include "ui/guide/guide_row_cache.h"

#include <chrono>

namespace {

qint64 steadyNs()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

} // namespace

GuideRowCache::GuideRowCache(GuideRowsSource &source, QObject *parent) : QObject(parent), m_source(source)
{
    connect(&m_source, &GuideRowsSource::rowsReady, this, &GuideRowCache::onRowsReady);
    connect(&m_source, &GuideRowsSource::guideChanged, this, [this] {
        for (Held &held : m_rows) {
            held.stale = true;
            held.asking = 0;
        }
        // With the tickets gone, answers to questions put before the change find no entry in
        // onRowsReady() and are dropped.
        m_tickets.clear();
    });
}

void GuideRowCache::want(const QStringList &ids, qint64 needFrom, qint64 needTo, qint64 askFrom, qint64 askTo)
{
    QStringList ask;
    for (const QString &id : ids) {
        const auto found = m_rows.constFind(id);
        if (found != m_rows.constEnd()) {
            const Held &held = *found;
            // A row held for 0 to 7200 covers a need of 1800 to 5400 but not one of 1800 to 9000;
            // a partly covered row is asked for again over the whole range.
            const bool covered = held.answered && !held.stale && held.from <= needFrom && held.to >= needTo;
            const bool coming = held.asking && held.askingFrom <= needFrom && held.askingTo >= needTo;
            if (covered || coming)
                continue;
        }
        ask.append(id);
    }
    if (ask.isEmpty())
        return;
    const quint64 ticket = m_source.requestRows(ask, askFrom, askTo);
    ++m_asked;
    m_tickets.insert(ticket, {askFrom, askTo, steadyNs()});
    for (const QString &id : ask) {
        // operator[] creates the entry for a new id; a row already answered keeps its cells and
        // range while the new ticket is out.
        Held &held = m_rows[id];
        held.asking = ticket;
        held.askingFrom = askFrom;
        held.askingTo = askTo;
    }
}

void GuideRowCache::onRowsReady(quint64 ticket, const QList<GuideRow> &rows)
{
    const auto range = m_tickets.constFind(ticket);
    if (range == m_tickets.constEnd())
        return;
    // Copied out before the erase, which invalidates the iterator.
    const auto [from, to, atNs] = *range;
    m_tickets.erase(range);
    m_lastAnswerMs = double(steadyNs() - atNs) / 1e6;
    QStringList arrived;
    for (const GuideRow &row : rows) {
        const auto held = m_rows.find(row.streamId);
        // Dropped meanwhile, or asked again since for another range.
        if (held == m_rows.end() || held->asking != ticket)
            continue;
        held->row = row;
        held->from = from;
        held->to = to;
        held->answered = true;
        held->stale = false;
        held->asking = 0;
        arrived.append(row.streamId);
    }
    if (!arrived.isEmpty())
        Q_EMIT rowsArrived(arrived);
}

const GuideRow *GuideRowCache::row(const QString &streamId) const
{
    const auto found = m_rows.constFind(streamId);
    return found != m_rows.constEnd() && found->answered ? &found->row : nullptr;
}

std::pair<qint64, qint64> GuideRowCache::heldRange(const QString &streamId) const
{
    const auto found = m_rows.constFind(streamId);
    if (found == m_rows.constEnd() || !found->answered)
        return {0, 0};
    return {found->from, found->to};
}

void GuideRowCache::keepOnly(const QSet<QString> &streamIds)
{
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (streamIds.contains(it.key()))
            ++it;
        else
            it = m_rows.erase(it);
    }
}
