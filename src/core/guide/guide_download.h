#pragma once

#include "guide/guide_import.h"

#include <QThread>

// A playlist's guides fetched one after another and imported as one guide on a thread of
// its own: an http(s) address is read as its bytes arrive, a file in chunks, straight
// into the guide store at storePath (a connection of this thread's own), so neither the
// download nor the import holds the UI. finished() comes on the thread that made the object.
class GuideDownload : public QThread {
    Q_OBJECT
public:
    GuideDownload(QStringList sources, QString storePath, QString userAgent, QObject *parent = nullptr);

    GuideImport::Result result() const { return m_result; }

protected:
    void run() override;

private:
    void importFile(const QString &source, GuideImport &import);
    void importUrl(const QString &source, GuideImport &import);

    QStringList m_sources;
    QString m_storePath;
    QString m_userAgent;
    GuideImport::Result m_result;
};
