#pragma once

#include "ui/screens/screen_context.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The splash screen's start step: the stored device values, the device
// identity, then the account load (not waited for). The screen leaves when the
// selection replaces the stack by the home screen. UI thread only.
class SplashScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its page")
public:
    explicit SplashScreen(const ScreenContext &context, QObject *parent = nullptr) : QObject(parent), m_app(context.app)
    {
    }

    // Called once when the screen is shown.
    Q_INVOKABLE void start();

private:
    MyApp &m_app;
};
