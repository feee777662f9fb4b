/*
 * Keeps the index of the current card over a list fixed at construction, and answers the view
 * through signals. Arrow keys just move the card; Enter, a click and closing all end in chosen().
 */
#include "ui/player/player_episod_list.h"

#include "ui/focus/physical_key.h"

#include <QVariantMap>

// An index outside the list becomes -1, no current card: Right then goes to card 0, and Enter
// reports -1 just as closing does.
PlayerEpisodList::PlayerEpisodList(QList<EpisodModelPtr> episodes, int selectedIndex, QObject *parent)
    : QObject(parent), m_episodes(std::move(episodes)),
      m_current(selectedIndex >= 0 && selectedIndex < m_episodes.size() ? selectedIndex : -1)
{
}

QVariantList PlayerEpisodList::episodes() const
{
    QVariantList cards;
    for (const auto &episode : m_episodes)
        cards.append(
            QVariantMap{{QStringLiteral("title"), episode->title}, {QStringLiteral("icon"), episode->icon.toString()}});
    return cards;
}

bool PlayerEpisodList::handleKeyboard(int key)
{
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Escape:
        close();
        return true;
    case PhysicalKey::Enter:
        Q_EMIT chosen(m_current);
        return true;
    case PhysicalKey::Right:
        move(1);
        return true;
    case PhysicalKey::Left:
        move(-1);
        return true;
    default:
        return false;
    }
}

void PlayerEpisodList::choose(int index)
{
    if (index < 0 || index >= count())
        return;
    m_current = index;
    Q_EMIT currentIndexChanged();
    Q_EMIT chosen(index);
}

void PlayerEpisodList::close()
{
    Q_EMIT chosen(-1);
}

// Card 6 gives 4, so two cards show before it; card 5 gives -1.
int PlayerEpisodList::openingScrollTarget() const
{
    return m_current > kScrollOnOpenAfter ? m_current - kCardsBefore : -1;
}

// Stops at both ends without wrapping. Reaching card 3 scrolls to 1; reaching card 2 scrolls
// nothing.
void PlayerEpisodList::move(int step)
{
    const int target = m_current + step;
    if (target < 0 || target >= count())
        return;
    m_current = target;
    Q_EMIT currentIndexChanged();
    if (m_current > kScrollOnMoveAfter)
        Q_EMIT scrollRequested(m_current - kCardsBefore);
}
