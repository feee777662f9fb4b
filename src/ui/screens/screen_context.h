#pragma once

#include <QVariantMap>

class MyApp;

// What a screen is made with: the app whose state machines, services, dialogs,
// strings and navigation it works with, and the arguments of its page ({"kind":
// "series"}, {"id": ...}). The page frame hands it over when the page opens; a test
// builds a screen with its own.
struct ScreenContext {
    MyApp &app;
    QVariantMap arguments;
};
