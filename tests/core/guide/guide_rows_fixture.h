/*
 * Lets a test question a guide rows source over a guide it wrote itself. The fixture opens a
 * playlist box in a temporary directory and fills its guide store directly, without any XML.
 * GuideAnswers listens to the source and files each answer under its ticket, so a test asks, waits
 * for the ticket and then reads the result. It has to be attached before the first question, or an
 * answer may be missed.
 */
#pragma once

// A playlist box with a guide store written straight from programmes, and the guide rows
// source over it, with answers collected by ticket.

#include "guide/guide_store.h"
#include "guide/playlist_guide_rows.h"
#include "storage/storage_repository.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

struct GuideAnswers {
    QHash<quint64, QList<GuideRow>> rows;
    QHash<quint64, QList<GuideSearchHit>> hits;
    QHash<quint64, QList<GuideChannelName>> channels;
    // Shared by all three kinds of answer, so wait() needs only the ticket and a test can also
    // check which answer came first.
    QList<quint64> order; // tickets as answered
    int changes = 0;

    // The connections live as long as the source and hold this object's address, so it must not be
    // moved and must outlive the answers.
    explicit GuideAnswers(GuideRowsSource &source)
    {
        QObject::connect(&source, &GuideRowsSource::rowsReady, &source, [this](quint64 t, const QList<GuideRow> &r) {
            rows.insert(t, r);
            order.append(t);
        });
        QObject::connect(&source, &GuideRowsSource::searchReady, &source,
                         [this](quint64 t, const QList<GuideSearchHit> &h) {
                             hits.insert(t, h);
                             order.append(t);
                         });
        QObject::connect(&source, &GuideRowsSource::guideChannelsReady, &source,
                         [this](quint64 t, const QList<GuideChannelName> &c) {
                             channels.insert(t, c);
                             order.append(t);
                         });
        QObject::connect(&source, &GuideRowsSource::guideChanged, &source, [this] { ++changes; });
    }

    // True at once if the ticket was answered before the call; false when the time runs out.
    bool wait(quint64 ticket, int ms = 10000)
    {
        return QTest::qWaitFor([&] { return order.contains(ticket); }, ms);
    }
};

struct GuideRowsFixture : ::testing::Test {
    QTemporaryDir dir;
    StorageRepository storage{dir.path()};

    void SetUp() override
    {
        QCoro::waitFor(storage.initCoreStorage());
        QCoro::waitFor(storage.initDataStroage(QStringLiteral("guide-rows")));
    }

    // Usable only after SetUp has opened the playlist's box.
    QString storePath() const { return storage.playlistFile(QStringLiteral("guide.sqlite")); }

    struct Programme {
        QByteArray channel;
        qint64 start, stop;
        QByteArray title;
    };

    // Puts a guide of these channels (id, display name) and programmes in place.
    void writeGuide(const QList<std::pair<QByteArray, QByteArray>> &channels, const QList<Programme> &programmes)
    {
        QString error;
        // The store is local and closes on return, so a source opened afterwards finds the
        // finished guide. A failed ASSERT leaves only this function, not the calling test.
        const auto store = GuideStore::open(storePath(), &error);
        ASSERT_TRUE(store) << error.toStdString();
        ASSERT_TRUE(store->beginImport());
        QList<XmltvChannel> declared;
        for (const auto &[id, name] : channels)
            declared.append({id, {name}});
        QList<XmltvProgramme> listed;
        // The description comes from the title, so "News" is described as "About News".
        for (const Programme &p : programmes)
            listed.append({p.channel, p.start, p.stop, p.title, QByteArray("About ") + p.title});
        ASSERT_TRUE(store->addChannels(declared));
        ASSERT_TRUE(store->addProgrammes(listed));
        // Channels and programmes have to be added between beginImport() and this call, which puts
        // them in place.
        ASSERT_TRUE(store->finishImport(true)) << store->error().toStdString();
    }

    // The archive follows from the days: 0 leaves it off, 3 turns it on with three days.
    static ChannelModelPtr channel(const QString &id, const QString &title, const QString &epgId = {},
                                   int archiveDays = 0)
    {
        auto c = std::make_shared<ChannelModel>();
        c->id = id;
        c->title = title;
        c->epgId = epgId;
        c->tvArchive = archiveDays > 0;
        c->panelArchiveDays = archiveDays;
        return c;
    }
};
