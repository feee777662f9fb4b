/*
 * Makes media files with ffmpeg on demand and shares them between callers and between provider
 * processes. obtain answers at once for a file on disk; otherwise it joins or creates the job for
 * that file name, and startQueued lets a limited number run. attempt takes a lock file against
 * other processes, generate runs ffmpeg into a temporary name, and finish removes the job, calls
 * its waiters and starts the next. Everything is driven by the event loop, so job state needs no
 * mutex but must survive callbacks that call back in.
 */
#include "media_cache.h"

#include "picture_painter.h"
#include "ts_segment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace {

// Two at a time: generation competes with the tests for the machine's cores.
constexpr int kParallelJobs = 2;
// Pause between two tries for a lock that another process holds.
constexpr int kWaitForOtherProcessMs = 200;
// Bumped whenever generated files change, so old caches are not reused.
const char kCacheVersion[] = "v1";

} // namespace

// The version is a subdirectory, so files of different versions never mix. m_ffmpeg is empty when
// the program is not on the path.
MediaCache::MediaCache(QString directory, QObject *parent)
    : QObject(parent), m_directory(QDir(directory).filePath(QLatin1String(kCacheVersion))),
      m_ffmpeg(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")))
{
}

MediaCache::~MediaCache()
{
    for (auto &[key, job] : m_jobs) {
        if (job.process) {
            // Must come before the kill: otherwise the finished handler would run during the wait
            // and change m_jobs while this loop walks it.
            job.process->disconnect(this);
            job.process->kill();
            job.process->waitForFinished(2000);
            QFile::remove(job.path + QStringLiteral(".part"));
        }
    }
}

void MediaCache::obtain(const MediaRecipe &recipe, Ready ready)
{
    const QString key = recipe.fileName();
    const QString path = QDir(m_directory).filePath(key);
    // Checked before ffmpeg is looked for, so a filled cache works without it. ready is then
    // called before obtain returns, and callers must allow for that.
    if (QFileInfo::exists(path)) {
        ready(path, QString());
        return;
    }
    if (!canGenerate()) {
        ready(QString(), QStringLiteral("ffmpeg is not installed, so the provider cannot make its media"));
        return;
    }
    auto it = m_jobs.find(key);
    // A second request for a file already queued or being made only adds a waiter, so the file is
    // made once.
    if (it != m_jobs.end()) {
        it->second.waiters.append(std::move(ready));
        return;
    }
    Job &job = m_jobs[key];
    job.recipe = recipe;
    job.path = path;
    job.waiters.append(std::move(ready));
    m_queue.append(key);
    // This may finish the job and erase it straight away, so job must not be used afterwards.
    startQueued();
}

void MediaCache::startQueued()
{
    while (m_running < kParallelJobs && !m_queue.isEmpty()) {
        // The slot is taken here and given back in finish, so each started job must end there
        // exactly once.
        ++m_running;
        attempt(m_queue.takeFirst());
    }
}

void MediaCache::attempt(const QString &key)
{
    auto it = m_jobs.find(key);
    if (it == m_jobs.end())
        return;
    Job &job = it->second;
    // Retries come through here again and reuse the lock object made by the first try.
    if (!job.lock) {
        QDir().mkpath(QFileInfo(job.path).absolutePath());
        job.lock = std::make_unique<QLockFile>(job.path + QStringLiteral(".lock"));
        job.lock->setStaleLockTime(60000);
    }
    // A zero timeout returns at once instead of blocking the event loop.
    if (!job.lock->tryLock(0)) {
        // Another provider is making this file: wait for it.
        if (QFileInfo::exists(job.path)) {
            finish(key, QString());
            return;
        }
        // The job keeps its running slot while it waits, so it counts towards kParallelJobs though
        // it encodes nothing.
        QTimer::singleShot(kWaitForOtherProcessMs, this, [this, key] { attempt(key); });
        return;
    }
    // The other process may have completed the file just before its lock was released, so look
    // again before making it.
    if (QFileInfo::exists(job.path)) {
        finish(key, QString());
        return;
    }
    generate(job);
}

void MediaCache::generate(Job &job)
{
    if (!m_announced) {
        m_announced = true;
        std::fprintf(stderr, "norvel-provider: making media files into %s on first use (later runs reuse them)\n",
                     qPrintable(m_directory));
    }
    const QString overlay = job.path + QStringLiteral(".overlay.png");
    const QString subtitles = job.path + QStringLiteral(".srt");
    PicturePainter::videoOverlay(job.recipe.heading, job.recipe.title).save(overlay, "PNG");
    if (job.recipe.multiTrack) {
        // The file closes at the end of this block, so the subtitles are on disk before ffmpeg
        // starts.
        QFile file(subtitles);
        if (file.open(QIODevice::WriteOnly))
            file.write(subtitleText(job.recipe));
    }
    const QString key = job.recipe.fileName();
    job.clock.start();
    job.process = new QProcess(this);
    job.process->setProcessChannelMode(QProcess::SeparateChannels);
    connect(job.process, &QProcess::finished, this,
            [this, key, overlay, subtitles](int code, QProcess::ExitStatus status) {
                // The job is looked up by key again because the handler runs later, from the event
                // loop.
                auto it = m_jobs.find(key);
                if (it == m_jobs.end())
                    return;
                Job &job = it->second;
                // ffmpeg writes to the .part name and the rename comes only after success, so the
                // final path never shows a half-written file to the existence checks.
                const QString part = job.path + QStringLiteral(".part");
                QString error;
                if (status != QProcess::NormalExit || code != 0) {
                    error = QStringLiteral("ffmpeg failed: ")
                            + QString::fromLocal8Bit(job.process->readAllStandardError()).trimmed();
                    QFile::remove(part);
                } else if (!QFile::rename(part, job.path)) {
                    error = QStringLiteral("cannot move %1 into place").arg(part);
                } else {
                    std::fprintf(stderr, "norvel-provider: made %s in %.1f s\n", qPrintable(key),
                                 job.clock.elapsed() / 1000.0);
                }
                QFile::remove(overlay);
                QFile::remove(subtitles);
                // The process is still emitting its signal here, so it may only be deleted later.
                job.process->deleteLater();
                job.process = nullptr;
                finish(key, error);
            });
    job.process->start(m_ffmpeg, ffmpegArguments(job.recipe, overlay, subtitles, job.path + QStringLiteral(".part")));
}

void MediaCache::finish(const QString &key, const QString &error)
{
    auto it = m_jobs.find(key);
    if (it == m_jobs.end())
        return;
    const QString path = error.isEmpty() ? it->second.path : QString();
    // Waiters are moved out and the job erased before any is called, because a waiter may call
    // obtain again, even for the same key. The slot is freed first for the same reason.
    const QList<Ready> waiters = std::move(it->second.waiters);
    if (it->second.lock)
        it->second.lock->unlock();
    m_jobs.erase(it);
    --m_running;
    for (const Ready &ready : waiters)
        ready(path, error);
    startQueued();
}

std::shared_ptr<const TsSegment> MediaCache::segment(const QString &path, double loopSeconds, QString *error)
{
    // Segments are kept by path alone, so a cached one keeps the loopSeconds it was loaded with.
    // Failed loads are not stored and are tried again on the next call.
    auto it = m_segments.find(path);
    if (it != m_segments.end())
        return *it;
    auto loaded = TsSegment::load(path, loopSeconds, error);
    if (loaded)
        m_segments.insert(path, loaded);
    return loaded;
}

void MediaCache::prepare(const QList<MediaRecipe> &recipes, std::function<void(int failures)> done)
{
    if (recipes.isEmpty()) {
        done(0);
        return;
    }
    struct Progress {
        qsizetype left;
        int failures = 0;
        std::function<void(int)> done;
    };
    // left starts at the full count because obtain may call back at once: with 3 recipes and one
    // on disk it drops to 2, and done waits for the others. The callbacks share ownership, so the
    // counts outlive this call.
    auto progress = std::make_shared<Progress>(Progress{recipes.size(), 0, std::move(done)});
    for (const MediaRecipe &recipe : recipes) {
        obtain(recipe, [progress](const QString &, const QString &error) {
            if (!error.isEmpty()) {
                ++progress->failures;
                std::fprintf(stderr, "norvel-provider: %s\n", qPrintable(error));
            }
            if (--progress->left == 0)
                progress->done(progress->failures);
        });
    }
}
