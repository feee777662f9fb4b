/*
 * Guide bytes go through an XMLTV reader and, in batches, through a writer into the store. feed()
 * parses and calls store(); nextSource() and finish() close the current guide with endSource(),
 * which adds its counts or drops its rows back to the mark taken at its start. m_stopped ends one
 * guide and is cleared for the next, while m_failed ends the whole import and stays set.
 */
#include "guide/guide_import.h"

namespace {

// Rows per transaction: large enough that commits cost little, small enough that the
// reader's pending rows stay a few megabytes.
constexpr qsizetype kBatch = 10000;

} // namespace

GuideImport::GuideImport(GuideStore &store, Limits limits) : m_store(store), m_limits(limits)
{
    m_clock.start();
    // After a failed begin there is neither writer nor reader, as nextSource() returns early.
    // m_stopped then turns feed() away, and finish() tests both pointers before using them.
    if (!m_store.beginImport())
        fail(QStringLiteral("cannot write the guide: ") + m_store.error());
    else
        m_writer = std::make_unique<GuideWriter>(m_store);
    nextSource();
}

void GuideImport::fail(const QString &error)
{
    if (m_failed)
        return;
    m_failed = m_stopped = true;
    m_errors.append(error);
}

void GuideImport::stop(const QString &error)
{
    // The first reason a guide stopped is the one reported. From the second guide on it carries
    // the number, as in "guide 2: ...".
    if (m_stopped)
        return;
    m_stopped = true;
    m_errors.append(m_source > 1 ? QStringLiteral("guide %1: %2").arg(m_source).arg(error) : error);
}

void GuideImport::nextSource()
{
    if (m_reader)
        endSource();
    if (m_failed)
        return;
    ++m_source;
    m_reader = std::make_unique<XmltvReader>();
    m_stopped = false;
    // The mark has to lie behind every row of the earlier guides. Rows still waiting in the writer
    // would land after it and be dropped along with this guide.
    if (!m_writer->drain()) {
        fail(QStringLiteral("cannot write the guide: ") + m_writer->error());
        return;
    }
    m_sourceMark = m_store.mark();
    m_sourceChannels = m_sourceProgrammes = m_sourceEntries = 0;
    m_coveredNow.clear();
}

void GuideImport::endSource()
{
    m_result.bytes += m_reader->bytesRead();
    if (!m_stopped && !m_reader->finish())
        stop(m_reader->error());
    // Takes what is left below a full batch, after the reader's finish() has had its say.
    if (!m_stopped)
        store(true);
    // A web page in place of a guide (a panel's error or sign-in page) reads as a
    // document too: one that brought nothing is no guide, and keeps the one there was.
    if (!m_stopped && m_sourceEntries == 0)
        stop(QStringLiteral("the guide has no channels or programmes"));
    if (m_failed)
        return;
    if (m_stopped) {
        // Rows still on their way to the store would otherwise arrive after the drop and remain.
        if (!m_writer->drain()) {
            fail(QStringLiteral("cannot write the guide: ") + m_writer->error());
            return;
        }
        if (!m_store.dropSince(m_sourceMark))
            fail(QStringLiteral("cannot write the guide: ") + m_store.error());
        return;
    }
    ++m_completeSources;
    m_result.channels += m_sourceChannels;
    m_result.programmes += m_sourceProgrammes;
    // Only a guide that was kept claims its channels; one that was dropped leaves them to later
    // guides.
    m_covered.unite(m_coveredNow);
}

bool GuideImport::store(bool all)
{
    if (all || m_reader->pendingProgrammes() >= kBatch) {
        const QList<XmltvChannel> channels = m_reader->takeChannels();
        QList<XmltvProgramme> programmes = m_reader->takeProgrammes();
        // Counted before the filter below, so a guide whose programmes all belong to covered
        // channels is not taken for an empty one.
        m_sourceEntries += channels.size() + programmes.size();
        if (!m_covered.isEmpty())
            programmes.removeIf([this](const XmltvProgramme &p) { return m_covered.contains(p.channel); });
        // A guide lists a channel's programmes together: one look-up a run.
        const QByteArray *last = nullptr;
        // The list is not changed during the loop, so the pointer to the previous channel stays
        // valid.
        for (const XmltvProgramme &programme : std::as_const(programmes)) {
            if (!last || *last != programme.channel)
                m_coveredNow.insert(programme.channel);
            last = &programme.channel;
        }
        // The sizes are read here because the programmes are moved away in the next step.
        m_sourceChannels += channels.size();
        m_sourceProgrammes += programmes.size();
        if (!m_writer->add(channels, std::move(programmes))) {
            fail(QStringLiteral("cannot write the guide: ") + m_writer->error());
            return false;
        }
    }
    return true;
}

bool GuideImport::feed(QByteArrayView bytes)
{
    if (m_stopped)
        return false;
    // Tested before the bytes are parsed, and per guide, since each has its own reader. The
    // default limit of 1 << 31 bytes shows as 2048 MB.
    if (m_reader->bytesRead() + bytes.size() > m_limits.maxBytes) {
        stop(QStringLiteral("the guide is larger than %1 MB; stopped there").arg(m_limits.maxBytes >> 20));
        return false;
    }
    // The clock started with the import and covers all guides, so running out fails the whole
    // import. The default limit shows as 900 s.
    if (m_clock.elapsed() > m_limits.maxMs) {
        fail(QStringLiteral("the guide took longer than %1 s to arrive; stopped there").arg(m_limits.maxMs / 1000));
        return false;
    }
    if (!m_reader->feed(bytes)) {
        stop(m_reader->error());
        return false;
    }
    return store(false);
}

GuideImport::Result GuideImport::finish()
{
    if (m_reader) {
        endSource();
        m_reader.reset();
    }
    if (m_writer && !m_writer->drain())
        fail(QStringLiteral("cannot write the guide: ") + m_writer->error());
    m_writer.reset(); // the store is this thread's again
    const bool keep = !m_failed && m_completeSources > 0;
    // Called for a discarded import too, but its failure is reported only when the new guide was
    // to be kept.
    if (!m_store.finishImport(keep) && keep)
        fail(QStringLiteral("cannot write the guide: ") + m_store.error());
    // The fail() just above may have set m_failed since keep was worked out. A complete result can
    // still carry the errors of guides left out.
    m_result.complete = keep && !m_failed;
    m_result.error = m_errors.join(u'\n');
    return m_result;
}
