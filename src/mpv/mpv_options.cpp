#include "mpv/mpv_options.h"

#include "mpv/mpv_library.h"
#include "mpv/render_node.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace {

bool probeAudioOutput()
{
    const QByteArray forced = qgetenv("NORVEL_AUDIO");
    if (forced == "null")
        return false;
    if (forced == "auto")
        return true;
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()
        && (QFile::exists(runtime + QLatin1String("/pulse/native"))
            || QFile::exists(runtime + QLatin1String("/pipewire-0"))))
        return true;
    // ALSA playback devices are named pcmC<card>D<device>p.
    const QStringList devices = QDir(QStringLiteral("/dev/snd")).entryList({QStringLiteral("pcmC*p")}, QDir::System);
    return !devices.isEmpty();
}

bool nvidiaDriverLoaded()
{
    static const bool loaded = QFile::exists(QStringLiteral("/proc/driver/nvidia/version"));
    return loaded;
}

// A graphics card that may decode: a render node (VA-API, and NVIDIA's DRM driver) or
// NVIDIA's own driver. Without one, probing every hardware decoder at each file only
// costs time and leaves the decoders' libraries printing to stderr (VDPAU's loader does).
bool hasDecodeDevice()
{
    static const bool present = renderNodeOpens() || nvidiaDriverLoaded();
    return present;
}

// Which decoder interops libmpv loads with an OpenGL render context; it has no loading on
// demand, so by default it loads them all, each time. Without hardware decoding none is
// needed; without NVIDIA's kernel driver CUDA cannot work, and its loader would only print
// "Cannot load libcuda.so.1" to stderr: VA-API alone is left.
QByteArray hardwareInterop(bool hardwareDecoding)
{
    if (!hardwareDecoding)
        return "no";
    return nvidiaDriverLoaded() ? "auto" : "vaapi";
}

} // namespace

bool MpvOptions::hasAudioOutput()
{
    static const bool present = probeAudioOutput();
    return present;
}

int MpvOptions::setKeyValues(mpv_handle *mpv, const char *name, const QList<QPair<QByteArray, QByteArray>> &values,
                             bool asProperty)
{
    std::vector<mpv_node> nodes(values.size());
    std::vector<char *> keys(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        nodes[i].format = MPV_FORMAT_STRING;
        nodes[i].u.string = const_cast<char *>(values[i].second.constData());
        keys[i] = const_cast<char *>(values[i].first.constData());
    }
    mpv_node_list list{int(values.size()), nodes.data(), keys.data()};
    mpv_node map;
    map.format = MPV_FORMAT_NODE_MAP;
    map.u.list = &list;
    return asProperty ? libmpv().mpv_set_property(mpv, name, MPV_FORMAT_NODE, &map)
                      : libmpv().mpv_set_option(mpv, name, MPV_FORMAT_NODE, &map);
}

int MpvOptions::setStringList(mpv_handle *mpv, const char *name, const QList<QByteArray> &items)
{
    std::vector<mpv_node> nodes(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        nodes[i].format = MPV_FORMAT_STRING;
        nodes[i].u.string = const_cast<char *>(items[i].constData());
    }
    mpv_node_list list{int(items.size()), nodes.data(), nullptr};
    mpv_node array;
    array.format = MPV_FORMAT_NODE_ARRAY;
    array.u.list = &list;
    return libmpv().mpv_set_property(mpv, name, MPV_FORMAT_NODE, &array);
}

bool MpvOptions::apply(mpv_handle *mpv, const PlayerConfiguration &configuration, QString *failed)
{
    const QByteArray cache = QByteArray::number(configuration.demuxerCacheBytes);
    const bool hardware = configuration.hardwareDecoding && hasDecodeDevice();
    const QList<QPair<const char *, QByteArray>> plain{
        {"msg-level", "all=error"},
        {"demuxer-max-bytes", cache},
        {"demuxer-max-back-bytes", cache},
        {"vo", configuration.headless ? "null" : "libmpv"},
        {"ao", hasAudioOutput() ? "" : "null"},
        {"ytdl", "no"},
        {"load-scripts", "no"},
        // The built-in Lua scripts (statistics, console, profiles) cost 20-40 ms of CPU at every open.
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"osc", "no"},
        {"keep-open", "yes"},
        {"network-timeout", "15"},
        // The overlay's volume scale reaches 200.
        {"volume-max", "200"},
        // auto-safe tries only the decoders mpv's developers stand behind, direct ones first
        // (they need an interop with our OpenGL context), then those that copy the picture
        // back (which also suit the software renderer); a stream none of them takes, or one
        // that fails mid-way, is decoded on the CPU by mpv itself.
        {"hwdec", hardware ? "auto-safe" : "no"},
    };
    for (const auto &[name, value] : plain) {
        if (value.isEmpty())
            continue;
        if (libmpv().mpv_set_option_string(mpv, name, value.constData()) < 0) {
            *failed = QString::fromLatin1(name);
            return false;
        }
    }
    // mpv calls this a troubleshooting option whose values may change: one it refuses leaves its default.
    libmpv().mpv_set_option_string(mpv, "gpu-hwdec-interop", hardwareInterop(hardware).constData());
    if (setKeyValues(mpv, "demuxer-lavf-o", {{"protocol_whitelist", "udp,rtp,tcp,tls,data,file,http,https,crypto"}},
                     false)
        < 0) {
        *failed = QStringLiteral("demuxer-lavf-o");
        return false;
    }
    if (configuration.live) {
        // Leaving a live stream waits for nothing: mpv would first let its reader end by itself,
        // up to 0.1 s, while a reader at the live edge sits in a network wait until then.
        libmpv().mpv_set_option_string(mpv, "demuxer-termination-timeout", "0");
    }
    // A live stream that drops is opened again by ffmpeg instead of ending.
    if (configuration.live
        && setKeyValues(mpv, "stream-lavf-o",
                        {{"reconnect", "1"}, {"reconnect_streamed", "1"}, {"reconnect_delay_max", "5"}}, false)
               < 0) {
        *failed = QStringLiteral("stream-lavf-o");
        return false;
    }
    return true;
}
