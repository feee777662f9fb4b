#pragma once

#include "playback/player_engine.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <optional>

// Watches one engine from outside: the URL opened last, and how long its first
// picture took. Journeys wait on it and report it. The engine's owner keeps the
// watch no longer than the engine. UI thread only.
class PlaybackWatch : public QObject {
    Q_OBJECT
public:
    explicit PlaybackWatch(PlayerEngine &engine, QObject *parent = nullptr);

    const PlayerEngine &engine() const { return m_engine; }
    QString url() const { return m_url; }
    bool firstFrameShown() const { return m_msToFirstFrame.has_value(); }
    // From open() to the first picture of that media.
    std::optional<qint64> msToFirstFrame() const { return m_msToFirstFrame; }
    // When the first picture of the last media came (steady clock).
    std::optional<std::chrono::steady_clock::time_point> firstFrameAt() const { return m_firstFrameAt; }

    // url, opens (how many times a media was opened), playing, buffering, position and
    // duration (seconds), volume, rate, firstFrameMs (null before the first picture), decoder
    // (PlayerEngine::hardwareDecoder: "no" when the CPU decodes).
    QJsonObject report() const;

private:
    PlayerEngine &m_engine;
    QString m_url;
    QElapsedTimer m_sinceOpen;
    int m_opens = 0;
    std::optional<qint64> m_msToFirstFrame;
    std::optional<std::chrono::steady_clock::time_point> m_firstFrameAt;
};
