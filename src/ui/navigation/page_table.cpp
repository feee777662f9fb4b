/*
 * Holds the fixed table of pages and answers lookups by page name. The router checks names through
 * find(), viewUrl() turns a name into a loadable address, and the screen maker reads the
 * controller column to choose a class. A row's three texts must therefore agree with the router's
 * callers, the QML file and the screen class.
 */
#include "ui/navigation/page_table.h"

const QList<Page> &PageTable::pages()
{
    // Gives the fourth column a readable name; rows that leave it out keep the default of false.
    constexpr bool leadsToPlayer = true;
    // Built on the first call and never changed, so the pointers find() hands out stay valid until
    // the program ends.
    static const QList<Page> table{
        {splashScreen, QStringLiteral("screens/SplashScreenView.qml"), QStringLiteral("SplashScreen")},
        {homeScreen, QStringLiteral("screens/HomeScreenView.qml"), QStringLiteral("HomeScreen")},
        {channelsScreen, QStringLiteral("screens/ChannelsScreenView.qml"), QStringLiteral("ChannelsScreen"),
         leadsToPlayer},
        {contentScreen, QStringLiteral("screens/ContentScreenView.qml"), QStringLiteral("ContentScreen"),
         leadsToPlayer},
        {contentDetailScreen, QStringLiteral("screens/ContentDetailScreenView.qml"),
         QStringLiteral("ContentDetailScreen"), leadsToPlayer},
        {seriesDetailScreen, QStringLiteral("screens/SeriesDetailScreenView.qml"), QStringLiteral("SeriesDetailScreen"),
         leadsToPlayer},
        {playerScreen, QStringLiteral("screens/PlayerScreenView.qml"), QStringLiteral("PlayerScreen"), leadsToPlayer},
        {catchUpScreen, QStringLiteral("screens/CatchUpScreenView.qml"), QStringLiteral("CatchUpScreen"),
         leadsToPlayer},
        {catchUpPlayerScreen, QStringLiteral("screens/CatchUpPlayerScreenView.qml"),
         QStringLiteral("CatchUpPlayerScreen"), leadsToPlayer},
        {guideScreen, QStringLiteral("screens/GuideScreenView.qml"), QStringLiteral("GuideScreen"), leadsToPlayer},
        {replyScreen, QStringLiteral("screens/ReplyScreenView.qml"), QStringLiteral("ReplyScreen"), leadsToPlayer},
        {playlistScreen, QStringLiteral("screens/PlaylistScreenView.qml"), QStringLiteral("PlaylistScreen")},
        {settingScreen, QStringLiteral("screens/SettingScreenView.qml"), QStringLiteral("SettingScreen")},
    };
    return table;
}

const Page *PageTable::find(const QString &name)
{
    for (const Page &page : pages()) {
        // The match is exact and case-sensitive: "homescreen" finds nothing.
        if (page.name == name)
            return &page;
    }
    return nullptr;
}

QUrl PageTable::viewUrl(const QString &name)
{
    const Page *page = find(name);
    return page ? moduleUrl(page->view) : QUrl();
}

QUrl PageTable::moduleUrl(const QString &view)
{
    // The prefix ends in a slash, so view must not start with one: "screens/HomeScreenView.qml"
    // gives "qrc:/qt/qml/Norvel/screens/HomeScreenView.qml".
    return QUrl(QStringLiteral("qrc:/qt/qml/Norvel/") + view);
}
