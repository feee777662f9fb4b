#include "account_command.h"

#include "runtime/http_override.h"
#include "blocs/content_bloc.h"
#include "blocs/notification_bloc.h"
#include "blocs/playlist_bloc.h"
#include "blocs/theme_bloc.h"
#include "blocs/user_bloc.h"
#include "repositories/content_repository.h"
#include "repositories/data_encode_repository.h"
#include "repositories/player_repository.h"
#include "repositories/playlist_repository.h"
#include "repositories/util_repository.h"
#include "session/playlist_session.h"
#include "storage/storage_repository.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

const QString kHelp =
    QStringLiteral("  account URL [--data DIR] [--json]\n"
                   "                               select a playlist URL as the app does (Xtream login, else\n"
                   "                               M3U) and load its catalogue through the content state;\n"
                   "                               prints Xtream or M3U, the expiry, the provider clock\n"
                   "                               offset, the six list sizes, the final status and the time\n"
                   "                               of each step. The store lives in a temporary folder unless\n"
                   "                               --data DIR is given (then a second run reads the cache).\n"
                   "                               Exit code 1 when nothing was loaded\n");

// The id the playlist gets in the store; one box per inspected account.
const QString kPlaylistId = QStringLiteral("inspect-account");
constexpr int kLoadLimitMs = 10 * 60 * 1000;

QString statusName(ContentProcessStatus status)
{
    static const char *const names[] = {
        "INIT",
        "LOADING",
        "LOADED",
        "FAILED",
        "SEARCH",
        "SEARCHED",
        "LIKE",
        "LIKED",
        "WATCH",
        "WATCHED",
        "CLEAR",
        "CLEARED",
        "SELECTED_CATEGORY",
        "SELECTED_CONTENT",
        "UPDATE_PROGRAMS",
        "UPDATED_PROGRAMS",
        "SELECT_PROGRAM",
        "SELECTED_PROGRAM",
    };
    return QString::fromLatin1(names[int(status)]);
}

struct AccountReport {
    bool isXtream = false;
    QString expireAt;
    qint64 timeOffset = 0;
    QString status;
    QList<QPair<QString, qsizetype>> sizes;
    QList<Step> steps;
};

// Waits, with the event loop running, until the load has left LOADING (or the limit passes).
bool waitForLoad(ContentBloc &contents)
{
    QEventLoop loop;
    const int listener = contents.listen([&loop](const ContentState &state) {
        if (state.status != ContentProcessStatus::LOADING)
            loop.quit();
    });
    QTimer::singleShot(kLoadLimitMs, &loop, &QEventLoop::quit);
    if (contents.state().status == ContentProcessStatus::LOADING)
        loop.exec();
    contents.unlisten(listener);
    return contents.state().status != ContentProcessStatus::LOADING;
}

AccountReport inspectAccount(const QString &url, const QString &dataDir)
{
    AccountReport report;
    QElapsedTimer clock;
    clock.start();
    auto step = [&](const QString &name, const QString &size = QString()) {
        report.steps << Step{name, size, double(clock.nsecsElapsed()) / 1e6};
        clock.restart();
    };

    StorageRepository storage(dataDir);
    QCoro::waitFor(storage.initCoreStorage());
    UtilRepository util(storage);
    DataEncodeRepository dataEncode;
    PlayerRepository player(storage);
    ContentRepository content(MyHttpOverrides::createHttpClient(ContentRepository::kTimeout), storage);
    PlaylistRepository playlists(MyHttpOverrides::createHttpClient(PlaylistRepository::kTimeout), storage, dataEncode);
    const auto playListBloc = std::make_shared<PlayListBloc>();
    const auto userBloc = std::make_shared<UserBloc>();
    const auto contentBloc = std::make_shared<ContentBloc>(player, storage, content);
    PlaylistSession session({playlists, storage, util, content, player},
                            {playListBloc, userBloc, contentBloc, std::make_shared<NotificationBloc>(util),
                             std::make_shared<ThemeBloc>(storage)},
                            {});
    playListBloc->updatePlayLists({std::make_shared<PlayListModel>(PlayListModel{kPlaylistId, kPlaylistId, url})});
    step(QStringLiteral("open store"));

    // select returns once the login is done and the load is handed to the content state.
    QCoro::waitFor(session.select(kPlaylistId, false));
    report.isXtream = !session.account().isM3uPlaylist;
    step(report.isXtream ? QStringLiteral("select + Xtream login") : QStringLiteral("select (login failed: M3U)"));

    const bool ended = waitForLoad(*contentBloc);
    const ContentState &state = contentBloc->state();
    const qsizetype total = state.movies.size() + state.series.size() + state.channels.size();
    step(ended ? QStringLiteral("catalogue load") : QStringLiteral("catalogue load (gave up)"), QString::number(total));

    // The user state takes 50 ms to settle after the login.
    QDeadlineTimer settle(200);
    while (report.isXtream && userBloc->state().status != UserProcessStatus::EXPIRE_UPDATED && !settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    report.expireAt = userBloc->state().expireAt;
    report.timeOffset = session.account().timeOffset;
    report.status = statusName(state.status);
    report.sizes = {
        {QStringLiteral("movie_categories"), state.movieCategories.size()},
        {QStringLiteral("series_categories"), state.seriesCategories.size()},
        {QStringLiteral("channel_categories"), state.channelCategories.size()},
        {QStringLiteral("movies"), state.movies.size()},
        {QStringLiteral("series"), state.series.size()},
        {QStringLiteral("channels"), state.channels.size()},
    };
    storage.flush();
    return report;
}

QString textReport(const AccountReport &report)
{
    QString text;
    text += QStringLiteral("read as: %1\n").arg(report.isXtream ? u"Xtream" : u"M3U");
    if (report.isXtream) {
        text +=
            QStringLiteral("expires: %1 (provider value \"%2\")\n").arg(expiryText(report.expireAt), report.expireAt);
        text += QStringLiteral("provider time offset: %1 s\n").arg(report.timeOffset);
    }
    for (const auto &[name, size] : report.sizes)
        text += QStringLiteral("%1: %2\n").arg(name, -20).arg(size);
    text += QStringLiteral("status: %1\n").arg(report.status);
    return text + stepSummary(report.steps) + peakMemoryLine();
}

QByteArray jsonReport(const AccountReport &report)
{
    QJsonObject sizes;
    for (const auto &[name, size] : report.sizes)
        sizes.insert(name, qint64(size));
    QJsonArray steps;
    for (const Step &step : report.steps)
        steps.append(QJsonObject{{QStringLiteral("name"), step.name}, {QStringLiteral("ms"), step.ms}});
    QJsonObject object{
        {QStringLiteral("type"), report.isXtream ? QStringLiteral("xtream") : QStringLiteral("m3u")},
        {QStringLiteral("sizes"), sizes},
        {QStringLiteral("status"), report.status},
        {QStringLiteral("steps"), steps},
    };
    if (report.isXtream) {
        object.insert(QStringLiteral("expire_at"), report.expireAt);
        object.insert(QStringLiteral("expiry"), expiryText(report.expireAt));
        object.insert(QStringLiteral("time_offset"), report.timeOffset);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

int run(const QStringList &args)
{
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h")) {
        printOut(QStringLiteral("Usage:\n") + kHelp);
        return 0;
    }
    QStringList rest = args;
    const bool json = rest.removeAll(QStringLiteral("--json")) > 0;
    QString dataDir;
    if (const qsizetype at = rest.indexOf(QStringLiteral("--data")); at >= 0) {
        if (at + 1 >= rest.size())
            return usageError(QStringLiteral("--data needs a folder"));
        dataDir = rest.takeAt(at + 1);
        rest.removeAt(at);
    }
    if (rest.size() != 1 || !(rest[0].startsWith(u"http://") || rest[0].startsWith(u"https://")))
        return usageError(QStringLiteral("account takes one playlist URL (http or https)"));

    QTemporaryDir temporary;
    if (dataDir.isEmpty()) {
        if (!temporary.isValid()) {
            std::fprintf(stderr, "norvel-inspect: no temporary folder: %s\n", qPrintable(temporary.errorString()));
            return 1;
        }
        dataDir = temporary.path();
    }

    const AccountReport report = inspectAccount(rest[0], dataDir);
    if (json) {
        const QByteArray text = jsonReport(report);
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    } else {
        printOut(textReport(report));
    }
    // LOADED with nothing in it is how the app sees a playlist it cannot read.
    qsizetype items = 0;
    for (const auto &entry : report.sizes)
        items += entry.second;
    if (report.status != u"LOADED" || items == 0) {
        std::fprintf(stderr, "norvel-inspect: nothing loaded from this playlist (address, credentials or format?)\n");
        return 1;
    }
    return 0;
}

} // namespace

InspectCommand accountCommand()
{
    return {QStringLiteral("account"), kHelp, &run};
}
