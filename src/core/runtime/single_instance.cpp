#include "runtime/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kAttempts = 3;
constexpr int kAttemptGapMs = 100;
constexpr int kSocketWaitMs = 2000;
constexpr qsizetype kMaxRequestBytes = 512;
const QByteArray kRaise = QByteArrayLiteral("raise");

// Whoever holds a name in the abstract namespace can be any user of the machine:
// only our own user's app is asked, and only our own user's starts are heard.
bool isOurUser(const QLocalSocket &socket)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0
           && peer.uid == getuid();
}

// An activation token is a short printable word; anything else is dropped.
QByteArray usableToken(const QByteArray &token)
{
    if (token.size() > 256)
        return {};
    for (const char c : token) {
        if (c <= ' ' || c > '~')
            return {};
    }
    return token;
}

} // namespace

SingleInstance::SingleInstance(const QString &dataDirectory, QObject *parent)
    : QObject(parent), m_name(nameFor(dataDirectory))
{
    m_server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    // Only our own user gets this far anyway (see isOurUser); no file to protect.
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptRequests);
}

QString SingleInstance::nameFor(const QString &dataDirectory)
{
    const QByteArray folder = QDir::cleanPath(QDir(dataDirectory).absolutePath()).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("norvel-iptv-pro-%1-%2").arg(getuid()).arg(QString::fromLatin1(digest));
}

SingleInstance::Role SingleInstance::claim(const std::optional<QByteArray> &raiseWithToken)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (m_server.listen(m_name))
            return Role::First;
        if (m_server.serverError() != QAbstractSocket::AddressInUseError)
            return Role::Alone;
        switch (askRunningApp(raiseWithToken)) {
        case Asked::Yes:
            return Role::Second;
        case Asked::Stranger:
            return Role::Alone;
        case Asked::NoAnswer:
            // It is ending, or has the name but does not listen yet: try again.
            QThread::msleep(kAttemptGapMs);
            break;
        }
    }
    return Role::Alone;
}

SingleInstance::Asked SingleInstance::askRunningApp(const std::optional<QByteArray> &raiseWithToken) const
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kSocketWaitMs))
        return Asked::NoAnswer;
    if (!isOurUser(socket))
        return Asked::Stranger;
    if (raiseWithToken) {
        socket.write(kRaise + ' ' + usableToken(*raiseWithToken) + '\n');
        // Written into the kernel's buffer is enough: the app reads it when its loop runs.
        if (!socket.waitForBytesWritten(kSocketWaitMs))
            return Asked::NoAnswer;
    }
    socket.disconnectFromServer();
    return Asked::Yes;
}

void SingleInstance::acceptRequests()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!isOurUser(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxRequestBytes)
                    socket->abort();
                return;
            }
            const QList<QByteArray> words = socket->readLine(kMaxRequestBytes).trimmed().split(' ');
            socket->disconnectFromServer();
            if (words.first() != kRaise)
                return;
            ++m_raiseRequests;
            Q_EMIT raiseRequested(usableToken(words.value(1)));
        });
    }
}
