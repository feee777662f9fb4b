#pragma once

#include <QString>
#include <QStringList>

// What one generated media file holds. Files are keyed by everything that
// shows in them, so a changed catalogue never reuses a stale picture.
enum class MediaKind { Live, CatchUp, Movie, Episode };

struct MediaRecipe {
    MediaKind kind = MediaKind::Live;
    qint64 id = 0;
    QString heading;         // burnt in large: "LIVE 1001"
    QString title;           // burnt in below: the item's name
    bool multiTrack = false; // two audio tracks and a subtitle track (Matroska only)
    QString extension;       // "ts", "mp4" or "mkv"
    double seconds = 0;      // how long the file plays

    // The length every file of this kind had before lengths could be chosen.
    static double standardSeconds(MediaKind kind);
    int toneHz() const;
    // How the file is encoded: long files with fewer pictures and thinner sound, so that they
    // take seconds to make (a key frame every second either way).
    struct Encoding {
        int framesPerSecond = 25;
        int audioSampleRate = 48000;
        int audioKbps = 64;
    };
    Encoding encoding() const;
    // Relative path inside the cache, e.g. "live/1001-3fa2c1d0.ts".
    QString fileName() const;
    QString contentType() const;
};

namespace MediaLength {
// A live loop holds whole video frames (25 fps) and whole MP2 audio frames
// (1152 samples at 48 kHz), so timestamps continue exactly when it repeats.
constexpr double kLiveLoopSeconds = 9.6;
constexpr int kMovieSeconds = 20;
constexpr int kEpisodeSeconds = 12;
// Files longer than this are encoded more cheaply (see MediaRecipe::encoding).
constexpr int kLongAboveSeconds = 60;
} // namespace MediaLength

// ffmpeg arguments that make recipe's file at outputPath from the overlay picture
// (and, for multi-track files, the subtitle file).
QStringList ffmpegArguments(const MediaRecipe &recipe, const QString &overlayPng, const QString &subtitleSrt,
                            const QString &outputPath);
// The subtitle cues of a multi-track file.
QByteArray subtitleText(const MediaRecipe &recipe);
