// Tells an mpv that is already running (--idle=yes --input-ipc-server=SOCKET) to load URL
// through its JSON IPC, prints the milliseconds from sending that command to the first
// frame, then stops the file so that mpv waits idle for the next run; with "keep" it
// leaves the file playing, so that the next load switches from it as a channel change does.
// Usage: mpv_ipc_first_frame SOCKET URL [TIMEOUT_MS [keep]]
// Prints "firstFrameMs N" and "vo NAME", the video output mpv drew with.
//
// The first frame is mpv's "playback-restart" event: mpv raises it once the first picture of
// the file is decoded and handed to the video output, with sound in step. The app's engine
// takes the same event (MPV_EVENT_PLAYBACK_RESTART, through libmpv) as its first frame, so
// both sides stop their clocks at the same point of mpv's own start-up. Nothing in the IPC
// marks the moment the window shows that picture, for mpv as for the app's video item.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// One JSON IPC connection: commands out, events and replies in, a line each.
class MpvIpcConnection {
public:
    bool connectTo(const QString &path)
    {
        m_socket.connectToServer(path);
        return m_socket.waitForConnected(2000);
    }

    bool send(const QJsonArray &command, int requestId = 0)
    {
        const QJsonObject message{{"command", command}, {"request_id", requestId}};
        const QByteArray line = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
        if (m_socket.write(line) != line.size())
            return false;
        return m_socket.waitForBytesWritten(1000);
    }

    // The next message, or nothing once the deadline passed or mpv went away.
    std::optional<QJsonObject> next(Clock::time_point deadline)
    {
        while (!m_buffer.contains('\n')) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0 || !m_socket.waitForReadyRead(int(left)))
                return std::nullopt;
            m_buffer += m_socket.readAll();
        }
        const qsizetype end = m_buffer.indexOf('\n');
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        return QJsonDocument::fromJson(line).object();
    }

    // Waits for the event NAME; false when the deadline passed first.
    bool waitFor(const QString &name, Clock::time_point deadline)
    {
        while (const auto message = next(deadline)) {
            if (message->value("event").toString() == name)
                return true;
        }
        return false;
    }

    // A property's value as text, or nothing.
    std::optional<QString> property(const char *name, Clock::time_point deadline)
    {
        constexpr int kRequest = 7;
        if (!send({"get_property", name}, kRequest))
            return std::nullopt;
        while (const auto message = next(deadline)) {
            if (message->contains("error") && message->value("request_id").toInt() == kRequest)
                return message->value("data").toString();
        }
        return std::nullopt;
    }

private:
    QLocalSocket m_socket;
    QByteArray m_buffer;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mpv_ipc_first_frame SOCKET URL [TIMEOUT_MS [keep]]\n");
        return 2;
    }
    const QString socket = QString::fromLocal8Bit(argv[1]);
    const QString url = QString::fromLocal8Bit(argv[2]);
    const auto timeout = std::chrono::milliseconds(argc > 3 ? std::atoi(argv[3]) : 20000);
    const bool keepPlaying = argc > 4 && QByteArray(argv[4]) == "keep";

    MpvIpcConnection mpv;
    if (!mpv.connectTo(socket)) {
        std::fprintf(stderr, "mpv_ipc_first_frame: no mpv listens on %s\n", qPrintable(socket));
        return 1;
    }
    const Clock::time_point sent = Clock::now();
    if (!mpv.send({"loadfile", url})) {
        std::fprintf(stderr, "mpv_ipc_first_frame: cannot write to %s\n", qPrintable(socket));
        return 1;
    }
    std::optional<double> firstFrameMs;
    std::optional<QString> videoOutput;
    bool started = false; // the end of a file played before ours is no failure
    while (const auto message = mpv.next(sent + timeout)) {
        const QString event = message->value("event").toString();
        started = started || event == QLatin1String("start-file");
        if (event == QLatin1String("playback-restart")) {
            firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
            videoOutput = mpv.property("current-vo", Clock::now() + std::chrono::seconds(2));
            break;
        }
        if (event == QLatin1String("end-file") && started) {
            std::fprintf(stderr, "mpv_ipc_first_frame: the file ended before its first frame (%s)\n",
                         qPrintable(message->value("reason").toString()));
            break;
        }
    }
    // Back to idle, so that the next run starts as this one did.
    if (!keepPlaying && mpv.send({"stop"}))
        mpv.waitFor(QStringLiteral("idle"), Clock::now() + std::chrono::seconds(5));
    if (!firstFrameMs) {
        std::fprintf(stderr, "mpv_ipc_first_frame: no first frame within %lld ms\n",
                     static_cast<long long>(timeout.count()));
        return 1;
    }
    std::printf("firstFrameMs %.1f\nvo %s\n", *firstFrameMs, qPrintable(videoOutput.value_or(QStringLiteral("?"))));
    return 0;
}
