#pragma once

#include "records/channel_model.h"
#include "records/contents_type.h"
#include "records/program_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ContentBloc;
class PlayerEngine;
class UtilRepository;

// The lines under a channel's name in the player's bottom bar: the programme on air and
// the next one, the times and progress of the one on air, the indicator's form and the
// stream's picture size. A live channel takes them from its own guide, held until
// another channel comes; catch-up shows the chosen programme and the one after it.
// Part of the player overlay, which refreshes it once a second; it notifies only when
// something it shows changed. UI thread only.
class PlayerProgrammeLine : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the player overlay")
    Q_PROPERTY(QString currentText READ currentText NOTIFY changed)
    Q_PROPERTY(QString nextText READ nextText NOTIFY changed)
    Q_PROPERTY(bool currentOnAir READ currentOnAir NOTIFY changed)
    Q_PROPERTY(Indicator indicator READ indicator NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString startText READ startText NOTIFY changed)
    Q_PROPERTY(QString stopText READ stopText NOTIFY changed)
    Q_PROPERTY(QString videoSizeText READ videoSizeText NOTIFY changed)
public:
    // Indicator forms under the bottom bar's information: position and duration; the
    // "Live" mark over a plain line; the line of the programme on air with its times.
    enum Indicator { Times, LiveLine, LiveProgress };
    Q_ENUM(Indicator)

    PlayerProgrammeLine(const PlayerEngine &player, const UtilRepository &times, const ContentBloc &catalogue,
                        QObject *parent = nullptr);

    // The clock for programme times, epoch seconds; tests set their own.
    void setClock(std::function<qint64()> now) { m_now = std::move(now); }

    // What the player shows now (another channel, a skip), then refresh().
    void show(ContentsType type, const ChannelModelPtr &channel);
    void refresh();

    // A programme as one line: its start time, three spaces, its title.
    QString currentText() const { return m_shown.currentText; }
    QString nextText() const { return m_shown.nextText; }
    // The title alone of the programme on air (live) or the chosen one (catch-up); empty
    // when there is none.
    QString currentTitle() const { return m_shown.currentTitle; }
    bool currentOnAir() const { return m_shown.currentOnAir; }
    Indicator indicator() const { return m_shown.indicator; }
    // 0..1 of the programme on air.
    double progress() const { return m_shown.progress; }
    QString startText() const { return m_shown.startText; }
    QString stopText() const { return m_shown.stopText; }
    // "1920 x 1080", empty before the stream says.
    QString videoSizeText() const { return m_shown.videoSizeText; }

Q_SIGNALS:
    void changed();

private:
    struct Shown {
        QString currentText;
        QString currentTitle;
        QString nextText;
        bool currentOnAir = false;
        Indicator indicator = Times;
        double progress = 0;
        QString startText;
        QString stopText;
        QString videoSizeText;

        bool operator==(const Shown &) const = default;
    };

    void findProgrammes();
    Shown computeShown() const;
    QString programmeLine(const ProgramModelPtr &programme) const;

    const PlayerEngine &m_player;
    const UtilRepository &m_times;
    const ContentBloc &m_catalogue;
    std::function<qint64()> m_now;

    ContentsType m_type = ContentsType::movie;
    // Live: the channel held and its programmes.
    QString m_heldChannelId;
    QList<ProgramModelPtr> m_programmes;
    ProgramModelPtr m_current;
    ProgramModelPtr m_next;
    Shown m_shown;
};
