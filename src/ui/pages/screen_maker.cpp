/*
 * Makes the controller object for a page name. The name leads to a row of the page table, the
 * row's controller text to a function in a hash, and that function to a new screen built from the
 * app and the page's arguments. A new screen class has to be added to the type list in makers() as
 * well as to the page table.
 */
#include "ui/pages/screen_maker.h"

#include "ui/navigation/page_table.h"
#include "ui/screens/catch_up_player_screen.h"
#include "ui/screens/catch_up_screen.h"
#include "ui/screens/channels_screen.h"
#include "ui/screens/content_detail_screen.h"
#include "ui/screens/content_screen.h"
#include "ui/screens/guide_screen.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/player_screen.h"
#include "ui/screens/playlist_screen.h"
#include "ui/screens/reply_screen.h"
#include "ui/screens/series_detail_screen.h"
#include "ui/screens/setting_screen.h"
#include "ui/screens/splash_screen.h"
#include "ui/shell/my_app.h"

#include <QHash>

namespace {

using Make = QObject *(*)(const ScreenContext &);

template <class Screen> QObject *makeScreen(const ScreenContext &context)
{
    // Nothing here keeps the pointer; a PageFrame given the screen as its controller becomes its
    // parent.
    return new Screen(context);
}

template <class... Screens> QHash<QString, Make> byClassName()
{
    // The key comes from the class itself, so PlaylistScreen is filed under "PlaylistScreen". Each
    // class needs its own Q_OBJECT, or it would be filed under its base's name.
    return {{QString::fromLatin1(Screens::staticMetaObject.className()), &makeScreen<Screens>}...};
}

// Every screen a page can hold, by the class name the page table gives.
const QHash<QString, Make> &makers()
{
    static const QHash<QString, Make> table =
        byClassName<SplashScreen, HomeScreen, ChannelsScreen, ContentScreen, ContentDetailScreen, SeriesDetailScreen,
                    PlayerScreen, CatchUpScreen, CatchUpPlayerScreen, GuideScreen, ReplyScreen, PlaylistScreen,
                    SettingScreen>();
    return table;
}

} // namespace

ScreenMaker::ScreenMaker(MyApp &app, QObject *parent) : QObject(parent), m_app(app) {}

ScreenMaker *ScreenMaker::create(QQmlEngine *, QJSEngine *)
{
    // The QML side's way in to the app, as for the navigation and the dialogs; the
    // engine owns what it gets.
    return new ScreenMaker(*MyApp::instance(), nullptr);
}

QObject *ScreenMaker::screenFor(const QString &page, const ScreenContext &context)
{
    const Page *row = PageTable::find(page);
    // A controller text with no entry yields a null function, so an unknown page and a page
    // without a screen class both end in a null result.
    const Make make = row ? makers().value(row->controller) : nullptr;
    return make ? make(context) : nullptr;
}

QObject *ScreenMaker::make(const QString &page, const QVariantMap &arguments) const
{
    return screenFor(page, {m_app, arguments});
}
