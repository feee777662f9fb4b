#pragma once

// A small catalogue in the app shell's state machines for the player's and the
// detail screens' tests: movies "Film A", "Film B", "Film C" in "Films" and "Doc"
// in "Docs" and the series "Saga" (ten episodes in season 1, eight in season 2)
// from an M3U playlist file; and, open in the episode machine, a series whose
// first season holds two episodes and whose second holds three.

#include "blocs/content_bloc.h"
#include "blocs/episods_bloc.h"
#include "repositories/player_repository.h"
#include "runtime/service_registry.h"
#include "storage/storage_repository.h"
#include "support/static_http_server.h"
#include "ui/shell/my_app.h"

#include <QCoro/QCoroTask>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace PlayerTestCatalogue {

inline const char *const kPlaylist = "#EXTM3U\n"
                                     "#EXTINF:-1 tvg-name=\"Film A\" group-title=\"Films\",Film A\n"
                                     "http://127.0.0.1:9/movie/u/p/a.mp4\n"
                                     "#EXTINF:-1 tvg-name=\"Film B\" group-title=\"Films\",Film B\n"
                                     "http://127.0.0.1:9/movie/u/p/b.mp4\n"
                                     "#EXTINF:-1 tvg-name=\"Doc\" group-title=\"Docs\",Doc\n"
                                     "http://127.0.0.1:9/movie/u/p/d.mp4\n"
                                     "#EXTINF:-1 tvg-name=\"Film C\" group-title=\"Films\",Film C\n"
                                     "http://127.0.0.1:9/movie/u/p/c.mp4\n";

// The series "Saga" (id "Saga") as an M3U playlist lists it.
inline QByteArray sagaEntries()
{
    QByteArray entries;
    for (const auto &[season, episodes] : {std::pair{1, 10}, std::pair{2, 8}})
        for (int episode = 1; episode <= episodes; ++episode) {
            const QByteArray name =
                QStringLiteral("Saga S%1E%2").arg(season, 2, 10, QChar(u'0')).arg(episode, 2, 10, QChar(u'0')).toUtf8();
            entries += "#EXTINF:-1 tvg-name=\"" + name + "\" group-title=\"Shows\"," + name
                       + "\nhttp://127.0.0.1:9/series/u/p/" + QByteArray::number(season * 100 + episode) + ".mp4\n";
        }
    return entries;
}

inline const char *const kSeries = R"({"episodes": {
    "1": [{"id": "11", "season": 1, "title": "One", "container_extension": "mkv"},
          {"id": "12", "season": 1, "title": "Two", "container_extension": "mkv"}],
    "2": [{"id": "21", "season": 2, "title": "Three", "container_extension": "mp4"},
          {"id": "22", "season": 2, "title": "Four", "container_extension": "mp4"},
          {"id": "23", "season": 2, "title": "Five", "container_extension": "mp4"}]}})";

// Loads both into a playlist box of their own; false when the machines did not get there.
// The episodes are read as an Xtream series: an M3U account left by another test is replaced.
inline bool load(MyApp &app)
{
    auto &player = app.services().get<PlayerRepository>();
    if (player.account().isM3uPlaylist)
        player.setAccount(ProviderAccount{.serverUrl = QStringLiteral("http://127.0.0.1:9")});
    QCoro::waitFor(app.services().get<StorageRepository>().initDataStroage(QStringLiteral("player-test")));
    StaticHttpServer server;
    server.set(QStringLiteral("/playlist.m3u"), {200, kPlaylist + sagaEntries(), {}});
    app.contentBloc()->loadContents(server.baseUrl() + QStringLiteral("/playlist.m3u"));
    auto series = std::make_shared<ContentModel>();
    series->id = QStringLiteral("77");
    series->title = QStringLiteral("Show");
    app.episodsBloc()->loadEpisods(series, QJsonDocument::fromJson(kSeries).object());
    for (int i = 0; i < 100; ++i) {
        const auto &content = app.contentBloc()->state();
        if (content.movies.size() == 4 && content.series.size() == 1 && app.episodsBloc()->state().episods.size() == 5)
            return true;
        QTest::qWait(20);
    }
    return false;
}

template <class Record> std::shared_ptr<Record> titled(const QList<std::shared_ptr<Record>> &records, const char *title)
{
    for (const auto &record : records)
        if (record->title == QLatin1String(title))
            return record;
    return nullptr;
}

inline ContentModelPtr movie(MyApp &app, const char *title)
{
    return titled(app.contentBloc()->state().movies, title);
}

inline EpisodModelPtr episode(MyApp &app, const char *title)
{
    return titled(app.episodsBloc()->state().episods, title);
}

} // namespace PlayerTestCatalogue
