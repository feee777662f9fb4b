#include "media_recipe.h"

#include <QCryptographicHash>

double MediaRecipe::seconds() const
{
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
    return 300 + int(id % 17) * 40;
}

QString MediaRecipe::fileName() const
{
    static const char *const folders[] = {"live", "catchup", "movie", "episode"};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(heading.toUtf8());
    hash.addData("\n");
    hash.addData(title.toUtf8());
    hash.addData(multiTrack ? "\nmulti" : "\nsingle");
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

QByteArray subtitleText(const MediaRecipe &recipe)
{
    QByteArray out;
    const int cues = int(recipe.seconds() / 4);
    for (int i = 0; i < cues; ++i) {
        const int from = i * 4;
        out += QByteArray::number(i + 1) + "\n";
        out += QStringLiteral("00:00:%1,000 --> 00:00:%2,500\n")
                   .arg(from, 2, 10, QLatin1Char('0'))
                   .arg(from + 2, 2, 10, QLatin1Char('0'))
                   .toLatin1();
        out += QStringLiteral("Subtitle %1 of %2\n\n").arg(i + 1).arg(recipe.heading).toUtf8();
    }
    return out;
}

QStringList ffmpegArguments(const MediaRecipe &recipe, const QString &overlayPng, const QString &subtitleSrt,
                            const QString &outputPath)
{
    const QString seconds = QString::number(recipe.seconds());
    const bool live = recipe.kind == MediaKind::Live || recipe.kind == MediaKind::CatchUp;
    QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-loglevel"),
                     QStringLiteral("error"), QStringLiteral("-y")};
    args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
         << QStringLiteral("testsrc2=s=320x180:r=25:d=%1").arg(seconds);
    args << QStringLiteral("-i") << overlayPng;
    args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
         << QStringLiteral("sine=f=%1:beep_factor=2:sample_rate=48000:d=%2").arg(recipe.toneHz()).arg(seconds);
    const bool twoTracks = recipe.multiTrack && !live;
    if (twoTracks) {
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=f=%1:sample_rate=48000:d=%2").arg(recipe.toneHz() * 3 / 2).arg(seconds);
        args << QStringLiteral("-i") << subtitleSrt;
    }
    args << QStringLiteral("-filter_complex") << QStringLiteral("[0:v][1:v]overlay=0:0,format=yuv420p[v]");
    args << QStringLiteral("-map") << QStringLiteral("[v]") << QStringLiteral("-map") << QStringLiteral("2:a");
    if (twoTracks)
        args << QStringLiteral("-map") << QStringLiteral("3:a") << QStringLiteral("-map") << QStringLiteral("4:s");
    // A key frame every second, no B-frames: quick start and exact loop timing.
    args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
         << QStringLiteral("ultrafast") << QStringLiteral("-g") << QStringLiteral("25") << QStringLiteral("-bf")
         << QStringLiteral("0") << QStringLiteral("-b:v") << QStringLiteral("300k");
    if (live) {
        args << QStringLiteral("-c:a") << QStringLiteral("mp2") << QStringLiteral("-b:a") << QStringLiteral("64k")
             << QStringLiteral("-f") << QStringLiteral("mpegts");
    } else {
        args << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a") << QStringLiteral("64k");
        args << QStringLiteral("-metadata:s:a:0") << QStringLiteral("language=eng") << QStringLiteral("-metadata:s:a:0")
             << QStringLiteral("title=English");
        if (twoTracks) {
            args << QStringLiteral("-metadata:s:a:1") << QStringLiteral("language=deu")
                 << QStringLiteral("-metadata:s:a:1") << QStringLiteral("title=Deutsch") << QStringLiteral("-c:s")
                 << QStringLiteral("srt") << QStringLiteral("-metadata:s:s:0") << QStringLiteral("language=eng")
                 << QStringLiteral("-metadata:s:s:0") << QStringLiteral("title=English");
        }
        if (recipe.extension == QLatin1String("mp4"))
            args << QStringLiteral("-movflags") << QStringLiteral("+faststart") << QStringLiteral("-f")
                 << QStringLiteral("mp4");
        else
            args << QStringLiteral("-f") << QStringLiteral("matroska");
    }
    args << outputPath;
    return args;
}
