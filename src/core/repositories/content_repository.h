#pragma once

#include "records/catalogue_lists.h"
#include "records/contents_type.h"
#include "records/load_failure.h"
#include "records/program_model.h"
#include "repositories/provider_account.h"
#include "repositories/xtream_list_reader.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <chrono>
#include <memory>
#include <optional>
#include <variant>

class GuideRowsSource;
class M3uGuide;
class PlaylistGuideRows;
class StorageRepository;

// The guide of one channel: `programs` unset means the provider gave nothing
// usable; `currentProgram` is null when no programme spans this second.
struct ProgramGuide {
    std::optional<QList<ProgramModelPtr>> programs;
    ProgramModelPtr currentProgram;

    bool isEmpty() const { return !programs && !currentProgram; }
};

// A cached catalogue list after the freshness test: `data` holds the cached JSON
// bytes when they are fresh, nothing when the caller must fetch the list. `isStale`:
// the list is due or its cache is empty; loading it renews the freshness stamp.
struct SavedData {
    std::optional<QByteArray> data;
    QString key;
    bool isStale = false;
};

// A GET's body, or why there is none.
using HttpBody = std::variant<QByteArray, LoadFailure>;

// The provider's catalogue, details and guide (an M3U playlist's from its XMLTV guide),
// with their cache in the selected playlist's box. Every operation catches its own failures and answers with the
// empty result; a list the provider fails to send comes from its saved copy when there is one. UI thread only;
// the six lists are parsed on a pool thread meanwhile, and their records are handed over finished.
class ContentRepository {
public:
    // Big catalogues on slow panels take minutes.
    static constexpr std::chrono::seconds kTimeout{180};

    ContentRepository(std::unique_ptr<QNetworkAccessManager> http, StorageRepository &storage);
    ~ContentRepository();

    // The selected playlist's provider account (API URL, clock offset); the selection hands it in.
    void setAccount(ProviderAccount account);

    QCoro::Task<QList<CategoryModelPtr>> getCategories(ContentsType kind);
    QCoro::Task<QList<ContentModelPtr>> getContents(ContentsType kind);
    QCoro::Task<QList<ChannelModelPtr>> getChannels();
    // The provider's detail object of one movie (kind movie) or series (any other kind).
    QCoro::Task<QJsonObject> getDetails(ContentsType kind, QString id);
    QCoro::Task<ProgramGuide> getPrograms(QString streamId, bool isOnlyReply = false);
    // Reads one cached list and tests it against the freshness stamp; writes nothing.
    SavedData getSavedData(ContentsType kind, bool isCategories) const;
    // Sets the one freshness stamp of all lists and playlists to this hour.
    void renewUpdateStamp();
    // Empties the seven cache entries (the home screen's reload). Until the next catalogue
    // load has ended, what they held still stands in for a list or playlist the provider
    // then fails to send.
    void clearLocalContentsData();
    // After a catalogue load: what clearLocalContentsData emptied is let go.
    void endLoad();
    // The selected playlist's box holds a player API catalogue (live channels, movies or
    // series), or did until clearLocalContentsData.
    bool hasSavedXtreamCatalogue() const;
    // After a batch of lists: frees what reading them kept for the next one, and gives
    // the freed memory back to the system.
    void releaseReadBuffers();

    // Downloads (once; then from the cache) and splits an M3U playlist; its guide (the
    // XMLTV guides its header names) is brought up to date in the background. A download
    // that fails, or brings no playlist, is the lists' failure; a copy cleared by the
    // reload then stands in when there is one.
    QCoro::Task<CatalogueLists> parseM3U(QString url);
    // The playlist's whole guide: an M3U playlist's XMLTV guides, an Xtream panel's xmltv.php.
    M3uGuide &m3uGuide() { return *m_m3uGuide; }
    // The selected playlist's guide as the guide grid reads it, M3U and Xtream alike.
    GuideRowsSource &guideRows();

private:
    // One of the six lists: the fresh cache, else the provider's answer under action,
    // which is cached when it is a list with elements. read runs off the UI thread.
    // Arguments by reference: callers await at once, and g++ 12 destroys by-value
    // temporaries of an awaited call twice.
    template <typename Record, typename Read>
    QCoro::Task<XtreamList<Record>> loadList(ContentsType kind, bool isCategories, const QString &action,
                                             const Read &read);
    // GET the account's apiUrl + suffix.
    QCoro::Task<std::optional<QByteArray>> fetch(const QString &suffix);
    // The one GET of this repository: the body of a 2xx answer, else why there is none
    // (network, time-out, any other status).
    QCoro::Task<HttpBody> download(const QNetworkRequest &request);
    // The cache entry under key, else what the reload cleared from it in this box, which
    // is then saved back.
    QByteArray keptCopy(const QString &key);
    // After the panel's live channels: its whole guide is brought up to date in the background.
    void refreshPanelGuide(const QList<ChannelModelPtr> &channels);

    std::unique_ptr<QNetworkAccessManager> m_http;
    StorageRepository &m_storage;
    ProviderAccount m_account;
    std::unique_ptr<M3uGuide> m_m3uGuide;
    std::unique_ptr<PlaylistGuideRows> m_guideRows;
    // What clearLocalContentsData emptied, and the box it was in.
    QString m_clearedBox;
    QHash<QString, QByteArray> m_cleared;
};
