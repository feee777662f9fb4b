// The libmpv engine and its video item against the stand-in provider's real streams.
#include "playback/playback_watch.h"
#include "playback/stream_media.h"
#include "repositories/m3u_parser.h"
#include "runtime/app_constants.h"
#include "mpv/mpv_library.h"
#include "mpv/mpv_player_engine.h"
#include "mpv/mpv_video_item.h"
#include "mpv/player_graphics.h"
#include "support/lit_share.h"
#include "support/provider_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

// Bounded wait that fails the gtest case when the condition does not come true in time.
#define WAIT_UNTIL(condition, ms) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, ms)) << #condition

namespace {

QString idText(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString::number(value.toInteger());
}

// The volume as mpv itself has it, not as the engine last asked for it.
double mpvVolume(const MpvPlayerEngine &engine)
{
    double volume = -1;
    libmpv().mpv_get_property(engine.handle()->get(), "volume", MPV_FORMAT_DOUBLE, &volume);
    return volume;
}

// A property as mpv itself has it.
QString mpvText(const MpvPlayerEngine &engine, const char *name)
{
    char *text = libmpv().mpv_get_property_string(engine.handle()->get(), name);
    const QString value = text ? QString::fromUtf8(text) : QString();
    libmpv().mpv_free(text);
    return value;
}

// Mean red of a block. The live test picture has its dark time-code box in the top left
// corner and bright red below the caption in the bottom left: an upside-down picture swaps them.
double meanRed(const QImage &image, QRect block)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = block.top(); y <= block.bottom(); ++y)
        for (int x = block.left(); x <= block.right(); ++x)
            sum += qRed(rgb.pixel(x, y));
    return sum / double(block.width() * block.height());
}

// Whether this process made a window yet: the scene graph is chosen before the first one.
bool windowMade = false;

// A window showing one video item made from QML, as a player screen does.
struct VideoWindow {
    QQmlEngine qml;
    QQuickWindow window;
    MpvVideoItem *item = nullptr;

    explicit VideoWindow(PlayerEngine *engine)
    {
        windowMade = true;
        qml.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&qml);
        component.setData("import Norvel\nMpvVideoItem { width: 320; height: 180 }", QUrl());
        item = qobject_cast<MpvVideoItem *>(component.create());
        if (!item) {
            ADD_FAILURE() << qPrintable(component.errorString());
            item = new MpvVideoItem;
        }
        item->setParent(window.contentItem());
        item->setParentItem(window.contentItem());
        window.resize(320, 180);
        item->setEngine(engine);
        window.show();
    }
};

struct MpvPlayer : ::testing::Test {
    static constexpr const char *kReferrer = "http://referrer.test/page?x=1";
    static inline std::unique_ptr<ProviderFixture> provider;
    static inline QString liveUrl, movieUrl, multiTrackUrl;

    static void SetUpTestSuite()
    {
        // The two ways of drawing with OpenGL; one test below switches to the software scene graph.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        provider = std::make_unique<ProviderFixture>(
            QStringList{"--live", "2", "--movies", "3", "--series", "1", "--m3u-referrer", kReferrer});
        if (!provider->start()) {
            provider.reset();
            return;
        }
        const QString base = provider->baseUrl();
        const QJsonArray live = provider->get(ProviderFixture::apiPath("get_live_streams")).json().array();
        liveUrl = base + "/live/demo/demo/" + idText(live.first()["stream_id"]) + ".ts";
        for (const QJsonValue &movie : provider->get(ProviderFixture::apiPath("get_vod_streams")).json().array()) {
            const QString extension = movie["container_extension"].toString();
            const QString url = base + "/movie/demo/demo/" + idText(movie["stream_id"]) + '.' + extension;
            (extension == u"mkv" ? multiTrackUrl : movieUrl) = url;
        }
    }
    static void TearDownTestSuite() { provider.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(provider) << "norvel-provider did not start";
        ASSERT_FALSE(movieUrl.isEmpty() || multiTrackUrl.isEmpty() || liveUrl.isEmpty());
    }
};

TEST_F(MpvPlayer, LiveStreamPlaysWithThePictureAndTheAgentHeader)
{
    const MediaItem live = MediaItem::stream(liveUrl, QStringLiteral("Norvel Test Agent/2.0, with comma"));
    // Both ways of drawing: through OpenGL, and mpv's software picture copied in.
    for (const char *path : {"gl", "sw"}) {
        qputenv("NORVEL_VIDEO_RENDER", path);
        provider->clearRequests();
        MpvPlayerEngine engine(PlayerConfiguration::liveConfiguration());
        ASSERT_TRUE(engine.isValid()) << engine.startError().toStdString();
        VideoWindow view(&engine);
        engine.open(live);
        EXPECT_TRUE(engine.buffering());

        WAIT_UNTIL(engine.playing() && !engine.buffering() && engine.position() > 500ms, 15000);
        EXPECT_EQ(engine.videoWidth(), 320);
        EXPECT_EQ(engine.videoHeight(), 180);
        EXPECT_EQ(engine.medias(), QList<MediaItem>{live});
        WAIT_UNTIL(litShare(view.window.grabWindow()) > 0.3, 5000);
        const QImage picture = view.window.grabWindow().scaled(320, 180);
        EXPECT_GT(meanRed(picture, QRect(2, 172, 30, 6)), meanRed(picture, QRect(2, 2, 30, 20)) + 60) << path;

        bool sawHeader = false;
        for (const QJsonValue &request : provider->requests()) {
            if (liveUrl.endsWith(request["path"].toString()))
                sawHeader |= request["headers"].toArray().contains(
                    QJsonArray{"http-user-agent", "Norvel Test Agent/2.0, with comma"});
        }
        EXPECT_TRUE(sawHeader) << path;
    }
    qunsetenv("NORVEL_VIDEO_RENDER");
}

// Qt Quick's software renderer, as the app draws without a GPU: the video item shows mpv's
// software picture the right way up. The scene graph is chosen once a process, before its
// first window (ctest runs each test in a process of its own).
TEST_F(MpvPlayer, LiveStreamShowsItsPictureWithTheSoftwareSceneGraph)
{
    if (windowMade)
        GTEST_SKIP() << "a window was made before in this process: run this test on its own";
    qputenv("NORVEL_GRAPHICS", "software");
    setUpPlayerGraphics();
    qunsetenv("NORVEL_GRAPHICS");
    MpvPlayerEngine engine(PlayerConfiguration::liveConfiguration());
    ASSERT_TRUE(engine.isValid()) << engine.startError().toStdString();
    VideoWindow view(&engine);
    engine.open(MediaItem::stream(liveUrl, AppConstants::USER_AGENT_DEFAULT));
    WAIT_UNTIL(engine.playing() && !engine.buffering() && engine.position() > 500ms, 15000);
    ASSERT_EQ(view.window.rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    WAIT_UNTIL(litShare(view.window.grabWindow()) > 0.3, 5000);
    const QImage picture = view.window.grabWindow().scaled(320, 180);
    EXPECT_GT(meanRed(picture, QRect(2, 172, 30, 6)), meanRed(picture, QRect(2, 2, 30, 20)) + 60);

    // A second item on the same engine waits; it shows the picture once the first is gone.
    auto second = std::make_unique<VideoWindow>(&engine);
    delete view.item;
    view.item = nullptr;
    WAIT_UNTIL(litShare(second->window.grabWindow()) > 0.3, 5000);
}

// The provider's playlist asks for a referrer on its movie entries: the stream request
// carries it next to the agent, which is its User-Agent too.
TEST_F(MpvPlayer, AnM3uEntrysHeadersReachItsStreamRequest)
{
    const CatalogueLists catalogue = M3uParser::parse(provider->get(QStringLiteral("/playlist.m3u")).body);
    ASSERT_FALSE(catalogue.movies.isEmpty());
    const ContentModelPtr &movie = catalogue.movies.first();
    const QString agent = QStringLiteral("Norvel Test Agent/3.0");
    provider->clearRequests();
    MpvPlayerEngine engine(PlayerConfiguration{32 * 1024 * 1024, false, true});
    ASSERT_TRUE(engine.isValid()) << engine.startError().toStdString();
    engine.open(StreamMedia::of(movie->m3uUrl.toString(), movie->streamHeaders, agent));
    // The stream request that carried both; the engine may be playing before the log has it.
    const auto carried = [&] {
        for (const QJsonValue &request : provider->requests()) {
            const QJsonArray headers = request["headers"].toArray();
            if (movie->m3uUrl.toString().endsWith(request["path"].toString())
                && headers.contains(QJsonArray{"http-user-agent", agent})
                && headers.contains(QJsonArray{"User-Agent", agent})
                && headers.contains(QJsonArray{"Referer", QString::fromUtf8(kReferrer)}))
                return true;
        }
        return false;
    };
    WAIT_UNTIL(carried(), 15000);
}

// Headers in the address's own "|" part, as provider playlists write them: the stream is
// requested at the address before the "|", with the agent, referrer and origin named after
// it, and a header whose value would break the request line reaches nobody.
TEST_F(MpvPlayer, APipeHeaderEntrysHeadersReachItsStreamRequest)
{
    const QByteArray playlist = "#EXTM3U\n#EXTINF:-1,Piped Film\n" + movieUrl.toUtf8()
                                + "|User-Agent=Pipe%20Agent%2F1.0&Referer=http%3A%2F%2Fpipe.test%2F"
                                  "&Origin=http://origin.test&X-Evil=a%0D%0AX-Injected:%20yes\n";
    const CatalogueLists catalogue = M3uParser::parse(playlist);
    ASSERT_EQ(catalogue.movies.size(), 1);
    const ContentModelPtr &movie = catalogue.movies.first();
    ASSERT_EQ(movie->m3uUrl.toString(), movieUrl);
    provider->clearRequests();
    MpvPlayerEngine engine(PlayerConfiguration{32 * 1024 * 1024, false, true});
    ASSERT_TRUE(engine.isValid()) << engine.startError().toStdString();
    engine.open(StreamMedia::of(movie->m3uUrl.toString(), movie->streamHeaders, QStringLiteral("Playlist Agent")));
    const QString path = QUrl(movieUrl).path();
    const auto carried = [&] {
        for (const QJsonValue &request : provider->requests()) {
            const QJsonArray headers = request["headers"].toArray();
            if (request["path"].toString() == path && headers.contains(QJsonArray{"http-user-agent", "Pipe Agent/1.0"})
                && headers.contains(QJsonArray{"User-Agent", "Pipe Agent/1.0"})
                && headers.contains(QJsonArray{"Referer", "http://pipe.test/"})
                && headers.contains(QJsonArray{"Origin", "http://origin.test"}))
                return true;
        }
        return false;
    };
    WAIT_UNTIL(carried(), 15000);
    for (const QJsonValue &request : provider->requests()) {
        EXPECT_FALSE(request["target"].toString().contains(u'|')) << request["target"].toString().toStdString();
        EXPECT_FALSE(request["head"].toString().contains(u"X-Injected")) << request["head"].toString().toStdString();
        EXPECT_FALSE(request["head"].toString().contains(u"X-Evil")) << request["head"].toString().toStdString();
    }
}

// Hardware decoding as the configuration says: mpv's safe automatic choice where a card
// may decode, or none. A stream the card cannot take, or a machine without one (as here),
// plays decoded on the CPU, also with a hardware decoder forced on mpv that cannot start;
// the engine and the state report say which decoder plays. The decoder interops loaded
// with an OpenGL render context follow: none without hardware decoding, CUDA's only where
// NVIDIA's driver is.
TEST_F(MpvPlayer, HardwareDecodingFollowsTheConfigurationAndFallsBackToTheCpu)
{
    const bool nvidia = QFile::exists(QStringLiteral("/proc/driver/nvidia/version"));
    const bool card =
        nvidia || !QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
    const struct {
        bool hardware;
        const char *forced; // set on mpv after the engine's own set-up
        QString hwdec;
        QString interop;
    } cases[] = {
        {true, nullptr, card ? "auto-safe" : "no",
         !card    ? "no"
         : nvidia ? "auto"
                  : "vaapi"},
        {false, nullptr, "no", "no"},
        {true, "vaapi", "vaapi",
         !card    ? "no"
         : nvidia ? "auto"
                  : "vaapi"},
    };
    for (const auto &c : cases) {
        PlayerConfiguration configuration = PlayerConfiguration::defaultConfiguration();
        configuration.hardwareDecoding = c.hardware;
        MpvPlayerEngine engine(configuration);
        ASSERT_TRUE(engine.isValid()) << engine.startError().toStdString();
        if (c.forced)
            libmpv().mpv_set_option_string(engine.handle()->get(), "hwdec", c.forced);
        EXPECT_EQ(mpvText(engine, "hwdec"), c.hwdec);
        EXPECT_EQ(mpvText(engine, "gpu-hwdec-interop"), c.interop);
        VideoWindow view(&engine);
        PlaybackWatch watch(engine);
        engine.open(MediaItem::stream(movieUrl, AppConstants::USER_AGENT_DEFAULT));
        EXPECT_EQ(engine.hardwareDecoder(), QString()) << "nothing decodes yet";
        WAIT_UNTIL(engine.playing() && engine.position() > 300ms, 15000);
        WAIT_UNTIL(!engine.hardwareDecoder().isEmpty(), 5000);
        if (!c.hardware || !card)
            EXPECT_EQ(engine.hardwareDecoder(), QStringLiteral("no")) << c.hwdec.toStdString();
        EXPECT_EQ(engine.hardwareDecoder(), mpvText(engine, "hwdec-current"));
        EXPECT_EQ(watch.report().value("decoder").toString(), engine.hardwareDecoder());
    }
}

TEST_F(MpvPlayer, MovieHasItsDurationSeeksAndEnds)
{
    MpvPlayerEngine engine(PlayerConfiguration::defaultConfiguration());
    VideoWindow view(&engine);
    QSignalSpy completed(&engine, &PlayerEngine::completedChanged);
    engine.open(MediaItem::stream(movieUrl, AppConstants::USER_AGENT_DEFAULT));
    WAIT_UNTIL(engine.playing() && !engine.buffering(), 15000);
    WAIT_UNTIL(engine.duration() > 19s && engine.duration() < 21s, 5000);

    engine.seek(12s);
    WAIT_UNTIL(engine.position() >= 12s && engine.position() < 16s && !engine.buffering(), 10000);
    engine.seek(engine.duration());
    WAIT_UNTIL(engine.completed(), 10000);
    EXPECT_FALSE(engine.playing());
    EXPECT_EQ(completed.last().first().toBool(), true);

    engine.setVolume(250);
    EXPECT_EQ(engine.volume(), 200.0);
    WAIT_UNTIL(mpvVolume(engine) == 200.0, 5000);
    engine.setVolume(-5);
    WAIT_UNTIL(mpvVolume(engine) == 0.0 && engine.volume() == 0.0, 5000);
}

TEST_F(MpvPlayer, TracksAreListedAndSelectable)
{
    MpvPlayerEngine engine(PlayerConfiguration::defaultConfiguration());
    VideoWindow view(&engine);
    engine.open(MediaItem::stream(multiTrackUrl, AppConstants::USER_AGENT_DEFAULT));
    WAIT_UNTIL(engine.audioTracks().size() == 4 && engine.subtitleTracks().size() == 3, 15000);
    const MediaTrack english{QStringLiteral("1"), QStringLiteral("English"), QStringLiteral("eng")};
    const MediaTrack german{QStringLiteral("2"), QStringLiteral("Deutsch"), QStringLiteral("deu")};
    EXPECT_EQ(engine.audioTracks(), (QList<MediaTrack>{MediaTrack::autoTrack(), MediaTrack::no(), english, german}));
    EXPECT_EQ(engine.subtitleTracks(), (QList<MediaTrack>{MediaTrack::autoTrack(), MediaTrack::no(), english}));
    EXPECT_EQ(engine.audioTrack(), MediaTrack::autoTrack());

    engine.setAudioTrack(german);
    engine.setSubtitleTrack(english);
    WAIT_UNTIL(engine.audioTrack() == german && engine.subtitleTrack() == english, 5000);
    engine.setSubtitleTrack(MediaTrack::no());
    WAIT_UNTIL(engine.subtitleTrack() == MediaTrack::no(), 5000);
    EXPECT_TRUE(engine.playing());
    // The subtitle look from the preferences, in mpv's terms.
    engine.setSubtitleStyle(28, 0xFFFF0000, 0xDD000000, false);
    WAIT_UNTIL(mpvText(engine, "sub-visibility") == u"no", 5000);
    EXPECT_EQ(mpvText(engine, "sub-color"), u"#FFFF0000");
    EXPECT_EQ(mpvText(engine, "sub-back-color"), u"#DD000000");
    EXPECT_EQ(mpvText(engine, "sub-font-size").toDouble(), 28);

    // Back to the engine's own choice, which is a track and not silence.
    engine.setAudioTrack(MediaTrack::autoTrack());
    WAIT_UNTIL(mpvText(engine, "aid") == u"1", 5000);

    // The next media starts with the engine's choices, not the ones made for this one.
    engine.setAudioTrack(german);
    WAIT_UNTIL(mpvText(engine, "aid") == u"2", 5000);
    engine.open(MediaItem::stream(multiTrackUrl, AppConstants::USER_AGENT_DEFAULT));
    engine.setSubtitleTrack(MediaTrack::autoTrack()); // as channel players do after each open
    WAIT_UNTIL(engine.playing() && !engine.buffering() && engine.position() > 200ms, 15000);
    EXPECT_EQ(mpvText(engine, "aid"), u"1");
    EXPECT_EQ(mpvText(engine, "vid"), u"1");
    EXPECT_EQ(engine.audioTrack(), MediaTrack::autoTrack());
}

TEST_F(MpvPlayer, DeadUrlFailsSoon)
{
    quint16 closedPort = 0;
    {
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        closedPort = server.serverPort();
    }
    for (const PlayerConfiguration &configuration :
         {PlayerConfiguration::liveConfiguration(), PlayerConfiguration::defaultConfiguration()}) {
        MpvPlayerEngine engine(configuration);
        VideoWindow view(&engine);
        QSignalSpy errors(&engine, &PlayerEngine::errorOccurred);
        engine.open(MediaItem::stream(QStringLiteral("http://127.0.0.1:%1/live/demo/demo/1.ts").arg(closedPort),
                                      AppConstants::USER_AGENT_DEFAULT));
        ASSERT_TRUE(errors.wait(15000)) << "live: " << configuration.live;
        EXPECT_TRUE(errors.first().first().toString().contains(QString::number(closedPort)));
        EXPECT_FALSE(engine.playing());
        EXPECT_FALSE(engine.buffering());
    }
}

TEST_F(MpvPlayer, DisposingWhilePlayingIsClean)
{
    // The engine goes first while its picture is on screen, then the other way round.
    for (const bool engineFirst : {true, false}) {
        auto engine = std::make_unique<MpvPlayerEngine>(PlayerConfiguration::liveConfiguration());
        auto view = std::make_unique<VideoWindow>(engine.get());
        engine->open(MediaItem::stream(liveUrl, AppConstants::USER_AGENT_DEFAULT));
        WAIT_UNTIL(engine->playing() && engine->position() > 200ms, 15000);
        if (engineFirst) {
            engine.reset();
            QTest::qWait(200); // frames drawn without an engine
            view.reset();
        } else {
            view.reset();
            QTest::qWait(50);
            engine->dispose();
            EXPECT_FALSE(engine->playing());
            engine.reset();
        }
    }
}

TEST_F(MpvPlayer, ASecondItemTakesOverThePicture)
{
    // The preview and the full-screen view of a channel share one engine.
    MpvPlayerEngine engine(PlayerConfiguration::liveConfiguration());
    auto preview = std::make_unique<VideoWindow>(&engine);
    engine.open(MediaItem::stream(liveUrl, AppConstants::USER_AGENT_DEFAULT));
    WAIT_UNTIL(engine.playing() && !engine.buffering(), 15000);
    VideoWindow fullScreen(&engine);
    preview.reset();
    WAIT_UNTIL(litShare(fullScreen.window.grabWindow()) > 0.3, 10000);
    EXPECT_TRUE(engine.playing());
}

} // namespace

// The live open: a channel with two audio tracks still lists both, and the channel's HLS
// form plays with its sound.
TEST(MpvLiveOpen, FindsEveryAudioTrackAndPlaysHlsWithSound)
{
    ProviderFixture twoAudio({"--live", "1", "--live-two-audio"});
    ASSERT_TRUE(twoAudio.start()) << "norvel-provider did not start";
    const QJsonArray live = twoAudio.get(ProviderFixture::apiPath("get_live_streams")).json().array();
    ASSERT_FALSE(live.isEmpty());
    const QString stream = twoAudio.baseUrl() + "/live/demo/demo/" + idText(live.first()["stream_id"]);

    MpvPlayerEngine engine(PlayerConfiguration{64 * 1024 * 1024, true, true});
    ASSERT_TRUE(engine.isValid()) << engine.startError().toStdString();
    engine.open(MediaItem::stream(stream + ".ts", AppConstants::USER_AGENT_DEFAULT));
    WAIT_UNTIL(engine.playing() && engine.audioTracks().size() == 4, 15000);
    QStringList languages;
    for (const MediaTrack &track : engine.audioTracks().mid(2))
        languages.append(track.language.value_or(QString()));
    EXPECT_EQ(languages, (QStringList{"eng", "deu"}));

    engine.open(MediaItem::stream(stream + ".m3u8", AppConstants::USER_AGENT_DEFAULT));
    WAIT_UNTIL(engine.playing() && !engine.buffering() && engine.position() > 500ms, 15000);
    EXPECT_FALSE(mpvText(engine, "audio-codec-name").isEmpty()) << "no audio decoded";
    EXPECT_GT(mpvText(engine, "audio-params/samplerate").toInt(), 0);
}
