#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The navigation stack, by screen name ("SplashScreen", "HomeScreen", ...). QML's
// StackView follows its signals; tests read the stack without a window.
// UI thread only; the app shell owns the one instance.
class Router : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Navigation)
    QML_SINGLETON
    Q_PROPERTY(QStringList stack READ stack NOTIFY stackChanged)
    Q_PROPERTY(QString top READ top NOTIFY stackChanged)
public:
    // No default argument: QML must take the shell's instance from create(), not make its own.
    explicit Router(QObject *parent) : QObject(parent) {}
    static Router *create(QQmlEngine *, QJSEngine *);

    QStringList stack() const { return m_stack; }
    QString top() const { return m_stack.isEmpty() ? QString() : m_stack.last(); }

    Q_INVOKABLE void push(const QString &screen);
    // The bottom screen stays: popping it does nothing.
    Q_INVOKABLE void pop();
    Q_INVOKABLE void replaceAll(const QString &screen);

Q_SIGNALS:
    void pushed(const QString &screen);
    void popped(const QString &screen);
    void replacedAll(const QString &screen);
    void stackChanged();

private:
    QStringList m_stack;
};
