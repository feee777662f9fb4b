// Load on the account service, as many devices would put it: a population of devices
// with 1 to N playlists each (made through the calls themselves), then a timed mix of
// authenticate, playlist saves, deletes and PIN updates from many keep-alive
// connections at once, spread over one or more service processes. Speaks the app's
// scrambled wire format. Prints one line per phase: requests, throughput, p50/p99
// latency, 429s (the device limits) and errors. Traffic to 127.0.0.1 only.
#include "repositories/data_encode_repository.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Drives the service from a single thread: main builds a shared list of devices and runs three
// phases over it, first sign-ins, then playlists, then the timed mix. Each phase is a function
// that hands out the next request, and the connections pull from it as soon as their last answer
// is in, so the load follows the speed of the service. An answer's callback writes keys and
// playlist ids back into the device, and later requests are built from them. That is why sign-in
// comes first. All state is shared without locks, because callbacks run in the one event loop.
struct Device {
    QString id;
    QString mac;
    QString key;
    std::vector<QString> playlists;
};

// The path is what follows "/api/", and the body is still plain, since the connection scrambles it
// when sending. done may be empty when the answer changes nothing.
struct Request {
    QByteArray path;
    QJsonObject body;
    std::function<void(int status, const QJsonObject &answer)> done;
};

// Latencies are in milliseconds, one for each complete answer whatever its status, so their count
// is also the number of requests. A 429 is counted apart and is not among the errors.
struct Figures {
    std::vector<double> latencies;
    qint64 tooMany = 0;
    qint64 errors = 0;
};

// One keep-alive HTTP/1.1 connection: a request at a time.
class Connection {
public:
    // Keeps references to the scrambler and the figures, so both must live as long as the
    // connection is in use.
    Connection(const QUrl &target, const DataEncodeRepository &scrambler, Figures &figures)
        : m_target(target), m_scrambler(scrambler), m_figures(figures)
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { read(); });
        QObject::connect(&m_socket, &QTcpSocket::disconnected, [this] { m_connected = false; });
    }

    // next() gives the next request, or nothing when the phase is over.
    void run(std::function<std::optional<Request>()> next, std::function<void()> idle)
    {
        m_next = std::move(next);
        m_idle = std::move(idle);
        sendNext();
    }

private:
    void sendNext()
    {
        auto request = m_next();
        if (!request) {
            // Reached at most once per phase, as nothing calls sendNext() again after this.
            m_idle();
            return;
        }
        m_request = std::move(*request);
        if (!m_connected) {
            m_socket.abort();
            m_socket.connectToHost(m_target.host(), quint16(m_target.port()));
            if (!m_socket.waitForConnected(5000)) {
                // A failed connect is an error but adds no latency, so it does not show in the
                // request count. The timer goes back through the event loop, which lets the other
                // connections work during the pause.
                ++m_figures.errors;
                QTimer::singleShot(100, [this] { sendNext(); });
                return;
            }
            m_connected = true;
        }
        const QString text = QString::fromUtf8(QJsonDocument(m_request.body).toJson(QJsonDocument::Compact));
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("data"), m_scrambler.customEncode(text)}})
                                    .toJson(QJsonDocument::Compact);
        m_buffer.clear();
        // Started after connecting and scrambling, so the latency covers only sending, the
        // service's work and receiving.
        m_clock.start();
        m_socket.write("POST /api/" + m_request.path
                       + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                         "Content-Type: application/json\r\nContent-Length: "
                       + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }

    // Runs for each piece that arrives and returns until the answer is whole. With a head of 100
    // bytes and a length of 20, it waits for 124 bytes, the blank line being 4.
    void read()
    {
        m_buffer += m_socket.readAll();
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        // Lower case, because header names may come in any case. The 15 below is the length of
        // "content-length:", and an answer without that header counts as having no body.
        const QByteArray head = m_buffer.left(headEnd).toLower();
        const qsizetype lengthAt = head.indexOf("content-length:");
        const qsizetype length =
            lengthAt < 0
                ? 0
                : head.mid(lengthAt + 15, head.indexOf("\r\n", lengthAt) - lengthAt - 15).trimmed().toLongLong();
        if (m_buffer.size() < headEnd + 4 + length)
            return;
        // In "HTTP/1.1 200 OK" the status starts at index 9.
        const int status = m_buffer.mid(9, 3).toInt();
        const QByteArray body = m_buffer.mid(headEnd + 4, length);
        m_figures.latencies.push_back(double(m_clock.nsecsElapsed()) / 1e6);
        if (status == 429)
            ++m_figures.tooMany;
        else if (status < 200 || status > 299)
            ++m_figures.errors;
        // The service will close this connection, so the next request must open a new one even if
        // the disconnect has not been noticed yet.
        if (head.contains("connection: close"))
            m_connected = false;
        const QJsonObject answer = QJsonDocument::fromJson(body).object();
        // Must come before sendNext(), which replaces m_request, and whose next() relies on what
        // the callback stores or releases.
        if (m_request.done)
            m_request.done(status, answer);
        sendNext();
    }

    QUrl m_target;
    const DataEncodeRepository &m_scrambler;
    Figures &m_figures;
    QTcpSocket m_socket;
    bool m_connected = false;
    QByteArray m_buffer;
    QElapsedTimer m_clock;
    Request m_request;
    std::function<std::optional<Request>()> m_next;
    std::function<void()> m_idle;
};

// Takes a copy because it sorts. With 200 values, p = 0.99 gives index 198; the min keeps p = 1
// inside the list.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

void report(const char *phase, const Figures &figures, double seconds)
{
    std::printf("%-10s %9zu requests %9.0f req/s  p50 %7.2f ms  p99 %7.2f ms  429s %6lld  errors %lld\n", phase,
                figures.latencies.size(), double(figures.latencies.size()) / seconds,
                percentile(figures.latencies, 0.5), percentile(figures.latencies, 0.99),
                static_cast<long long>(figures.tooMany), static_cast<long long>(figures.errors));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"targets", "Service base URLs, comma-separated (connections spread over them).", "URLS"});
    parser.addOption({"alphabet", "The scramble alphabet of the services.", "TEXT"});
    parser.addOption({"devices", "Devices in the population (default 10000).", "N", "10000"});
    parser.addOption({"max-playlists", "Each device gets 1 to N playlists (default 50).", "N", "50"});
    parser.addOption({"connections", "Concurrent connections (default 64).", "N", "64"});
    parser.addOption({"seconds", "Length of the mixed phase (default 20).", "S", "20"});
    parser.addOption({"prefix", "Device id prefix, so runs on one store do not meet (default load).", "TEXT", "load"});
    parser.process(app);
    QList<QUrl> targets;
    for (const QString &url : parser.value("targets").split(u',', Qt::SkipEmptyParts)) {
        const QUrl target(url);
        // Compares the host as text, so "localhost" is refused too.
        if (target.host() != QLatin1String("127.0.0.1")) {
            std::fprintf(stderr, "backend_load: targets must be on 127.0.0.1\n");
            return 2;
        }
        targets << target;
    }
    if (targets.isEmpty() || parser.value("alphabet").isEmpty()) {
        std::fprintf(stderr, "backend_load: give --targets and --alphabet\n");
        return 2;
    }
    const DataEncodeRepository scrambler(parser.value("alphabet"));
    const int deviceCount = parser.value("devices").toInt();
    const int maxPlaylists = parser.value("max-playlists").toInt();
    const int connectionCount = parser.value("connections").toInt();
    const double mixSeconds = parser.value("seconds").toDouble();
    const QString prefix = parser.value("prefix");

    // Sized once and not resized later: the request callbacks hold references to its elements.
    std::vector<Device> devices(static_cast<size_t>(deviceCount));
    for (int i = 0; i < deviceCount; ++i)
        devices[size_t(i)].id = QStringLiteral("%1-%2").arg(prefix).arg(i);
    // The fixed seed gives the devices the same playlist counts in every run with the same
    // options.
    QRandomGenerator random(42);

    auto signIn = [&](Device &device) {
        return Request{"authenticate",
                       {{"app_device_id", device.id}, {"app_type", "Linux"}, {"version", "0.1.0"}},
                       [&device, &scrambler](int status, const QJsonObject &answer) {
                           // Only the first good sign-in fills in the device. Later ones return
                           // here without decoding, so they cost the client less.
                           if (status != 200 || !device.key.isEmpty())
                               return;
                           const auto account = scrambler.customDecode(answer.value("data").toString());
                           if (account && account->isObject()) {
                               device.mac = account->toObject().value("mac_address").toString();
                               device.key = account->toObject().value("device_key").toString();
                           }
                       }};
    };
    // The body is filled in when the request is made, so the device must already have its key. A
    // device with 3 playlists saves "List 4"; names can repeat after deletes or failed saves.
    auto addPlaylist = [&](Device &device) {
        return Request{"playlists",
                       {{"mac_address", device.mac},
                        {"device_key", device.key},
                        {"playlist_name", QStringLiteral("List %1").arg(device.playlists.size() + 1)},
                        {"playlist_url", QStringLiteral("http://127.0.0.1:1/get.php?username=u&password=p")}},
                       [&device](int status, const QJsonObject &answer) {
                           if (status == 200)
                               device.playlists.push_back(answer.value("id").toString());
                       }};
    };

    // Runs requests from next() on every connection until all are idle; returns the seconds taken.
    std::vector<std::unique_ptr<Connection>> connections;
    auto runPhase = [&](Figures &figures, std::function<std::optional<Request>()> next) {
        // Each phase starts on new connections, which write to that phase's figures. Connecting
        // counts in the phase's seconds, not in the latencies.
        connections.clear();
        int idle = 0;
        QElapsedTimer took;
        took.start();
        for (int i = 0; i < connectionCount; ++i) {
            // 64 connections over 3 targets are spread 22, 21 and 21.
            connections.push_back(std::make_unique<Connection>(targets[i % targets.size()], scrambler, figures));
            // Every connection gets its own copy of next, so a phase must capture its progress by
            // reference for all of them to share it.
            connections.back()->run(next, [&idle, &app, connectionCount] {
                if (++idle == connectionCount)
                    app.quit();
            });
        }
        app.exec();
        return double(took.nsecsElapsed()) / 1e9;
    };

    // The population: every device signs in, then adds its playlists.
    Figures population;
    int signedIn = 0;
    double seconds = runPhase(population, [&]() -> std::optional<Request> {
        if (signedIn >= deviceCount)
            return std::nullopt;
        return signIn(devices[size_t(signedIn++)]);
    });
    std::vector<int> wanted(static_cast<size_t>(deviceCount));
    // bounded(50) gives 0 to 49, so 1 to 50 playlists.
    for (int &count : wanted)
        count = 1 + int(random.bounded(maxPlaylists));
    size_t cursor = 0;
    int round = 0;
    // round and cursor live outside the function, so each call goes on where the last one stopped.
    // A device wanting 3 playlists is served in rounds 0, 1 and 2; one whose sign-in failed is
    // passed over.
    seconds += runPhase(population, [&]() -> std::optional<Request> {
        // Round by round over the devices, so no device holds two requests at once.
        for (; round < maxPlaylists; ++round, cursor = 0) {
            for (; cursor < devices.size(); ++cursor) {
                Device &device = devices[cursor];
                if (!device.key.isEmpty() && wanted[cursor] > round) {
                    // The return skips the loop's own increment; without this line the next call
                    // would give the same device again.
                    ++cursor;
                    return addPlaylist(device);
                }
            }
        }
        return std::nullopt;
    });
    report("population", population, seconds);

    // The mix: half sign-ins, the rest saves, deletes and PIN updates, for a fixed time.
    Figures mix;
    QElapsedTimer clock;
    clock.start();
    std::vector<bool> busy(devices.size(), false);
    seconds = runPhase(mix, [&]() -> std::optional<Request> {
        // Checked only before a new request, so those under way still finish. The phase runs a
        // little over, and the report uses the time really taken.
        if (clock.elapsed() > qint64(mixSeconds * 1000))
            return std::nullopt;
        size_t at = random.bounded(quint32(devices.size()));
        // Steps on to the next free device, wrapping at the end: with 10 devices and number 9
        // busy, it tries 0.
        while (busy[at])
            at = (at + 1) % devices.size();
        Device &device = devices[at];
        busy[at] = true;
        // Wraps the request's callback so that an answer of any status frees the device. The index
        // is captured by value, as each request has its own.
        const auto release = [&busy, at](Request request) {
            auto done = request.done;
            request.done = [&busy, at, done](int status, const QJsonObject &answer) {
                busy[at] = false;
                if (done)
                    done(status, answer);
            };
            return request;
        };
        // 0 to 49 signs in, 50 to 74 saves, 75 to 89 deletes and 90 to 99 sets a PIN. A device
        // without a key signs in whatever the number, and a delete with no playlists left becomes
        // a PIN update.
        const quint32 pick = random.bounded(100u);
        if (pick < 50 || device.key.isEmpty())
            return release(signIn(device));
        if (pick < 75)
            return release(addPlaylist(device));
        if (pick < 90 && !device.playlists.empty()) {
            const QString id = device.playlists.back();
            // Removed before the answer comes, and not put back if the delete fails.
            device.playlists.pop_back();
            return release(Request{"playlists/delete",
                                   {{"mac_address", device.mac}, {"device_key", device.key}, {"playlist_id", id}},
                                   {}});
        }
        return release(Request{"parent-control/update",
                               {{"mac_address", device.mac},
                                {"device_key", device.key},
                                {"parent_control", QString::number(1000 + random.bounded(9000))}},
                               {}});
    });
    report("mix", mix, seconds);
    return 0;
}
