#pragma once

#include "blocs/localization_bloc.h"
#include "ui/shell/my_app.h"

#include <QTest>

// Chooses the interface language as the language dialog's "OK" does; true once the
// app has switched to it.
inline bool useLanguage(MyApp &app, const QString &code)
{
    app.localizationBloc().selectLanguage(code);
    return QTest::qWaitFor([&] { return app.strings().languageCode() == code.toLower(); }, 2000);
}
