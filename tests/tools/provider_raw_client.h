#pragma once

// A bare TCP client for provider tests that must see exact bytes: streams
// that never end, resets, stalls and headers spelled as sent.

#include <QByteArray>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class ProviderRawClient {
public:
    struct Received {
        QByteArray data;
        bool closed = false; // the provider ended the connection (FIN)
        bool reset = false;  // the provider reset it (RST)
    };

    explicit ProviderRawClient(quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~ProviderRawClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool connected() const { return m_fd >= 0; }

    bool get(const QByteArray &target, const QByteArray &extraHeaderLines = {})
    {
        const QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaderLines + "\r\n";
        return ::send(m_fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == request.size();
    }

    // Reads until ms have passed or the connection ends.
    Received readFor(int ms)
    {
        Received out;
        QElapsedTimer clock;
        clock.start();
        char buffer[65536];
        while (clock.elapsed() < ms) {
            pollfd poller{m_fd, POLLIN, 0};
            if (::poll(&poller, 1, int(ms - clock.elapsed())) <= 0)
                continue;
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                out.data.append(buffer, n);
            } else if (n == 0) {
                out.closed = true;
                break;
            } else if (errno == ECONNRESET) {
                out.reset = true;
                break;
            } else if (errno != EINTR && errno != EAGAIN) {
                break;
            }
        }
        return out;
    }

    // The body part of what was read, after the response head.
    static QByteArray body(const QByteArray &response)
    {
        const qsizetype end = response.indexOf("\r\n\r\n");
        return end < 0 ? QByteArray() : response.mid(end + 4);
    }

private:
    int m_fd = -1;
};
