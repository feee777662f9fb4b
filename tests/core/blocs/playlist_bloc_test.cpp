/*
 * Checks the exact sequence of states two blocs emit, each state noted as "status:value" in a
 * list. The playlist bloc has emitted by the time its call returns, so its list is compared at
 * once. The user bloc emits its first step inside the call and the expiry later from the event
 * loop, so its test waits for the count to grow.
 */
#include "core/records/record_test_support.h" // PrintTo for QString
#include "blocs/playlist_bloc.h"
#include "blocs/user_bloc.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

PlayListModelPtr playlist(const QString &id)
{
    return std::make_shared<PlayListModel>(PlayListModel{id, id, QStringLiteral("http://127.0.0.1:1/") + id});
}

// The playlist state only records: selecting a playlist is the session's work.
TEST(PlayListBloc, KeepsTheListAndRecordsTheSelection)
{
    auto bloc = std::make_shared<PlayListBloc>();
    QStringList seen; // status:selected id
    bloc->listen([&seen](const PlayListState &s) {
        seen << QStringLiteral("%1:%2").arg(int(s.status)).arg(s.selectedPlaylistId);
    });
    const QList<PlayListModelPtr> list{playlist(QStringLiteral("7")), playlist(QStringLiteral("8"))};
    bloc->updatePlayLists(list);
    EXPECT_EQ(bloc->state().status, PlayListProcessStatus::UPDATED);
    EXPECT_EQ(bloc->state().playlists, list);

    bloc->selectPlayList(QStringLiteral("8"));
    bloc->selectPlayList(QStringLiteral("7"));
    // The first entry has no id because updating the list selects nothing.
    EXPECT_EQ(seen, QStringList({"1:", "2:8", "2:7"}));
    EXPECT_EQ(bloc->state().playlists, list);
}

TEST(UserBloc, EmitsTheUpdateStepThenTheExpiry)
{
    auto bloc = std::make_shared<UserBloc>();
    QStringList seen;
    bloc->listen([&seen](const UserState &s) { seen << QStringLiteral("%1:%2").arg(int(s.status)).arg(s.expireAt); });
    bloc->updateExpired(QStringLiteral("1893456000"));
    // Read before the event loop runs again: only the step without the expiry may be there.
    EXPECT_EQ(seen, QStringList({"1:"}));
    ASSERT_TRUE(QTest::qWaitFor([&seen] { return seen.size() == 2; }, 1000));
    // The same expiry again is still delivered, thanks to the step between.
    bloc->updateExpired(QStringLiteral("1893456000"));
    ASSERT_TRUE(QTest::qWaitFor([&seen] { return seen.size() == 4; }, 1000));
    // The third state still carries the old expiry and differs from its neighbours by status
    // alone.
    EXPECT_EQ(seen, QStringList({"1:", "2:1893456000", "1:1893456000", "2:1893456000"}));
}

} // namespace
