#pragma once

#include "records/episod_model.h"
#include "ui/screens/detail_screen.h"

#include <QStringList>
#include <QVariantList>

// One series: cover, rating, description, Trailer and the favourite toggle on the
// left; director, cast, the season chips and the selected season's episodes on the
// right, each episode with the other player's button at its end (Right from the
// episode). The seasons and episodes live in the episode state machine, which this
// screen loads (Xtream) or finds loaded by the browser (M3U), and clears on leaving.
// Page argument: id, of a series in the loaded catalogue. UI thread only.
class SeriesDetailScreen : public DetailScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its page")
    Q_PROPERTY(QStringList seasonChips READ seasonChips NOTIFY episodesChanged)
    Q_PROPERTY(int selectedSeason READ selectedSeason NOTIFY episodesChanged)
    Q_PROPERTY(QVariantList episodes READ episodes NOTIFY episodesChanged)
    Q_PROPERTY(int selectedEpisode READ selectedEpisode NOTIFY episodesChanged)
    Q_PROPERTY(int highlightedChip READ highlightedChip NOTIFY highlightChanged)
    Q_PROPERTY(int highlightedEpisode READ highlightedEpisode NOTIFY highlightChanged)
    Q_PROPERTY(int otherPlayerEpisode READ otherPlayerEpisode NOTIFY highlightChanged)
public:
    // The highlight's groups after the buttons.
    enum Group { ButtonGroup, ChipGroup, EpisodeGroup, OtherPlayerGroup };

    explicit SeriesDetailScreen(const ScreenContext &context, QObject *parent = nullptr);
    ~SeriesDetailScreen() override;

    // Per season: its title and "(" the number of its episodes ")".
    QStringList seasonChips() const { return m_chips; }
    int selectedSeason() const;
    // The selected season's episodes, per row: id, title, icon, progress (0 to 1).
    QVariantList episodes() const;
    int selectedEpisode() const;
    int highlightedChip() const { return highlightIn(ChipGroup); }
    int highlightedEpisode() const { return highlightIn(EpisodeGroup); }
    // The episode whose other player's button is highlighted; -1 when none is.
    int otherPlayerEpisode() const { return highlightIn(OtherPlayerGroup) >= 0 ? m_lastEpisode : -1; }

    Q_INVOKABLE void selectSeason(int index);
    // An episode of the shown list; below 0 means the first of the first season.
    Q_INVOKABLE void openEpisode(int index);
    // Hands an episode of the shown list to the other player of the settings.
    Q_INVOKABLE void openEpisodeInOtherPlayer(int index);
    void goBack() override;

    QJsonObject reportState() const override;

Q_SIGNALS:
    void episodesChanged();

protected:
    QCoro::Task<> received(const QJsonObject &details) override;
    QList<Button> buttons() const override;
    QList<FocusGroups::Group> focusGroups() const override;
    void press(FocusGroups::Position at) override;
    Button buttonBeyondRow(FocusGroups::Position at) const override;

private:
    void refresh();
    QCoro::Task<> openEpisodeSteps(int index);
    int highlightIn(Group group) const;

    QStringList m_chips;
    QList<EpisodModelPtr> m_shown;
    // The episode highlighted last: the other player's button is its, and Left goes back to it.
    int m_lastEpisode = 0;
    int m_episodsListener = 0;
};
