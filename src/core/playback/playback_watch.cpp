/*
 * Records when an engine opens a media and when that media's first picture comes, driven by the
 * engine's signals. Each open restarts the timer and clears the earlier result, so the stored
 * times belong to the last media. report joins these values with the engine's state at the moment
 * of the call.
 */
#include "playback/playback_watch.h"

#include <chrono>

namespace {
// Keeps the fraction: 1500000 microseconds give 1.5.
double seconds(std::chrono::microseconds time)
{
    return std::chrono::duration<double>(time).count();
}
} // namespace

PlaybackWatch::PlaybackWatch(PlayerEngine &engine, QObject *parent) : QObject(parent), m_engine(engine)
{
    connect(&engine, &PlayerEngine::opened, this, [this](const MediaItem &media) {
        m_url = media.url;
        ++m_opens;
        m_msToFirstFrame.reset();
        m_firstFrameAt.reset();
        m_sinceOpen.start();
    });
    connect(&engine, &PlayerEngine::firstFrame, this, [this] {
        // A picture before any open has no start to measure from, and later ones for the same
        // media must not overwrite the first time.
        if (m_sinceOpen.isValid() && !m_msToFirstFrame) {
            m_msToFirstFrame = m_sinceOpen.elapsed();
            m_firstFrameAt = std::chrono::steady_clock::now();
        }
    });
}

QJsonObject PlaybackWatch::report() const
{
    return {
        {QStringLiteral("url"), m_url},
        {QStringLiteral("opens"), m_opens},
        {QStringLiteral("playing"), m_engine.playing()},
        {QStringLiteral("buffering"), m_engine.buffering()},
        {QStringLiteral("position"), seconds(m_engine.position())},
        {QStringLiteral("duration"), seconds(m_engine.duration())},
        {QStringLiteral("volume"), m_engine.volume()},
        {QStringLiteral("rate"), m_engine.rate()},
        {QStringLiteral("firstFrameMs"), m_msToFirstFrame ? QJsonValue(double(*m_msToFirstFrame)) : QJsonValue()},
        {QStringLiteral("decoder"), m_engine.hardwareDecoder()},
    };
}
