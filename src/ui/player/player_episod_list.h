#pragma once

#include "records/episod_model.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The strip of a season's episodes under the playing episode: the current card, its
// keys, and where the list scrolls. It reports a choice (an index) or -1 when it was
// closed without one. UI thread only.
class PlayerEpisodList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the player screen")
    Q_PROPERTY(QVariantList episodes READ episodes CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
public:
    // The first visible card after opening, when the current one lies beyond this.
    static constexpr int kScrollOnOpenAfter = 5;
    // After a move, when the current card lies beyond this.
    static constexpr int kScrollOnMoveAfter = 2;
    // Scrolling puts the card this many places before the current one first.
    static constexpr int kCardsBefore = 2;

    PlayerEpisodList(QList<EpisodModelPtr> episodes, int selectedIndex, QObject *parent = nullptr);

    // Per card: title and icon.
    QVariantList episodes() const;
    int currentIndex() const { return m_current; }
    int count() const { return int(m_episodes.size()); }

    // The key map; key is a PhysicalKey::Key. True when the key meant something here.
    Q_INVOKABLE bool handleKeyboard(int key);
    // A click on a card.
    Q_INVOKABLE void choose(int index);
    // The down-arrow button.
    Q_INVOKABLE void close();
    // The first card to show after the first layout; -1 keeps the start.
    Q_INVOKABLE int openingScrollTarget() const;

Q_SIGNALS:
    void currentIndexChanged();
    // The view scrolls (300 ms, easing in and out) so that this card is first.
    void scrollRequested(int firstIndex);
    // A card was chosen, or -1: closed without a choice.
    void chosen(int index);

private:
    void move(int step);

    QList<EpisodModelPtr> m_episodes;
    int m_current = -1;
};
