// The interface language: decided at the first start, chosen in the settings.
#include "blocs/localization_bloc.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct LocalizationTest : ::testing::Test {
    // Must stay above storage: members are built in this order, storage takes its path from here,
    // and the directory is removed only after storage is gone.
    QTemporaryDir dir;
    StorageRepository storage{dir.path()};
    void SetUp() override { QCoro::waitFor(storage.initCoreStorage()); }
};

TEST_F(LocalizationTest, FirstStartTakesTheSystemLanguageWhenSupported)
{
    // The region is dropped, and the older codes iw and in become he and id. An unsupported
    // language, an empty name and the plain C locale all end at en.
    const struct {
        const char *system;
        const char *code;
    } cases[] = {{"de_DE", "de"}, {"pt_BR", "pt"}, {"iw_IL", "he"}, {"in_ID", "id"},
                 {"xx_XX", "en"}, {"", "en"},      {"C", "en"}};
    for (const auto &c : cases) {
        // Clears what the previous round stored, since a stored code would win over the system
        // language.
        storage.saveCoreData(StorageKeys::languageCode, QString());
        EXPECT_EQ(decideStartLanguage(storage, c.system).toStdString(), c.code) << c.system;
        EXPECT_EQ(storage.getCoreData(StorageKeys::languageCode).toStdString(), c.code) << "stored";
    }
    storage.saveCoreData(StorageKeys::languageCode, "pt_br");
    EXPECT_EQ(decideStartLanguage(storage, "de_DE"), "pt_br") << "a stored choice wins";
}

TEST_F(LocalizationTest, ChoosingALanguageStoresItLowerCase)
{
    auto bloc = std::make_shared<LocalizationBloc>(storage);
    QList<LocalizationProcessStatus> seen;
    bloc->listen([&](const LocalizationState &state) { seen << state.status; });
    bloc->selectLanguage("pt_BR");
    // SELECTED may follow after the call returns, so the event loop runs until it is seen, for at
    // most a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == LocalizationProcessStatus::SELECTED; }, 1000));
    EXPECT_EQ(seen, QList({LocalizationProcessStatus::SELECT, LocalizationProcessStatus::SELECTED}));
    EXPECT_EQ(bloc->state().selectedCode, "pt_br");
    EXPECT_EQ(storage.getCoreData(StorageKeys::languageCode), "pt_br");
}

} // namespace
