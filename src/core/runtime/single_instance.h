#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <optional>

// One app at a time for each user and data folder: two apps on one store would
// overwrite each other's writes. The first start holds a name in Linux's abstract
// socket namespace, which the kernel lets go with the process, so a killed app leaves
// nothing behind that could block the next start. A later start finds the name held,
// asks the running app to raise its window and ends. UI thread only.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        First,  // this process is the app; later starts ask it to raise its window
        Second, // another app holds the store (and was asked to raise its window): end this process
        Alone,  // nobody to ask and no name to hold (held by another user): run anyway
    };

    explicit SingleInstance(const QString &dataDirectory, QObject *parent = nullptr);

    // Holds the name, or finds the app that holds it and, given the activation token of
    // this start (Wayland's XDG_ACTIVATION_TOKEN, may be empty), asks it to raise its window.
    Role claim(const std::optional<QByteArray> &raiseWithToken);

    // How many later starts asked this app to raise its window.
    int raiseRequests() const { return m_raiseRequests; }

    // The name for a data folder: one per user and folder.
    static QString nameFor(const QString &dataDirectory);

Q_SIGNALS:
    // A later start asks to be shown; its token lets a Wayland compositor hand over the focus.
    void raiseRequested(const QByteArray &activationToken);

private:
    enum class Asked { Yes, NoAnswer, Stranger };
    Asked askRunningApp(const std::optional<QByteArray> &raiseWithToken) const;
    void acceptRequests();

    QString m_name;
    QLocalServer m_server;
    int m_raiseRequests = 0;
};
