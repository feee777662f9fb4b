#pragma once

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// A real window made from QML text that imports the Norvel module, active so that
// keys reach it. The app silences logging, so QML warnings (binding and type
// errors) are collected here; a test fixture checks them in its TearDown.
class QmlTestWindow {
public:
    QmlTestWindow()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_engine.setOutputWarningsToStandardError(false);
        QObject::connect(&m_engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &warnings) {
            for (const QQmlError &warning : warnings)
                m_warnings << warning.toString();
        });
    }

    // Creates the window and waits until it is active; a failure is reported and leaves window() null.
    void load(const char *qml)
    {
        QQmlComponent component(&m_engine);
        component.setData(qml, QUrl());
        activate(component, [](QQuickWindow &) {});
    }
    // The same from a file of the module; show() makes the window visible where its QML does not.
    void load(const QUrl &url, const std::function<void(QQuickWindow &)> &show)
    {
        QQmlComponent component(&m_engine, url);
        activate(component, show);
    }

    QQmlEngine &engine() { return m_engine; }
    QQuickWindow *window() const { return m_window.get(); }
    const QStringList &warnings() const { return m_warnings; }

    // By object name, in the object tree or, for items that views such as StackView
    // made without a parent object, in the item tree.
    QQuickItem *find(const char *name) const
    {
        if (auto *item = m_window->findChild<QQuickItem *>(name))
            return item;
        return findItem(m_window->contentItem(), QString::fromUtf8(name));
    }
    void click(QQuickItem *item) const
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    void press(Qt::Key key) const { QTest::keyClick(m_window.get(), key); }
    void type(const char *text) const
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(m_window.get(), *c);
    }

private:
    static QQuickItem *findItem(QQuickItem *root, const QString &name)
    {
        for (QQuickItem *child : root->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = findItem(child, name))
                return found;
        }
        return nullptr;
    }

    void activate(QQmlComponent &component, const std::function<void(QQuickWindow &)> &show)
    {
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_TRUE(m_window) << qPrintable(component.errorString());
        show(*m_window);
        m_window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QStringList m_warnings;
};
