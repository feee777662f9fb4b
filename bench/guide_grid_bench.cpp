// The guide grid's data side on a big guide: an XMLTV file imported into a playlist's
// guide store as the app does it (time, file size), then the grid's questions through the
// rows source, each timed from the question to its answer on the UI thread: a window of
// 20 rows x 3 hours at random places, a day's jump from there, and a programme search
// typed a letter at a time. A plain main, not a test.
//
//   guide_grid_bench XMLTV_FILE [PLAYLIST_CHANNELS]     (default 50,000 playlist channels)
//
// The playlist has the guide's channels (every fifth with a week's archive) and, up to
// PLAYLIST_CHANNELS, channels the guide does not know, as big playlists do.
#include "guide/guide_download.h"
#include "guide/playlist_guide_rows.h"
#include "storage/storage_repository.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

struct Figures {
    QList<double> ms;

    double at(double share) const
    {
        QList<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted.isEmpty() ? 0.0
                                : sorted[std::min<qsizetype>(sorted.size() - 1, qsizetype(share * sorted.size()))];
    }
    void print(const char *what) const
    {
        std::printf("%-34s %6lld  p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms\n", what, qlonglong(ms.size()), at(0.5),
                    at(0.99), at(1.0));
    }
};

// Asks, and waits for the answer with that ticket; the time from asking to the answer.
template <typename Ask> double timed(GuideRowsSource &source, Ask ask)
{
    quint64 wanted = 0;
    bool answered = false;
    const auto done = [&](quint64 ticket) { answered = answered || ticket == wanted; };
    const auto a =
        QObject::connect(&source, &GuideRowsSource::rowsReady, [&](quint64 t, const QList<GuideRow> &) { done(t); });
    const auto b = QObject::connect(&source, &GuideRowsSource::searchReady,
                                    [&](quint64 t, const QList<GuideSearchHit> &) { done(t); });
    QElapsedTimer clock;
    clock.start();
    wanted = ask();
    while (!answered)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    QObject::disconnect(a);
    QObject::disconnect(b);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: guide_grid_bench XMLTV_FILE [PLAYLIST_CHANNELS]\n");
        return 2;
    }
    const int playlistSize = args.size() > 2 ? args[2].toInt() : 50000;
    QTemporaryDir dir;
    StorageRepository storage(dir.path());
    QCoro::waitFor(storage.initCoreStorage());
    QCoro::waitFor(storage.initDataStroage(QStringLiteral("bench")));
    const QString path = storage.playlistFile(QStringLiteral("guide.sqlite"));

    QElapsedTimer clock;
    clock.start();
    GuideDownload download({args[1]}, path, QStringLiteral("bench"));
    download.start();
    download.wait();
    const GuideImport::Result result = download.result();
    const double importSeconds = double(clock.elapsed()) / 1000.0;
    if (!result.complete) {
        std::fprintf(stderr, "import failed: %s\n", qPrintable(result.error));
        return 1;
    }
    QString error;
    auto store = GuideStore::open(path, &error);
    const auto [middleChannel, middle] = store->middleProgramme();
    const QList<GuideChannelName> guideChannels = store->channelNames(QString(), std::numeric_limits<int>::max());
    QStringList titles;
    for (const GuideProgramme &p : store->programmes(middleChannel, middle, middle + 86400))
        titles.append(p.title);
    store.reset();
    const qint64 fileBytes = QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
    std::printf("import %lld programmes, %lld guide channels, %.1f MB of XMLTV: %.2f s; guide file %.1f MB\n",
                qlonglong(result.programmes), qlonglong(guideChannels.size()), double(result.bytes) / 1e6,
                importSeconds, double(fileBytes) / 1e6);

    QList<ChannelModelPtr> channels;
    for (qsizetype i = 0; i < std::max<qsizetype>(playlistSize, guideChannels.size()); ++i) {
        auto channel = std::make_shared<ChannelModel>();
        channel->id = QString::number(i + 1);
        if (i < guideChannels.size()) {
            channel->epgId = guideChannels[i].id;
            channel->title = guideChannels[i].name;
            channel->tvArchive = i % 5 == 0;
            channel->panelArchiveDays = channel->tvArchive ? 7 : 0;
        } else {
            channel->title = QStringLiteral("Channel without a guide %1").arg(i);
        }
        channels.append(channel);
    }
    // The playlist's order is not the guide's: the rows on screen are spread over it.
    std::shuffle(channels.begin(), channels.end(), *QRandomGenerator::global());
    PlaylistGuideRows source(storage);
    source.setClock([now = middle] { return now; });
    source.setChannels(channels);

    QRandomGenerator random(7);
    const auto rowsAt = [&](qsizetype first) {
        QStringList ids;
        for (qsizetype i = first; i < first + 20; ++i)
            ids.append(channels[i % channels.size()]->id);
        return ids;
    };
    Figures window, day, firstWindow;
    firstWindow.ms.append(timed(source, [&] { return source.requestRows(rowsAt(0), middle, middle + 3 * 3600); }));
    for (int i = 0; i < 300; ++i) {
        const QStringList ids = rowsAt(random.bounded(channels.size()));
        const qint64 from = middle - 2 * 86400 + random.bounded(3 * 48) * 1800;
        window.ms.append(timed(source, [&] { return source.requestRows(ids, from, from + 3 * 3600); }));
        day.ms.append(timed(source, [&] { return source.requestRows(ids, from + 86400, from + 86400 + 3 * 3600); }));
    }
    firstWindow.print("first window (matches made)");
    window.print("window 20 rows x 3 h");
    day.print("a day's jump, same rows");

    Figures typing, firstSearch;
    qlonglong found = 0;
    titles.removeIf([](const QString &t) { return t.size() < 4; });
    for (qsizetype t = 0; t < std::min<qsizetype>(titles.size(), 8); ++t) {
        const QString title = titles[t];
        for (qsizetype n = 1; n <= title.size(); ++n) {
            const QString typed = title.left(n);
            Figures &into = typing.ms.isEmpty() && firstSearch.ms.isEmpty() ? firstSearch : typing;
            QList<GuideSearchHit> hits;
            const auto keep = QObject::connect(&source, &GuideRowsSource::searchReady,
                                               [&](quint64, const QList<GuideSearchHit> &h) { hits = h; });
            into.ms.append(timed(source, [&] { return source.search(typed, middle, true, 50); }));
            QObject::disconnect(keep);
            found += hits.size();
        }
    }
    firstSearch.print("first keystroke (all matches made)");
    typing.print("search, a keystroke (limit 50)");
    std::printf("search hits per keystroke, mean %.1f\n", double(found) / double(typing.ms.size() + 1));
    return 0;
}
