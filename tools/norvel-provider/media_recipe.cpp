/*
 * Turns a recipe into what is needed to make and serve its media file: a name in the cache, a
 * content type, subtitle text and an ffmpeg command line. The command line takes its rates and
 * tones from encoding() and toneHz(), and its branches follow the recipe's kind, multiTrack and
 * extension. Nothing here runs ffmpeg or touches the disk; the results depend on the arguments
 * alone. A cached file is found by its name, so fileName() has to change with the content the
 * recipe describes.
 */
#include "media_recipe.h"

#include <QCryptographicHash>

double MediaRecipe::standardSeconds(MediaKind kind)
{
    // Without a default label the compiler can warn when a new kind has no length here; the 0
    // below covers values outside the enum.
    switch (kind) {
    case MediaKind::Live:
    case MediaKind::CatchUp:
        return MediaLength::kLiveLoopSeconds;
    case MediaKind::Movie:
        return MediaLength::kMovieSeconds;
    case MediaKind::Episode:
        return MediaLength::kEpisodeSeconds;
    }
    return 0;
}

int MediaRecipe::toneHz() const
{
    // Id 1001 gives 1001 % 17 = 15, so 300 + 15 * 40 = 900 Hz. Ids from 0 up stay within 300 to
    // 940 Hz, and ids 17 apart share a tone.
    return 300 + int(id % 17) * 40;
}

MediaRecipe::Encoding MediaRecipe::encoding() const
{
    // A file of exactly 60 s still counts as short and gets the struct's default values.
    if (seconds <= MediaLength::kLongAboveSeconds)
        return {};
    // Most of a long file's time goes to AAC, then to the pictures: 5 fps, and 16 kHz at 32 kb/s
    // (the test tones stay below 3 kHz) make a 700 s movie in about a third of the time.
    return {5, 16000, 32};
}

QString MediaRecipe::fileName() const
{
    // Indexed by the enum's value, so the order must match MediaKind.
    static const char *const folders[] = {"live", "catchup", "movie", "episode"};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(heading.toUtf8());
    // The line breaks keep the fields apart: without them "AB" with "C" and "A" with "BC" would
    // hash alike.
    hash.addData("\n");
    hash.addData(title.toUtf8());
    hash.addData(multiTrack ? "\nmulti" : "\nsingle");
    // Only a chosen length joins the key, so files of the standard length keep their names.
    if (seconds != standardSeconds(kind))
        hash.addData("\n" + QByteArray::number(seconds) + "s");
    // Eight hex digits keep 32 bits of the hash. The id and the extension stand in the name
    // themselves, so they need not be hashed.
    const QString digest = QString::fromLatin1(hash.result().toHex().left(8));
    return QStringLiteral("%1/%2-%3.%4").arg(QLatin1String(folders[int(kind)])).arg(id).arg(digest, extension);
}

QString MediaRecipe::contentType() const
{
    if (extension == QLatin1String("ts"))
        return QStringLiteral("video/mp2t");
    if (extension == QLatin1String("mkv"))
        return QStringLiteral("video/x-matroska");
    return QStringLiteral("video/mp4");
}

namespace {

// "HH:MM:SS,mmm", as SubRip times are written.
QByteArray subRipTime(int milliseconds)
{
    // For example 62500 ms is 62 s with 500 ms left over, written "00:01:02,500".
    const int seconds = milliseconds / 1000;
    return QStringLiteral("%1:%2:%3,%4")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(milliseconds % 1000, 3, 10, QLatin1Char('0'))
        .toLatin1();
}

} // namespace

QByteArray subtitleText(const MediaRecipe &recipe)
{
    QByteArray out;
    // One cue for each full 4 s, shown for 2.5 s: a 20 s file gets 5 cues, the last from 16 s to
    // 18.5 s. Below 4 s the text is empty.
    const int cues = int(recipe.seconds / 4);
    for (int i = 0; i < cues; ++i) {
        const int from = i * 4000;
        out += QByteArray::number(i + 1) + "\n";
        out += subRipTime(from) + " --> " + subRipTime(from + 2500) + "\n";
        out += QStringLiteral("Subtitle %1 of %2\n\n").arg(i + 1).arg(recipe.heading).toUtf8();
    }
    return out;
}

QStringList ffmpegArguments(const MediaRecipe &recipe, const QString &overlayPng, const QString &subtitleSrt,
                            const QString &outputPath)
{
    const QString seconds = QString::number(recipe.seconds);
    const MediaRecipe::Encoding encoding = recipe.encoding();
    const QString fps = QString::number(encoding.framesPerSecond);
    const int sampleRate = encoding.audioSampleRate;
    const QString audioRate = QStringLiteral("%1k").arg(encoding.audioKbps);
    const bool live = recipe.kind == MediaKind::Live || recipe.kind == MediaKind::CatchUp;
    QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-loglevel"),
                     QStringLiteral("error"), QStringLiteral("-y")};
    // ffmpeg numbers inputs in the order given: 0 test picture, 1 overlay, 2 tone, 3 second tone,
    // 4 subtitles. The filter and the -map options below use these numbers, so moving an input
    // means changing them too.
    args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
         << QStringLiteral("testsrc2=s=320x180:r=%1:d=%2").arg(fps, seconds);
    args << QStringLiteral("-i") << overlayPng;
    args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
         << QStringLiteral("sine=f=%1:beep_factor=2:sample_rate=%2:d=%3")
                .arg(recipe.toneHz())
                .arg(sampleRate)
                .arg(seconds);
    // A live transport stream carries no SubRip: two audio tracks only.
    const bool twoTracks = recipe.multiTrack;
    // Subtitles imply the second tone, which is why the subtitle file can be mapped as input 4
    // without a further check.
    const bool withSubtitles = twoTracks && !live;
    if (twoTracks)
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=f=%1:sample_rate=%2:d=%3")
                    .arg(recipe.toneHz() * 3 / 2)
                    .arg(sampleRate)
                    .arg(seconds);
    if (withSubtitles)
        args << QStringLiteral("-i") << subtitleSrt;
    args << QStringLiteral("-filter_complex") << QStringLiteral("[0:v][1:v]overlay=0:0,format=yuv420p[v]");
    args << QStringLiteral("-map") << QStringLiteral("[v]") << QStringLiteral("-map") << QStringLiteral("2:a");
    if (twoTracks)
        args << QStringLiteral("-map") << QStringLiteral("3:a");
    if (withSubtitles)
        args << QStringLiteral("-map") << QStringLiteral("4:s");
    // A key frame every second, no B-frames: quick start and exact loop timing.
    args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
         << QStringLiteral("ultrafast") << QStringLiteral("-g") << fps << QStringLiteral("-bf") << QStringLiteral("0")
         << QStringLiteral("-b:v") << QStringLiteral("300k");
    // The kind, not the extension, selects MPEG-TS. With the default rates a 9.6 s loop holds 9.6
    // * 25 = 240 pictures and 9.6 * 48000 / 1152 = 400 MP2 frames, both whole.
    if (live) {
        args << QStringLiteral("-c:a") << QStringLiteral("mp2") << QStringLiteral("-b:a") << QStringLiteral("64k");
        if (twoTracks)
            args << QStringLiteral("-metadata:s:a:0") << QStringLiteral("language=eng")
                 << QStringLiteral("-metadata:s:a:1") << QStringLiteral("language=deu");
        args << QStringLiteral("-f") << QStringLiteral("mpegts");
    } else {
        args << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a") << audioRate;
        args << QStringLiteral("-metadata:s:a:0") << QStringLiteral("language=eng") << QStringLiteral("-metadata:s:a:0")
             << QStringLiteral("title=English");
        // The file is not live here, so two tracks also mean a subtitle stream for the s:0 options
        // to describe.
        if (twoTracks) {
            args << QStringLiteral("-metadata:s:a:1") << QStringLiteral("language=deu")
                 << QStringLiteral("-metadata:s:a:1") << QStringLiteral("title=Deutsch") << QStringLiteral("-c:s")
                 << QStringLiteral("srt") << QStringLiteral("-metadata:s:s:0") << QStringLiteral("language=eng")
                 << QStringLiteral("-metadata:s:s:0") << QStringLiteral("title=English");
        }
        // faststart moves the MP4 index to the front, so a player can begin before it has the end
        // of the file. Other extensions become Matroska.
        if (recipe.extension == QLatin1String("mp4"))
            args << QStringLiteral("-movflags") << QStringLiteral("+faststart") << QStringLiteral("-f")
                 << QStringLiteral("mp4");
        else
            args << QStringLiteral("-f") << QStringLiteral("matroska");
    }
    // ffmpeg applies output options to the file named after them, so the path must come last.
    args << outputPath;
    return args;
}
