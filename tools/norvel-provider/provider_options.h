#pragma once

#include "catalogue.h"
#include "fault_plan.h"
#include "media_recipe.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The command line of norvel-provider.
struct ProviderOptions {
    quint16 port = 0;
    QString user = QStringLiteral("demo");
    QString password = QStringLiteral("demo");
    CatalogueSizes sizes;
    quint64 seed = 1;
    int movieSeconds = MediaLength::kMovieSeconds;
    QString cacheDir;
    QString timezone = QStringLiteral("Europe/Berlin");
    QString expDate = QStringLiteral("1893455999");
    bool rawUnicode = false;
    bool adultLiveFirst = false; // the adult live category first, its channels first in the lists
    bool liveTwoAudio = false;   // live streams with two audio tracks
    QString m3uReferrer;         // sent as "#EXTVLCOPT:http-referrer=" on every movie entry of the playlists
    bool m3uGuide = true;        // the playlists' header names the guide
    QList<Fault> faults;
    QString logFile;
    int prepareMedia = 0; // media of the first N items per kind, made in the background at start
    bool prepareOnly = false;

    // nullopt with a message in error (or the help text, with exitCode 0).
    static std::optional<ProviderOptions> parse(const QStringList &arguments, QString *error, int *exitCode);
};
