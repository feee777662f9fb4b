// Catch-up in the real app against the stand-in provider, whose clock runs an hour
// ahead of the app's: from live TV's guide button a past programme plays from the
// archive (the provider got its start on its own clock and its length in minutes)
// and the next button steps to the next one; from home, the catch-up browser plays a
// programme chosen with keys, and leaving the player clears the search.
#include "ui/end_to_end/catch_up_journey_steps.h"
#include "support/app_journey.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

const QTimeZone kProviderZone("Europe/Berlin");

// What the provider must be asked for the programme a player page reports.
QString archiveQuery(const QJsonObject &playerPage)
{
    const qint64 start = playerPage.value("programmeStart").toString().toLongLong();
    const qint64 stop = playerPage.value("programmeStop").toString().toLongLong();
    return QStringLiteral("&stream=%1&start=%2&duration=%3")
        .arg(playerPage.value("channel").toString(),
             QDateTime::fromSecsSinceEpoch(start, kProviderZone).toString("yyyy-MM-dd:HH-mm"))
        .arg((stop - start) / 60);
}

bool providerWasAsked(AppJourney &app, const QString &query)
{
    for (const QJsonValue &request : app.provider().requests()) {
        const QString target = request.toObject().value("target").toString();
        if (target.startsWith("/streaming/timeshift.php?") && target.endsWith(query))
            return true;
    }
    return false;
}

TEST(CatchUpEndToEnd, TheGuideButtonPlaysAPastProgrammeAndNextStepsOn)
{
    AppJourney app({"--live", "12", "--movies", "1", "--series", "1", "--timezone", "Europe/Berlin"});
    app.setTimeZone("UTC");
    const int number = app.provider().firstChannelWithYesterdaysArchive();
    ASSERT_GT(number, 0);
    const auto run = app.run("until HomeScreen 30\n"
                             "press Live TV\n"
                             "until ChannelsScreen\n"
                             "until-playing 20\n"
                             + CatchUpSteps::playYesterdaysFirstProgramme(number)
                             + "click 640 300\n"
                               "press Next\n"
                               "until-screen programmeIndex=1 5\n"
                               "until-playing 20\n"
                               "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 3);
    const QJsonObject guide = AppJourney::screenOf(run.states[0]);
    const QString today = QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd");
    EXPECT_EQ(guide.value("channel").toString(), app.provider().liveStreamIdAt(number));
    EXPECT_EQ(guide.value("day").toString(), today) << "the guide opens on today";

    const QJsonObject first = AppJourney::screenOf(run.states[1]);
    EXPECT_EQ(first.value("programmeIndex").toInt(), 0);
    EXPECT_TRUE(run.states[1].value("player").toObject().value("playing").toBool());
    EXPECT_TRUE(providerWasAsked(app, archiveQuery(first))) << archiveQuery(first).toStdString();

    const QJsonObject next = AppJourney::screenOf(run.states[2]);
    EXPECT_EQ(next.value("programmeStart").toString(), first.value("programmeStop").toString());
    EXPECT_TRUE(run.states[2].value("player").toObject().value("playing").toBool());
    EXPECT_TRUE(providerWasAsked(app, archiveQuery(next))) << archiveQuery(next).toStdString();
}

// A word of the first channel with archive in the first category that has one: what
// the journey types into the search box. Empty when no title has a plain word.
QString searchWordFor(AppJourney &app)
{
    const QJsonArray categories = app.provider().get(ProviderFixture::apiPath("get_live_categories")).json().array();
    const QJsonArray streams = app.provider().get(ProviderFixture::apiPath("get_live_streams")).json().array();
    for (const QJsonValue &category : categories) {
        for (const QJsonValue &stream : streams) {
            const QJsonObject channel = stream.toObject();
            if (channel.value("category_id").toVariant().toString() != category["category_id"].toVariant().toString()
                || channel.value("tv_archive").toInt() != 1)
                continue;
            for (const QString &word : channel.value("name").toString().split(' ')) {
                if (word.size() >= 3 && QRegularExpression("^[A-Za-z]+$").match(word).hasMatch())
                    return word.toLower();
            }
            return QString();
        }
    }
    return QString();
}

TEST(CatchUpEndToEnd, TheBrowserPlaysAProgrammeAndLeavingClearsTheSearch)
{
    AppJourney app({"--live", "12", "--movies", "1", "--series", "1", "--timezone", "Europe/Berlin"});
    app.setTimeZone("UTC");
    const QString word = searchWordFor(app);
    ASSERT_FALSE(word.isEmpty());
    // Home: the first arrow lights Live TV, then on to Catch Up. The browser: the mark to
    // the first category, Enter; the search box (a click, as a person would) narrows the
    // channels; Tab to the channels, Enter; Right to the first day, Right to its first
    // programme, Enter.
    const auto run = app.run(QStringLiteral("until HomeScreen 30\n"
                                            "key Down\n"
                                            "key Right\n"
                                            "key Down\n"
                                            "key Right\n"
                                            "key Return\n"
                                            "until ReplyScreen 5\n"
                                            "until-screen loading=false 20\n"
                                            "key Right\n"
                                            "key Return\n"
                                            "state\n"
                                            "click 600 93\n"
                                            "type %1\n"
                                            "key Return\n"
                                            "until-screen search=%1 5\n")
                                 .arg(word)
                             + CatchUpSteps::kPlayFirstArchivedProgramme
                             + QStringLiteral("key Escape\n"
                                              "wait 0.3\n"
                                              "state\n"
                                              "key Return\n"
                                              "until ReplyScreen 5\n"
                                              "until-screen search= 5\n"
                                              "state\n"));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 5);
    const QJsonObject browser = AppJourney::screenOf(run.states[0]);
    EXPECT_EQ(browser.value("categoryIndex").toInt(), 0);
    EXPECT_GT(browser.value("channels").toInt(), 0);

    const QJsonObject chosen = AppJourney::screenOf(run.states[1]);
    EXPECT_EQ(chosen.value("search").toString(), word);
    EXPECT_FALSE(chosen.value("channel").toString().isEmpty());
    EXPECT_EQ(chosen.value("dayIndex").toInt(), 0);
    EXPECT_EQ(chosen.value("programmeIndex").toInt(), 0);
    EXPECT_EQ(chosen.value("column").toString(), QStringLiteral("programmes"));

    const QJsonObject playing = AppJourney::screenOf(run.states[2]);
    EXPECT_EQ(playing.value("channel").toString(), chosen.value("channel").toString());
    EXPECT_TRUE(run.states[2].value("player").toObject().value("playing").toBool());
    EXPECT_TRUE(providerWasAsked(app, archiveQuery(playing)));

    EXPECT_EQ(run.states[3].value("dialog").toObject().value("title").toString(),
              QStringLiteral("Stop Video Playback?"));
    EXPECT_EQ(run.states[4].value("top").toObject().value("page").toString(), QStringLiteral("ReplyScreen"));
    EXPECT_EQ(AppJourney::screenOf(run.states[4]).value("search").toString(), QString());
}

} // namespace
