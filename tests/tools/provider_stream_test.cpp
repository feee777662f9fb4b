// The stand-in provider's streams: files with ranges, endless live, catch-up,
// and the request record.

#include "support/provider_fixture.h"
#include "guide/xmltv_reader.h"
#include "tools/provider_raw_client.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString idText(const QJsonValue &value)
{
    // A missing id is neither string nor number: toInteger() then gives 0, and the address built
    // from it asks for id 0.
    return value.isString() ? value.toString() : QString::number(value.toInteger());
}

// A macro and not a function, because ASSERT_TRUE returns only from the function it stands in:
// here that is the test itself, which must not go on without a server. The do/while makes it one
// statement that takes a semicolon.
#define START_PROVIDER(provider)                                                                                       \
    do {                                                                                                               \
        QString startError;                                                                                            \
        ASSERT_TRUE((provider).start(&startError)) << startError.toStdString();                                        \
    } while (0)

// First channel with (or without) an archive.
QJsonObject channelWithArchive(ProviderFixture &provider, bool archive)
{
    // array() returns by value, so the loop keeps the list alive although the reply and the
    // document it came from are temporaries.
    for (const QJsonValue &channel : provider.get(ProviderFixture::apiPath("get_live_streams")).json().array()) {
        // toInt() gives 0 for a missing or non-numeric value, so such a channel counts as one
        // without an archive.
        if ((channel["tv_archive"].toInt() == 1) == archive)
            return channel.toObject();
    }
    // With no match the caller gets an empty object, and its stream_id becomes "0" in idText().
    return {};
}

// Video timestamps (90 kHz) of the PES packets in a transport stream.
QList<qint64> videoTimestamps(const QByteArray &ts)
{
    QList<qint64> out;
    const auto *p = reinterpret_cast<const unsigned char *>(ts.constData());
    // Steps over whole 188-byte packets only; a cut-off packet at the end is left out, so no read
    // passes the end of the data.
    for (qsizetype at = 0; at + 188 <= ts.size(); at += 188, p += 188) {
        const bool unitStart = p[1] & 0x40;
        // Bit 1 says the packet has a payload, bit 2 that an adaptation field comes before it; 3
        // means both.
        const int control = (p[3] >> 4) & 3;
        // The adaptation field is one length byte at p[4] plus that many bytes, after the 4-byte
        // header: with p[4] = 7 the payload starts at 5 + 7 = 12.
        const int payload = (control & 2) ? 5 + p[4] : 4;
        // Only a packet that begins a PES packet can carry its timestamp. The 14 bytes are the 9
        // fixed header bytes and the 5 of the timestamp; the bound also rejects a p[4] that points
        // beyond the packet.
        if (!unitStart || !(control & 1) || payload + 14 > 188)
            continue;
        const unsigned char *pes = p + payload;
        // Needs the start code 00 00 01, a video stream id (E0 to EF) and the flag that a
        // presentation timestamp is there; sound packets drop out here.
        if (pes[0] != 0 || pes[1] != 0 || pes[2] != 1 || (pes[3] & 0xF0) != 0xE0 || !(pes[7] & 0x80))
            continue;
        const unsigned char *t = pes + 9;
        // The 33 bits lie in pieces of 3, 8, 7, 8 and 7 with marker bits between, which the shifts
        // drop. The bytes 21 00 05 BF 21 give 2 << 15 = 65536, 191 << 7 = 24448 and 16, together
        // 90000, which is one second.
        out << ((qint64((t[0] >> 1) & 7) << 30) | (qint64(t[1]) << 22) | (qint64(t[2] >> 1) << 15) | (qint64(t[3]) << 7)
                | (t[4] >> 1));
    }
    return out;
}

// Looks for the sync byte 0x47 at each multiple of 188. A shorter last packet is judged by its
// first byte too, so callers cut the data or check its size where whole packets matter.
bool packetsInSync(const QByteArray &ts)
{
    for (qsizetype at = 0; at < ts.size(); at += 188) {
        if (uchar(ts[at]) != 0x47)
            return false;
    }
    // Empty data has no wrong packet but is no stream either, so it fails.
    return !ts.isEmpty();
}

// The whole file is fetched once and serves as the reference: each range must equal the same slice
// of it.
TEST(ProviderStream, MovieRangesReturnTheAskedBytes)
{
    ProviderFixture provider({"--movies", "3"});
    START_PROVIDER(provider);
    const QJsonObject movie =
        provider.get(ProviderFixture::apiPath("get_vod_streams")).json().array().first().toObject();
    const QString path =
        "/movie/demo/demo/" + idText(movie["stream_id"]) + '.' + movie["container_extension"].toString();
    const auto whole = provider.get(path);
    ASSERT_EQ(whole.status, 200);
    EXPECT_EQ(whole.header("Accept-Ranges"), "bytes");
    EXPECT_EQ(whole.header("Content-Length").toLongLong(), whole.body.size());
    const qint64 size = whole.body.size();
    // The ranges below reach past byte 9000, so a shorter file would make their expected lengths
    // wrong.
    ASSERT_GT(size, 10000);

    struct Case {
        QByteArray range;
        qint64 from;
        qint64 length;
    };
    // Both ends of a range count, so 1000-1999 is 1000 bytes. "-500" means the last 500 bytes, and
    // "9000-" runs to the end: in a file of 12000 bytes that is 3000.
    const Case cases[] = {
        {"bytes=1000-1999", 1000, 1000}, {"bytes=-500", size - 500, 500}, {"bytes=9000-", 9000, size - 9000}};
    for (const Case &c : cases) {
        const auto part = provider.get(path, {{"Range", c.range}});
        EXPECT_EQ(part.status, 206) << c.range.constData();
        // The header names the last byte, not the one after it: 1000 + 1000 - 1 = 1999.
        EXPECT_EQ(part.header("Content-Range"),
                  QStringLiteral("bytes %1-%2/%3").arg(c.from).arg(c.from + c.length - 1).arg(size).toLatin1());
        EXPECT_EQ(part.body, whole.body.mid(c.from, c.length)) << c.range.constData();
    }
    // Offsets run from 0 to size - 1, so a range starting at size is the first that holds nothing.
    EXPECT_EQ(provider.get(path, {{"Range", "bytes=" + QByteArray::number(size) + "-"}}).status, 416);
}

TEST(ProviderStream, MovieSecondsSetHowLongMoviesPlay)
{
    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    ASSERT_FALSE(ffprobe.isEmpty()) << "ffprobe (Debian package ffmpeg) is missing";
    ProviderFixture provider({"--movies", "1", "--movie-seconds", "90"});
    START_PROVIDER(provider);
    const QJsonObject movie =
        provider.get(ProviderFixture::apiPath("get_vod_streams")).json().array().first().toObject();
    const QString id = idText(movie["stream_id"]);
    EXPECT_EQ(
        provider.get(ProviderFixture::apiPath("get_vod_info&vod_id=" + id)).json()["info"]["duration_secs"].toInt(),
        90);
    const QString path = "/movie/demo/demo/" + id + '.' + movie["container_extension"].toString();
    ASSERT_EQ(provider.get(path, {{"Range", "bytes=0-0"}}).status, 206); // made now, before ffprobe asks

    // The file's own streams, picture and sound, each last the 90 s.
    QProcess probe;
    // ffprobe fetches the address itself and prints one line per stream, the kind and the seconds,
    // such as "video,90.000000".
    probe.start(ffprobe, {"-v", "error", "-show_entries", "stream=codec_type,duration", "-of", "csv=p=0",
                          provider.baseUrl() + path});
    // Also false when ffprobe could not be started, so the output below is read only after a
    // finished run.
    ASSERT_TRUE(probe.waitForFinished(30000));
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    QStringList kinds;
    for (const QString &line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(',');
        ASSERT_EQ(fields.size(), 2) << out.toStdString();
        kinds << fields[0];
        EXPECT_NEAR(fields[1].toDouble(), 90.0, 0.5) << line.toStdString();
    }
    EXPECT_TRUE(kinds.contains("video") && kinds.contains("audio")) << out.toStdString();
}

TEST(ProviderStream, MatroskaMoviesCarryTwoAudioTracksAndSubtitles)
{
    ProviderFixture provider({"--movies", "5"});
    START_PROVIDER(provider);
    for (const QJsonValue &movie : provider.get(ProviderFixture::apiPath("get_vod_streams")).json().array()) {
        if (movie["container_extension"].toString() != "mkv")
            continue;
        const auto file = provider.get("/movie/demo/demo/" + idText(movie["stream_id"]) + ".mkv");
        ASSERT_EQ(file.status, 200);
        // Matroska writes each track's codec id as plain text, so counting the text in the raw
        // bytes counts the tracks without a parser.
        EXPECT_EQ(file.body.count("A_AAC"), 2) << "two audio tracks";
        EXPECT_TRUE(file.body.contains("S_TEXT/UTF8")) << "a subtitle track";
        // One Matroska movie is enough. Returning here means the failure below is reached only
        // when the catalogue has none.
        return;
    }
    FAIL() << "no Matroska movie in the catalogue";
}

TEST(ProviderStream, LiveStreamPlaysOnPastItsLoop)
{
    ProviderFixture provider({"--live", "3"});
    START_PROVIDER(provider);
    const QString id =
        idText(provider.get(ProviderFixture::apiPath("get_live_streams")).json().array().first()["stream_id"]);
    ProviderRawClient client(provider.port());
    ASSERT_TRUE(client.get("/live/demo/demo/" + id.toLatin1() + ".ts"));
    // The connection stays open, so time alone ends this read. It must be long enough to bring the
    // more than ten seconds of video asked for at the end.
    const auto received = client.readFor(11000);
    EXPECT_FALSE(received.closed || received.reset) << "a live stream does not end";
    EXPECT_TRUE(received.data.startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(received.data.contains("\r\nContent-Type: video/mp2t\r\n"));
    const QByteArray ts = ProviderRawClient::body(received.data);
    // The read can stop in the middle of a packet: 1000 bytes are cut to 5 * 188 = 940.
    const QByteArray whole = ts.left(ts.size() / 188 * 188);
    EXPECT_TRUE(packetsInSync(whole));
    const QList<qint64> stamps = videoTimestamps(whole);
    ASSERT_GT(stamps.size(), 2);
    // Strictly rising across the whole read: a loop that began again with its old timestamps would
    // fail at the seam.
    for (qsizetype i = 1; i < stamps.size(); ++i)
        ASSERT_GT(stamps[i], stamps[i - 1]) << "timestamps run on at frame " << i;
    // More picture than one loop of the looped segment holds.
    EXPECT_GT(stamps.last() - stamps.first(), 10 * 90000);
}

TEST(ProviderStream, LiveChannelAsHlsListsSegmentsThatFollowOneAnother)
{
    ProviderFixture provider({"--live", "3"});
    START_PROVIDER(provider);
    const QString id =
        idText(provider.get(ProviderFixture::apiPath("get_live_streams")).json().array().first()["stream_id"]);
    const auto playlist = provider.get("/live/demo/demo/" + id + ".m3u8");
    ASSERT_EQ(playlist.status, 200);
    EXPECT_EQ(playlist.header("Content-Type"), "application/vnd.apple.mpegurl");
    const QString text = QString::fromUtf8(playlist.body);
    EXPECT_TRUE(text.startsWith("#EXTM3U\n")) << text.toStdString();
    // The target must not be below a segment's length rounded to whole seconds; 9.6 rounds to 10.
    EXPECT_TRUE(text.contains("#EXT-X-TARGETDURATION:10\n"));
    // The segment's address is relative to the playlist's, so it resolves to
    // /live/demo/demo/<id>/0.ts, the path fetched below.
    EXPECT_TRUE(text.contains("#EXTINF:9.600,\n" + id + "/0.ts\n")) << "the first segment of a fresh server";

    QList<qint64> previous;
    for (const int n : {0, 1}) {
        const auto segment = provider.get("/live/demo/demo/" + id + "/" + QString::number(n) + ".ts");
        ASSERT_EQ(segment.status, 200) << n;
        EXPECT_TRUE(packetsInSync(segment.body)) << n;
        const QList<qint64> stamps = videoTimestamps(segment.body);
        ASSERT_GT(stamps.size(), 2) << n;
        // Empty only in the first round, where there is no earlier segment to compare with.
        if (!previous.isEmpty())
            EXPECT_GT(stamps.first(), previous.last()) << "segment " << n << " follows the one before";
        previous = stamps;
    }
    // With the right account a segment name that is no number is 404; with a wrong password a good
    // name is 403.
    EXPECT_EQ(provider.get("/live/demo/demo/" + id + "/x.ts").status, 404);
    EXPECT_EQ(provider.get("/live/demo/wrong/" + id + "/0.ts").status, 403);
}

TEST(ProviderStream, CatchUpUrlAnswersAStreamForArchivedProgrammes)
{
    // The start in a catch-up address is wall-clock text in the panel's zone, not a timestamp, so
    // the test needs the same zone to write it.
    const QTimeZone zone("Europe/Berlin");
    ProviderFixture provider;
    START_PROVIDER(provider);
    const QJsonObject channel = channelWithArchive(provider, true);
    const QString id = idText(channel["stream_id"]);
    const QJsonArray listings = provider.get(ProviderFixture::apiPath("get_simple_data_table&stream_id=" + id))
                                    .json()["epg_listings"]
                                    .toArray();
    QSet<qint64> starts;
    for (const QJsonValue &listing : listings)
        starts.insert(listing["start_timestamp"].toString().toLongLong());
    // One whose start an hour earlier is no programme's: the wrong-zone request below must miss.
    QJsonObject programme;
    // There is no break, so the last listing that fits is used.
    for (const QJsonValue &listing : listings) {
        if (listing["has_archive"].toInt() == 1
            && !starts.contains(listing["start_timestamp"].toString().toLongLong() - 3600))
            programme = listing.toObject();
    }
    ASSERT_FALSE(programme.isEmpty());
    const qint64 start = programme["start_timestamp"].toString().toLongLong();
    const qint64 stop = programme["stop_timestamp"].toString().toLongLong();
    const QString startText = QDateTime::fromSecsSinceEpoch(start, zone).toString("yyyy-MM-dd:HH-mm");
    // The length is in minutes: a programme of 3600 s asks for duration=60.
    const QString query = QStringLiteral("?username=demo&password=demo&stream=%1&start=%2&duration=%3")
                              .arg(id, startText)
                              .arg((stop - start) / 60);
    // Bytes 0 to 18799 are exactly 100 packets of 188, so the reply is short and ends on a packet
    // boundary.
    const auto head = provider.get("/streaming/timeshift.php" + query, {{"Range", "bytes=0-18799"}});
    EXPECT_EQ(head.status, 206);
    EXPECT_EQ(head.header("Content-Type"), "video/mp2t");
    EXPECT_TRUE(packetsInSync(head.body));
    EXPECT_EQ(head.body.size(), 18800);

    const QString noArchive = idText(channelWithArchive(provider, false)["stream_id"]);
    // The same start on a channel without an archive, so the missing archive is what is refused.
    const QString plainQuery =
        QStringLiteral("?username=demo&password=demo&stream=%1&start=%2&duration=30").arg(noArchive, startText);
    EXPECT_EQ(provider.get("/streaming/timeshift.php" + plainQuery).status, 404);
    // The start read on the device's clock instead of the panel's, and a rounded-up length.
    const QString utcStart = QDateTime::fromSecsSinceEpoch(start, QTimeZone::utc()).toString("yyyy-MM-dd:HH-mm");
    // replace() changes the string in place, hence the copy; the later requests still start from
    // the good query.
    EXPECT_EQ(provider.get("/streaming/timeshift.php" + QString(query).replace(startText, utcStart)).status, 404);
    // One minute more than the programme lasts; this is a bad request (400), not an unknown
    // programme (404).
    const QString longer = QStringLiteral("duration=%1").arg((stop - start) / 60 + 1);
    EXPECT_EQ(
        provider.get("/streaming/timeshift.php" + QString(query).replace(QRegularExpression("duration=\\d+"), longer))
            .status,
        400);
    // The search text includes "password=", so the equal user name stays as it is.
    EXPECT_EQ(provider.get("/streaming/timeshift.php" + QString(query).replace("password=demo", "password=x")).status,
              403);
}

TEST(ProviderStream, StreamsNeedTheAccountAndAKnownId)
{
    ProviderFixture provider({"--live", "3", "--movies", "3"});
    START_PROVIDER(provider);
    const QString live =
        idText(provider.get(ProviderFixture::apiPath("get_live_streams")).json().array().first()["stream_id"]);
    // The first case has a known id and a wrong password, the others the right account and an
    // unknown id or path, so each status has one cause.
    const std::pair<QString, int> cases[] = {{"/live/demo/wrong/" + live + ".ts", 403},
                                             {"/live/demo/demo/7.ts", 404},
                                             {"/movie/demo/demo/1.mp4", 404},
                                             {"/series/demo/demo/12.mkv", 404},
                                             {"/nowhere", 404}};
    // All of these are refusals, so get() does not meet an endless live stream here.
    for (const auto &[path, status] : cases)
        EXPECT_EQ(provider.get(path).status, status) << path.toStdString();
}

TEST(ProviderStream, RequestRecordShowsTheHeaderLinesAStreamRequestCarried)
{
    ProviderFixture provider({"--live", "3"});
    START_PROVIDER(provider);
    const QString id =
        idText(provider.get(ProviderFixture::apiPath("get_live_streams")).json().array().first()["stream_id"]);
    // Drops the catalogue request made above; the count of one below relies on it.
    provider.clearRequests();
    {
        // The block closes the raw connection before the record is asked for.
        ProviderRawClient client(provider.port());
        ASSERT_TRUE(client.get("/live/demo/demo/" + id.toLatin1() + ".ts",
                               "User-Agent: libmpv\r\nhttp-user-agent: Norvel Test Agent/1.0\r\n"));
        // Waiting for the reply also makes sure that the provider has handled the request before
        // its record is read.
        EXPECT_TRUE(client.readFor(500).data.startsWith("HTTP/1.1 200"));
    }
    const QJsonArray requests = provider.requests();
    ASSERT_EQ(requests.size(), 1);
    const QJsonObject request = requests.first().toObject();
    EXPECT_EQ(request["path"].toString(), "/live/demo/demo/" + id + ".ts");
    // The leading line break ties the match to the start of a header line, and the spelling is
    // compared with its case.
    EXPECT_TRUE(request["head"].toString().contains("\r\nhttp-user-agent: Norvel Test Agent/1.0"));
    EXPECT_TRUE(request["head"].toString().contains("\r\nUser-Agent: libmpv"));
    // Each header is kept as a pair of name and value, and both must match.
    EXPECT_TRUE(request["headers"].toArray().contains(QJsonArray{"http-user-agent", "Norvel Test Agent/1.0"}));
}

TEST(ProviderStream, LogFileHasOneJsonLinePerRequest)
{
    QTemporaryDir folder;
    const QString logFile = folder.filePath("requests.jsonl");
    ProviderFixture provider({"--log", logFile});
    START_PROVIDER(provider);
    provider.get(ProviderFixture::apiPath(), {{"User-Agent", "Log Test"}});
    provider.get("/playlist.m3u");
    // The log is read only after the server has stopped, so that no line is still on its way to
    // the file.
    provider.stop();
    QFile file(logFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Each entry ends in a line break, so splitting "a\nb\n" gives "a", "b" and an empty piece.
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest
    EXPECT_EQ(QJsonDocument::fromJson(lines[0])["path"].toString(), "/player_api.php");
    EXPECT_TRUE(QJsonDocument::fromJson(lines[0])["head"].toString().contains("\r\nUser-Agent: Log Test"));
    EXPECT_EQ(QJsonDocument::fromJson(lines[1])["path"].toString(), "/playlist.m3u");
}

} // namespace

namespace {

// What an M3U player gets for a guide and an archive: the playlist names the panel's
// XMLTV guide and marks archive channels catchup="shift"; the guide reads whole with
// our own reader; the live address with ?utc= plays the programme starting then.
TEST(ProviderStream, M3uGuideAndShiftArchive)
{
    ProviderFixture provider({"--live", "12", "--movies", "1", "--series", "1"});
    START_PROVIDER(provider);
    const QByteArray playlist = provider.get("/get.php?username=demo&password=demo&type=m3u_plus&output=ts").body;
    // The guide's address stands in the playlist's first line, so only that line is searched.
    const QString header = QString::fromUtf8(playlist.left(playlist.indexOf('\n')));
    EXPECT_TRUE(header.contains("url-tvg=\"" + provider.baseUrl() + "/xmltv.php?username=demo&password=demo\""))
        << header.toStdString();
    EXPECT_TRUE(playlist.contains("catchup=\"shift\" catchup-days=\""));

    const auto guide = provider.get("/xmltv.php?username=demo&password=demo");
    ASSERT_EQ(guide.status, 200);
    XmltvReader reader;
    // The reader takes the document in pieces; here it is one piece, and finish() tells whether it
    // was complete.
    ASSERT_TRUE(reader.feed(guide.body));
    EXPECT_TRUE(reader.finish()) << reader.error().toStdString();
    EXPECT_GT(reader.takeProgrammes().size(), 12);
    EXPECT_EQ(provider.get("/xmltv.php?username=demo&password=x").status, 403);

    const QJsonObject channel = channelWithArchive(provider, true);
    const QString id = idText(channel["stream_id"]);
    // Stays 0 when nothing is archived, which the assertion after the loop catches; otherwise the
    // last archived listing wins.
    qint64 archived = 0;
    for (const QJsonValue &listing : provider.get(ProviderFixture::apiPath("get_simple_data_table&stream_id=" + id))
                                         .json()["epg_listings"]
                                         .toArray()) {
        if (listing["has_archive"].toInt() == 1)
            archived = listing["start_timestamp"].toString().toLongLong();
    }
    ASSERT_GT(archived, 0);
    const QString live = "/live/demo/demo/" + id + ".ts";
    // utc is the programme's start, and lutc here lies two hours after it. The range asks for a
    // single 188-byte packet.
    const auto recording = provider.get(live + QStringLiteral("?utc=%1&lutc=%2").arg(archived).arg(archived + 7200),
                                        {{"Range", "bytes=0-187"}});
    EXPECT_EQ(recording.status, 206);
    // One minute after the start is still inside the programme, yet it is refused: the time must
    // be a start exactly.
    EXPECT_EQ(provider.get(live + QStringLiteral("?utc=%1").arg(archived + 60), {{"Range", "bytes=0-187"}}).status, 404)
        << "no programme starts then";
}

} // namespace
