#pragma once

#include "guide/guide_import.h"

#include <QThread>

#include <atomic>

// A playlist's guides fetched one after another and imported as one guide on a thread of
// its own: an http(s) address is read as its bytes arrive, a file in chunks, straight
// into the guide store at storePath (a connection of this thread's own), so neither the
// download nor the import holds the UI. finished() comes on the thread that made the object.
class GuideDownload : public QThread {
    Q_OBJECT
public:
    GuideDownload(QStringList sources, QString storePath, QString userAgent, QObject *parent = nullptr);

    GuideImport::Result result() const { return m_result; }
    // How far the guides have arrived, 0-100; -1 while the size of the one arriving is unknown.
    // Any thread.
    int percent() const;

protected:
    void run() override;

private:
    void importFile(const QString &source, GuideImport &import);
    void importUrl(const QString &source, GuideImport &import);

    void arrived(qint64 bytes) { m_received.fetch_add(bytes, std::memory_order_relaxed); }

    QStringList m_sources;
    std::atomic<int> m_source{0};      // the one arriving
    std::atomic<qint64> m_received{0}; // of it
    std::atomic<qint64> m_total{-1};   // of it; -1 when unknown
    QString m_storePath;
    QString m_userAgent;
    GuideImport::Result m_result;
};
