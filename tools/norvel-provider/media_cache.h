#pragma once

#include "media_recipe.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QLockFile;
class QProcess;
class TsSegment;

// Media files made with ffmpeg on first request and kept in a cache folder
// for every later run. Several providers may share one folder: a lock file
// per media file makes one of them generate it while the others wait.
// Used from the server's thread (it also draws the burnt-in pictures).
class MediaCache : public QObject {
    Q_OBJECT
public:
    using Ready = std::function<void(QString path, QString error)>;

    explicit MediaCache(QString directory, QObject *parent = nullptr);
    ~MediaCache() override;

    QString directory() const { return m_directory; }
    bool canGenerate() const { return !m_ffmpeg.isEmpty(); }
    // Calls ready with the file's path once it exists: at once when cached,
    // else after generating it. On failure path is empty and error says why.
    void obtain(const MediaRecipe &recipe, Ready ready);
    // The loop of a live or catch-up file, loaded once.
    std::shared_ptr<const TsSegment> segment(const QString &path, double loopSeconds, QString *error);
    // Makes all of these files; done(failures) when the last one is ready.
    void prepare(const QList<MediaRecipe> &recipes, std::function<void(int failures)> done);

private:
    struct Job {
        MediaRecipe recipe;
        QString path;
        QList<Ready> waiters;
        std::unique_ptr<QLockFile> lock;
        QProcess *process = nullptr;
        QElapsedTimer clock;
    };

    void startQueued();
    void attempt(const QString &key);
    void generate(Job &job);
    void finish(const QString &key, const QString &error);

    QString m_directory;
    QString m_ffmpeg;
    std::map<QString, Job> m_jobs;
    QList<QString> m_queue;
    int m_running = 0;
    bool m_announced = false;
    QHash<QString, std::shared_ptr<const TsSegment>> m_segments;
};
