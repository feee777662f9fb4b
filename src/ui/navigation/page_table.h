#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// Every page the navigation stack can hold: its name (the class name of the
// screen), the QML view that draws it and the controller class inside that view
// ("" while the page is a placeholder). The router refuses names not listed
// here, Main.qml pushes the view listed here and the journey report names the
// controller. Adding a page is one row plus its view and controller.
struct Page {
    QString name;
    QString view;       // relative to the Norvel module: "screens/HomeScreenView.qml"
    QString controller; // "HomeScreen"
    // Something plays on this page or a few presses away: the player library, tens of
    // megabytes, loads when the first such page opens rather than with the app.
    bool leadsToPlayer = false;
};

class PageTable {
public:
    static inline const QString splashScreen = QStringLiteral("SplashScreen");
    static inline const QString homeScreen = QStringLiteral("HomeScreen");
    static inline const QString channelsScreen = QStringLiteral("ChannelsScreen");
    // Movies and series; the page's "kind" argument says which.
    static inline const QString contentScreen = QStringLiteral("ContentScreen");
    static inline const QString contentDetailScreen = QStringLiteral("ContentDetailScreen");
    static inline const QString seriesDetailScreen = QStringLiteral("SeriesDetailScreen");
    static inline const QString playerScreen = QStringLiteral("PlayerScreen");
    static inline const QString catchUpScreen = QStringLiteral("CatchUpScreen");
    // A past programme playing; opened from either catch-up screen.
    static inline const QString catchUpPlayerScreen = QStringLiteral("CatchUpPlayerScreen");
    // Every channel's programmes on a grid; opened from live TV.
    static inline const QString guideScreen = QStringLiteral("GuideScreen");
    static inline const QString replyScreen = QStringLiteral("ReplyScreen");
    static inline const QString playlistScreen = QStringLiteral("PlaylistScreen");
    static inline const QString settingScreen = QStringLiteral("SettingScreen");

    static const QList<Page> &pages();
    // Null for a name that is no page.
    static const Page *find(const QString &name);
    // The view's resource URL; empty for a name that is no page.
    static QUrl viewUrl(const QString &name);
    // A file of the Norvel module ("dialogs/XView.qml") as a resource URL.
    static QUrl moduleUrl(const QString &view);
};
