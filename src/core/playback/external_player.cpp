/*
 * Hands a stream to another program by translating a media item into that program's command line.
 * The kind is settled once from the file name and picks the option syntax in arguments, which
 * start then passes to a detached process. An empty argument list is the sign of refusal between
 * the two, so each accepted address must yield at least one argument.
 */
#include "playback/external_player.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

// m_kind is computed from the member, as the parameter has been moved from by then; this needs
// m_program to be declared before m_kind.
ExternalPlayer::ExternalPlayer(QString program) : m_program(std::move(program)), m_kind(kindOf(m_program)) {}

QStringList ExternalPlayer::installed()
{
    QStringList found;
    for (const char *name : {"mpv", "vlc"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            found.append(path);
    }
    return found;
}

ExternalPlayer::Kind ExternalPlayer::kindOf(const QString &program)
{
    // Only the last path part counts, and it must match exactly: "/usr/bin/mpv" is Mpv,
    // "mpv-wrapper" is Other.
    const QString name = QFileInfo(program).fileName();
    if (name == u"mpv")
        return Kind::Mpv;
    if (name == u"vlc" || name == u"cvlc")
        return Kind::Vlc;
    return Kind::Other;
}

QStringList ExternalPlayer::arguments(const MediaItem &media, const QString &title) const
{
    if (media.url.isEmpty() || media.url.startsWith(u'-'))
        return {};
    const QString agent = media.httpHeaders.value(MediaItem::kAgentEntry);
    const QString referrer = media.httpHeaders.value(MediaItem::kReferrerEntry);
    QStringList arguments;
    // An empty value adds no option, so the player keeps its own default instead of being given a
    // blank one.
    const auto add = [&arguments](const QString &option, const QString &value) {
        if (!value.isEmpty())
            arguments.append(option + value);
    };
    switch (m_kind) {
    case Kind::Mpv:
        add(QStringLiteral("--force-media-title="), title);
        add(QStringLiteral("--user-agent="), agent);
        add(QStringLiteral("--referrer="), referrer);
        // "-append" takes one header as it is, commas and all.
        for (auto it = media.httpHeaders.cbegin(); it != media.httpHeaders.cend(); ++it) {
            // These two entries already went out as their own options above and would otherwise be
            // passed twice.
            if (it.key() != MediaItem::kAgentEntry && it.key() != MediaItem::kReferrerEntry)
                arguments.append(QStringLiteral("--http-header-fields-append=") + it.key() + QStringLiteral(": ")
                                 + it.value());
        }
        // "--" ends mpv's options, so what follows is taken as the address.
        arguments << QStringLiteral("--") << media.url;
        break;
    case Kind::Vlc:
        // Options after the address belong to that one input, as a playlist's #EXTVLCOPT lines do.
        arguments.append(media.url);
        add(QStringLiteral(":http-user-agent="), agent);
        add(QStringLiteral(":http-referrer="), referrer);
        add(QStringLiteral(":meta-title="), title);
        break;
    case Kind::Other:
        arguments.append(media.url);
        break;
    }
    return arguments;
}

bool ExternalPlayer::start(const MediaItem &media, const QString &title) const
{
    const QStringList args = arguments(media, title);
    if (args.isEmpty() || m_program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(m_program);
    process.setArguments(args);
    // Null devices keep the player from reading the app's input or writing to its output.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}
