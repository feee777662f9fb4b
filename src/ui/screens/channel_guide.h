#pragma once

#include "records/channel_model.h"
#include "records/program_model.h"
#include "ui/screens/guide_import_watch.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>

class ContentRepository;
class UtilRepository;

// Live TV's guide beside the preview: the programmes of the channel it shows, from the
// one on air, ten at most. They are fetched when the channel changes and again when an
// M3U playlist's guide has finished arriving (the watch says how far it is). UI thread
// only; the live TV screen owns it.
class ChannelGuide : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxProgrammes = 10;

    ChannelGuide(ContentRepository &content, const UtilRepository &util, QObject *parent = nullptr);

    GuideImportWatch *importWatch() { return &m_import; }
    // Per programme: time (start - stop), title, current.
    QVariantList rows() const;
    int count() const { return int(m_programmes.size()); }

    // The channel the preview shows now; its programmes follow. Null shows none.
    void show(ChannelModelPtr channel);
    // Back from full screen: the slice starts again at the programme on air.
    void dropEnded();

Q_SIGNALS:
    void changed();
    // The channel's programmes arrived and it holds them: its player shows them too.
    void fetched();

private:
    QCoro::Task<> fetch(ChannelModelPtr channel);

    ContentRepository &m_content;
    const UtilRepository &m_util;
    GuideImportWatch m_import;
    ChannelModelPtr m_channel;
    QList<ProgramModelPtr> m_programmes;
};
