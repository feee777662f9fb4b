#include "core/models/record_test_support.h" // PrintTo for QString
#include "runtime/app_config.h"
#include "runtime/http_override.h"
#include "blocs/playlist_bloc.h"
#include "blocs/user_bloc.h"
#include "repositories/data_encode_repository.h"
#include "repositories/playlist_repository.h"
#include "repositories/util_repository.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

PlayListModelPtr playlist(const QString &id)
{
    return std::make_shared<PlayListModel>(PlayListModel{id, id, QStringLiteral("http://127.0.0.1:1/") + id});
}

struct PlayListBlocTest : ::testing::Test {
    QTemporaryDir dir;
    StorageRepository storage{dir.path()};
    UtilRepository util{storage};
    DataEncodeRepository dataEncode;
    PlaylistRepository repository{MyHttpOverrides::createHttpClient(PlaylistRepository::kTimeout), storage, util,
                                  dataEncode};
    std::shared_ptr<PlayListBloc> bloc = std::make_shared<PlayListBloc>(repository);
    // Status and, at that moment, the stored recent playlist.
    QStringList seen;

    void SetUp() override
    {
        AppConfig::instance().reset();
        QCoro::waitFor(storage.initCoreStorage());
        // No content state: a selection ends quietly after its login attempt.
        repository.setBlocs({bloc, {}, {}});
        bloc->listen([this](const PlayListState &s) {
            seen << QStringLiteral("%1:%2:%3")
                        .arg(int(s.status))
                        .arg(s.selectedPlaylistId, storage.getCoreData(StorageKeys::recentPlaylistId));
        });
        // Nothing listens on port 1, so the login fails at once.
        bloc->updatePlayLists({playlist(QStringLiteral("7")), playlist(QStringLiteral("8"))});
    }
    void TearDown() override { AppConfig::instance().reset(); }
};

TEST_F(PlayListBlocTest, UpdateKeepsTheListAndSelectionFollowsTheRepository)
{
    EXPECT_EQ(bloc->state().status, PlayListProcessStatus::UPDATED);
    ASSERT_EQ(bloc->state().playlists.size(), 2);

    // Already selected: only the state follows, nothing is stored.
    bloc->selectPlayList(QStringLiteral("8"), true);
    // Not yet selected: the repository selects first, so the id is stored before SELECTED.
    bloc->selectPlayList(QStringLiteral("7"), false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return seen.size() == 3; }, 5000));
    EXPECT_EQ(seen, QStringList({"1::", "2:8:", "2:7:7"})) << seen.join(' ').toStdString();
    EXPECT_EQ(bloc->state().playlists.size(), 2);
}

TEST(UserBloc, EmitsTheUpdateStepThenTheExpiry)
{
    auto bloc = std::make_shared<UserBloc>();
    QStringList seen;
    bloc->listen([&seen](const UserState &s) { seen << QStringLiteral("%1:%2").arg(int(s.status)).arg(s.expireAt); });
    bloc->updateExpired(QStringLiteral("1893456000"));
    EXPECT_EQ(seen, QStringList({"1:"}));
    ASSERT_TRUE(QTest::qWaitFor([&seen] { return seen.size() == 2; }, 1000));
    // The same expiry again is still delivered, thanks to the step between.
    bloc->updateExpired(QStringLiteral("1893456000"));
    ASSERT_TRUE(QTest::qWaitFor([&seen] { return seen.size() == 4; }, 1000));
    EXPECT_EQ(seen, QStringList({"1:", "2:1893456000", "1:1893456000", "2:1893456000"}));
}

} // namespace
