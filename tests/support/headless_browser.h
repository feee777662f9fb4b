#pragma once

// A real browser for tests: Debian's Chromium, headless, driven over its DevTools
// protocol on 127.0.0.1 (a WebSocket of JSON commands). Pages load, text is typed into
// fields as key events would type it, buttons are clicked, and scripts read the page.
// Header-only; use from the thread that runs the Qt event loop.
//
//     HeadlessBrowser browser;
//     if (!browser.start()) GTEST_SKIP() << browser.problem().toStdString();
//     browser.open("http://127.0.0.1:8470/portal/playlist");
//     browser.type("input[name=mac_address]", "02:00:00:00:00:01");
//     browser.clickAndWait("button[type=submit]");

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>

#include <unistd.h>

class HeadlessBrowser {
public:
    ~HeadlessBrowser()
    {
        m_socket.close();
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QString problem() const { return m_problem; }

    bool start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (program.isEmpty()) {
            m_problem = QStringLiteral("no chromium (Debian package chromium)");
            return false;
        }
        QStringList arguments{"--headless=new",
                              "--disable-gpu",
                              "--no-first-run",
                              "--no-default-browser-check",
                              "--remote-debugging-address=127.0.0.1",
                              "--remote-debugging-port=0",
                              "--user-data-dir=" + m_profile.path(),
                              "about:blank"};
        if (::geteuid() == 0)
            arguments.prepend(QStringLiteral("--no-sandbox")); // the sandbox refuses root
        m_process.start(program, arguments);
        // "DevTools listening on ws://127.0.0.1:PORT/devtools/browser/ID" on standard error.
        static const QRegularExpression listening(QStringLiteral("ws://127\\.0\\.0\\.1:(\\d+)/"));
        QByteArray printed;
        QElapsedTimer waited;
        waited.start();
        QRegularExpressionMatch match;
        while (waited.elapsed() < 30000 && !(match = listening.match(QString::fromUtf8(printed))).hasMatch()) {
            m_process.waitForReadyRead(200);
            printed += m_process.readAllStandardError();
            if (m_process.state() == QProcess::NotRunning)
                break;
        }
        if (!match.hasMatch()) {
            m_problem = QStringLiteral("chromium did not start: ") + QString::fromUtf8(printed.left(500));
            return false;
        }
        m_port = match.captured(1).toUShort();
        // A new tab and its own DevTools socket.
        QNetworkAccessManager http;
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/json/new?about:blank").arg(m_port)));
        std::unique_ptr<QNetworkReply> reply(http.put(request, QByteArray()));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        const QString socketUrl =
            QJsonDocument::fromJson(reply->readAll()).object().value("webSocketDebuggerUrl").toString();
        if (socketUrl.isEmpty()) {
            m_problem = QStringLiteral("chromium opened no tab");
            return false;
        }
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &message) {
            m_messages.append(QJsonDocument::fromJson(message.toUtf8()).object());
        });
        QEventLoop connected;
        QObject::connect(&m_socket, &QWebSocket::connected, &connected, &QEventLoop::quit);
        QTimer::singleShot(10000, &connected, &QEventLoop::quit);
        m_socket.open(QUrl(socketUrl));
        connected.exec();
        if (m_socket.state() != QAbstractSocket::ConnectedState) {
            m_problem = QStringLiteral("cannot reach chromium's DevTools");
            return false;
        }
        return true;
    }

    // One DevTools command; its "result", or an empty object after an error or 10 s.
    QJsonObject send(const QString &method, const QJsonObject &params = {})
    {
        const int id = ++m_lastId;
        m_socket.sendTextMessage(
            QString::fromUtf8(QJsonDocument(QJsonObject{{"id", id}, {"method", method}, {"params", params}})
                                  .toJson(QJsonDocument::Compact)));
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            for (qsizetype i = 0; i < m_messages.size(); ++i) {
                if (m_messages[i].value("id").toInt() == id)
                    return m_messages.takeAt(i).value("result").toObject();
            }
            QEventLoop wait;
            QTimer::singleShot(20, &wait, &QEventLoop::quit);
            wait.exec();
        }
        return {};
    }

    // A script's value (as JSON).
    QJsonValue evaluate(const QString &script)
    {
        return send("Runtime.evaluate", {{"expression", script}, {"returnByValue", true}})
            .value("result")
            .toObject()
            .value("value");
    }

    // Loads url and waits until the page has loaded.
    bool open(const QString &url)
    {
        evaluate(QStringLiteral("window.__norvelOld = true"));
        send("Page.navigate", {{"url", url}});
        return waitForNewPage();
    }

    // Focuses the field and types text into it, key by key as the browser types.
    void type(const QString &selector, const QString &text)
    {
        evaluate(QStringLiteral("document.querySelector(%1).focus()").arg(quoted(selector)));
        send("Input.insertText", {{"text", text}});
    }

    // Clicks the element and waits for the page it leads to.
    bool clickAndWait(const QString &selector)
    {
        evaluate(QStringLiteral("window.__norvelOld = true; document.querySelector(%1).click()").arg(quoted(selector)));
        return waitForNewPage();
    }

    QString text() { return evaluate(QStringLiteral("document.body ? document.body.innerText : ''")).toString(); }
    QString location() { return evaluate(QStringLiteral("location.href")).toString(); }

    static QString quoted(const QString &text)
    {
        return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    }

private:
    // The old page marked itself; a new document has no mark once it is complete.
    bool waitForNewPage()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 15000) {
            const QJsonValue state = evaluate(QStringLiteral("window.__norvelOld ? 'old' : document.readyState"));
            if (state.toString() == QLatin1String("complete"))
                return true;
            QEventLoop wait;
            QTimer::singleShot(50, &wait, &QEventLoop::quit);
            wait.exec();
        }
        return false;
    }

    QTemporaryDir m_profile;
    QProcess m_process;
    quint16 m_port = 0;
    QWebSocket m_socket;
    QList<QJsonObject> m_messages;
    int m_lastId = 0;
    QString m_problem;
};
