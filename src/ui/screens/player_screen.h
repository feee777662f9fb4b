#pragma once

#include "blocs/watch_recorder.h"
#include "records/content_model.h"
#include "records/episod_model.h"
#include "playback/player_engine.h"
#include "ui/player/player_overlay.h"
#include "ui/player/player_episod_list.h"
#include "ui/screens/screen_context.h"
#include "ui/screens/screen_controller.h"

#include <QCoro/QCoroTask>

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class MyApp;
class PlaybackWatch;

// The full-window player of one movie or one episode: its own engine, the overlay,
// the resume question, continue watching on leaving and before every skip, skips
// within the movie's category or the episode's season, and the season's episode strip.
// Page arguments: contentType ("movie" or "episod") and id, of an item in the loaded
// catalogue (movies) or the open series (episodes); an episode of a series that is
// not open also names its seriesId, and the series is opened first. UI thread only.
class PlayerScreen : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its page")
    Q_PROPERTY(PlayerEngine *engine READ engine CONSTANT)
    Q_PROPERTY(PlayerOverlay *overlay READ overlay CONSTANT)
    Q_PROPERTY(PlayerEpisodList *episodeList READ episodeList NOTIFY episodeListChanged)
    Q_PROPERTY(bool titleBarShown READ titleBarShown NOTIFY titleBarShownChanged)
    Q_PROPERTY(QString title READ title NOTIFY currentChanged)
public:
    static inline const QString kMovie = QStringLiteral("movie");
    static inline const QString kEpisode = QStringLiteral("episod");

    explicit PlayerScreen(const ScreenContext &context, QObject *parent = nullptr);
    ~PlayerScreen() override;

    PlayerEngine *engine() const { return m_player.get(); }
    PlayerOverlay *overlay() const { return m_overlay; }
    // Null while the strip is closed.
    PlayerEpisodList *episodeList() const { return m_episodeList; }
    bool titleBarShown() const { return m_titleBarShown; }
    QString title() const;
    bool isEpisode() const { return bool(m_episode); }

    // The strip's keys while it is open, else the overlay's.
    Q_INVOKABLE bool handleKeyboard(int key);

    QJsonObject reportState() const override;
    const PlaybackWatch *playback() const override { return m_watch; }
    QString overlayStatus() const override;

Q_SIGNALS:
    void episodeListChanged();
    void titleBarShownChanged();
    void currentChanged();

private:
    // Opens the series of an episode, selects the episode's season and the episode, then plays.
    QCoro::Task<> openSeriesThenPlay(QString seriesId, QString episodeId);
    void open(bool first);
    MediaItem mediaOf() const;
    void onPosition(std::chrono::microseconds position);
    void addToContinue();
    void skipTo(bool next, std::optional<qsizetype> chosen);
    // The movies of the current movie's category, which its skips step through.
    QList<ContentModelPtr> categoryMovies() const;
    // Where a skip goes among ids (the category's movies or the season's episodes).
    std::optional<qsizetype> skipTargetIn(const QStringList &ids, bool next, std::optional<qsizetype> chosen) const;
    bool canSkip(bool next) const;
    void retry();
    void showList();
    void closeList(int chosen);
    void applySubtitleLook();
    QList<EpisodModelPtr> seasonEpisodes() const;

    MyApp &m_app;
    std::unique_ptr<PlayerEngine> m_player;
    WatchRecorder m_recorder;
    ContentModelPtr m_movie;
    EpisodModelPtr m_episode;
    double m_resumeFraction = 0;
    bool m_resumeAsked = false;
    bool m_titleBarShown = true;
    double m_subtitleSize = 40;
    // Where a retried stream picks up.
    std::chrono::microseconds m_lastPosition{0};
    QPointer<PlayerOverlay> m_overlay;
    QPointer<PlayerEpisodList> m_episodeList;
    PlaybackWatch *m_watch = nullptr;
};
