#pragma once

#include "guide/guide_import.h"
#include "guide/guide_store.h"
#include "records/catalogue_lists.h"
#include "repositories/content_repository.h"

#include <QCoro/QCoroTask>
#include <QHash>

#include <functional>

class GuideDownload;
class StorageRepository;

// The programme guide of an M3U playlist: the XMLTV guides its header names, imported
// into the playlist's own guide store off the UI thread, refreshed with the catalogue's
// update period (a failed refresh keeps the guide there was), and each channel's
// programmes from it in the shape the provider's guide has, with the archive the
// channel names. An Xtream panel's whole guide (xmltv.php) is kept fresh the same way;
// its channels' own guides stay the panel's per-channel answers. UI thread only.
class M3uGuide {
public:
    explicit M3uGuide(StorageRepository &storage);
    ~M3uGuide();

    // What a new catalogue brings: its guide addresses and channels, after the guide
    // address the user set for the playlist (none when empty). Starts a refresh when the
    // guide is missing, older than the update period, or from other addresses.
    void setCatalogue(const CatalogueLists &catalogue, const QString &userAgent, const QString &userGuideUrl = {});
    // The guide of one channel around now: from its archive's first day (else three hours
    // back) to a day ahead; with isOnlyReply only programmes with an archive.
    ProgramGuide programsOf(const QString &streamId, bool isOnlyReply, qint64 now);

    // Called after each import that ended, put in place or not.
    void setOnImported(std::function<void()> onImported) { m_onImported = std::move(onImported); }
    // The user's choices of guide channels changed.
    void reloadChoices();

    bool importing() const { return m_download != nullptr; }
    // While importing: how far, 0-100, or -1 when the size is unknown; -2 when not importing.
    int importPercent() const;
    // The last import's outcome, for the inspect tool and tests.
    GuideImport::Result lastResult() const { return m_lastResult; }
    // Waits for a running import (tests, the inspect tool).
    QCoro::Task<> whenImported();

private:
    struct Channel {
        QString epgId;
        QString title;
        int archiveDays = 0;
    };

    QCoro::Task<> refresh(QStringList urls, QString userAgent);
    GuideStore *store();

    StorageRepository &m_storage;
    QHash<QString, Channel> m_channels;
    QHash<QString, QString> m_guideChannels; // stream id to guide channel, found once
    QHash<QString, QString> m_choices;       // stream id to the guide channel the user chose
    std::function<void()> m_onImported;
    QString m_storePath;
    std::unique_ptr<GuideStore> m_store;
    GuideDownload *m_download = nullptr; // the import under way
    GuideImport::Result m_lastResult;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
