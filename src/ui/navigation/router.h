#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

class QJSEngine;
class QQmlEngine;

// The navigation stack: pages of the page table by name, each with its arguments
// ({"kind": "movie"} for the movie browser). QML's StackView follows the signals;
// tests read the stack without a window. Names that are no page are refused.
// UI thread only; the app shell owns the one instance.
class Router : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Navigation)
    QML_SINGLETON
    Q_PROPERTY(QStringList stack READ stack NOTIFY stackChanged)
    Q_PROPERTY(QString top READ top NOTIFY stackChanged)
public:
    struct Entry {
        QString page;
        QVariantMap arguments;
        bool operator==(const Entry &) const = default;
    };

    // No default argument: QML must take the shell's instance from create(), not make its own.
    explicit Router(QObject *parent) : QObject(parent) {}
    static Router *create(QQmlEngine *, QJSEngine *);

    QStringList stack() const;
    QString top() const { return m_entries.isEmpty() ? QString() : m_entries.last().page; }
    const QList<Entry> &entries() const { return m_entries; }
    QVariantMap topArguments() const { return m_entries.isEmpty() ? QVariantMap() : m_entries.last().arguments; }
    // When the last page was pushed (steady clock): where a page's start-up time begins.
    std::chrono::steady_clock::time_point lastPushAt() const { return m_lastPushAt; }

    // False (and nothing changes) for a name that is no page.
    Q_INVOKABLE bool push(const QString &page, const QVariantMap &arguments = {});
    // The bottom page stays: popping it does nothing.
    Q_INVOKABLE void pop();
    // Pops every page above the bottom one: back home, once start-up has put it there.
    void popToBottom();
    Q_INVOKABLE bool replaceAll(const QString &page, const QVariantMap &arguments = {});
    Q_INVOKABLE QVariantMap argumentsAt(int index) const { return m_entries.value(index).arguments; }
    // The view of a page, for StackView.
    Q_INVOKABLE QUrl viewOf(const QString &page) const;
    // Runs then once, when page is next popped, unless context is gone by then: a screen
    // that opened a page learns that the user is back.
    void whenPopped(const QString &page, QObject *context, std::function<void()> then);

Q_SIGNALS:
    void pushed(const QString &page, const QVariantMap &arguments);
    void popped(const QString &page);
    void replacedAll(const QString &page, const QVariantMap &arguments);
    void stackChanged();

private:
    QList<Entry> m_entries;
    std::chrono::steady_clock::time_point m_lastPushAt;
};
