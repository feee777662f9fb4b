#include "guide/guide_import.h"

namespace {

// Rows per transaction: large enough that commits cost little, small enough that the
// reader's pending rows stay a few megabytes.
constexpr qsizetype kBatch = 20000;

} // namespace

GuideImport::GuideImport(GuideStore &store, Limits limits) : m_store(store), m_limits(limits)
{
    m_clock.start();
    if (!m_store.beginImport())
        stop(QStringLiteral("cannot write the guide: ") + m_store.error());
}

void GuideImport::stop(const QString &error)
{
    if (m_stopped)
        return;
    m_stopped = true;
    m_result.error = error;
}

bool GuideImport::store(bool all)
{
    if (all || m_reader.pendingProgrammes() >= kBatch) {
        const QList<XmltvChannel> channels = m_reader.takeChannels();
        const QList<XmltvProgramme> programmes = m_reader.takeProgrammes();
        if (!m_store.addChannels(channels) || !m_store.addProgrammes(programmes)) {
            stop(QStringLiteral("cannot write the guide: ") + m_store.error());
            return false;
        }
        m_result.channels += channels.size();
        m_result.programmes += programmes.size();
    }
    return true;
}

bool GuideImport::feed(QByteArrayView bytes)
{
    if (m_stopped)
        return false;
    if (m_reader.bytesRead() + bytes.size() > m_limits.maxBytes) {
        stop(QStringLiteral("the guide is larger than %1 MB; stopped there").arg(m_limits.maxBytes >> 20));
        return false;
    }
    if (m_clock.elapsed() > m_limits.maxMs) {
        stop(QStringLiteral("the guide took longer than %1 s to arrive; stopped there").arg(m_limits.maxMs / 1000));
        return false;
    }
    if (!m_reader.feed(bytes)) {
        stop(m_reader.error());
        return false;
    }
    return store(false);
}

GuideImport::Result GuideImport::finish()
{
    if (!m_stopped) {
        if (!m_reader.finish())
            stop(m_reader.error());
        else
            store(true);
    }
    m_result.bytes = m_reader.bytesRead();
    const bool keep = !m_stopped;
    if (!m_store.finishImport(keep) && keep)
        stop(QStringLiteral("cannot write the guide: ") + m_store.error());
    m_result.complete = !m_stopped;
    return m_result;
}
