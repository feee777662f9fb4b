// The detail views in the app's window over an M3U playlist: they draw their
// controllers without QML warnings, and a screen reader finds every button, chip
// and episode by name and presses them.
#include "ui/accessible_tree.h"
#include "ui/fake_players.h"
#include "ui/main_window_fixture.h"
#include "ui/player_test_catalogue.h"

#include "session/playlist_session.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace {

// Shows the detail pages in a real window and uses them only through the accessibility tree, as a
// screen reader would. shown() takes a snapshot of the visible controls of one role, shows()
// repeats it until a name turns up, and press() triggers a button by name. SetUp loads the
// catalogue and selects an M3U account before a page is pushed. The interface pointers are looked
// up afresh for each use, because a view may rebuild its controls in between.
struct DetailViews : MainWindowFixture {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        ASSERT_TRUE(PlayerTestCatalogue::load(*m_app));
        m_app->episodsBloc()->clear();
        ProviderAccount account = testProviderAccount();
        account.isM3uPlaylist = true;
        m_app->session().setAccount(account);
        QAccessible::setActive(true);
    }
    void TearDown() override
    {
        QAccessible::setActive(false);
        m_app->session().setAccount(testProviderAccount());
        m_app->episodsBloc()->clear();
        m_app->router().replaceAll(PageTable::homeScreen);
        // The base goes last, since the lines above still use its app.
        MainWindowFixture::TearDown();
    }

    // The shown controls of a role, by name; every one has a name.
    QHash<QString, QAccessibleInterface *> shown(QAccessible::Role role) const
    {
        QHash<QString, QAccessibleInterface *> named;
        for (QAccessibleInterface *iface : shownInterfaces(QAccessible::queryAccessibleInterface(m_view.window()))) {
            if (iface->role() != role)
                continue;
            // A nameless control is reported with its position and the walk goes on, so one run
            // lists them all. A fatal assertion could not be used in a function that returns a
            // value.
            EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty())
                << "at " << iface->rect().x() << "," << iface->rect().y();
            // Controls that share a name end up as one entry, the last one met.
            named.insert(iface->text(QAccessible::Name), iface);
        }
        return named;
    }
    bool shows(QAccessible::Role role, const QString &name) const
    {
        // Each attempt walks the tree again, as the view builds its controls some time after the
        // page is pushed.
        return QTest::qWaitFor([&] { return shown(role).contains(name); }, 3000);
    }
    void press(const QString &button) const
    {
        // An unknown name gives null here, and the assertion below then names the button that was
        // missing.
        QAccessibleInterface *iface = shown(QAccessible::Button).value(button);
        ASSERT_TRUE(iface && iface->actionInterface()) << qPrintable(button);
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
};

TEST_F(DetailViews, AScreenReaderFindsTheMoviesButtonsAndPressesThem)
{
    const AppStrings &strings = m_app->strings();
    const auto film = PlayerTestCatalogue::movie(*m_app, "Film A");
    // Set before the page is pushed: the trailer button needs a trailer, and the favourite
    // button's name depends on liked.
    film->trailer = QStringLiteral("t1");
    film->liked = false;
    QStringList opened;
    m_app->setUrlOpener([&opened](const QUrl &url) { opened << QString::fromUtf8(url.toEncoded()); });
    m_app->router().push(PageTable::contentDetailScreen, {{"id", film->id}});

    // Waiting for one button is enough: once it is there, the others are expected in the same tree
    // without a further wait.
    ASSERT_TRUE(shows(QAccessible::Button, strings.text("watch_now")));
    for (const QString &name : {strings.text("trailer"), strings.text("add_to_favorite"), QStringLiteral("Back")})
        EXPECT_TRUE(shown(QAccessible::Button).contains(name)) << qPrintable(name);
    press(strings.text("add_to_favorite"));
    EXPECT_TRUE(film->liked);
    // The button changes its name with the state, so the new name shows that the view followed the
    // record.
    EXPECT_TRUE(shows(QAccessible::Button, strings.text("remove_favorites")));
    press(strings.text("trailer"));
    // The opener holds a reference to the local list, so it is removed before that list goes out
    // of scope.
    m_app->setUrlOpener({});
    EXPECT_EQ(opened, QStringList{"https://www.youtube.com/watch?v=t1"});
    press(QStringLiteral("Back"));
    EXPECT_EQ(m_app->router().top(), PageTable::homeScreen);
}

TEST_F(DetailViews, TheSeriesViewNamesItsChipsAndEpisodesAndAChipChangesTheList)
{
    const auto &series = m_app->contentBloc()->state().series;
    ASSERT_EQ(series.size(), 1);
    // As the series browser does for an M3U playlist.
    m_app->episodsBloc()->loadEpisods(series.first(), {});
    // Eighteen episodes are ten of season one and eight of season two, the numbers the chips show
    // below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_app->episodsBloc()->state().episods.size() == 18; }, 2000));
    m_app->router().push(PageTable::seriesDetailScreen, {{"id", series.first()->id}});

    ASSERT_TRUE(shows(QAccessible::ListItem, "Saga S01E01"));
    QStringList chips;
    // Chips are told from other buttons by the closing bracket of their count, as in "(10)". Each
    // poll starts a new list, so names from an unfinished view do not pile up.
    const auto chipsShown = [&] {
        chips.clear();
        for (const QString &name : shown(QAccessible::Button).keys())
            if (name.endsWith(u')'))
                chips << name;
        // The hash gives its keys in no fixed order. Sorting puts the season with ten episodes
        // first, which the indexes below need.
        chips.sort();
        return chips.size() == 2;
    };
    ASSERT_TRUE(QTest::qWaitFor(chipsShown, 3000)) << qPrintable(shown(QAccessible::Button).keys().join(", "));
    EXPECT_TRUE(chips[0].endsWith(" (10)") && chips[1].endsWith(" (8)")) << qPrintable(chips.join(", "));
    EXPECT_TRUE(shown(QAccessible::Button).contains(m_app->strings().text("add_to_favorite")));

    press(chips[1]);
    EXPECT_TRUE(shows(QAccessible::ListItem, "Saga S02E08"));
    // The chip replaces the list and does not add to it: once the last episode of season two is
    // shown, the first of season one must be gone.
    EXPECT_FALSE(shown(QAccessible::ListItem).contains("Saga S01E01"));
}

} // namespace
