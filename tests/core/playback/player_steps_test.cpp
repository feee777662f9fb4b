// The fixed seek and volume steps, against a scripted engine.
#include "repositories/player_repository.h"
#include "support/fake_player_engine.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(PlayerSteps, SeekStopsAtTheEnds)
{
    const struct {
        std::chrono::microseconds position, duration;
        bool forward;
        std::chrono::microseconds target;
    } cases[] = {
        {30s, 100s, true, 40s},    {90s, 100s, true, 100s}, // exactly ten seconds left
        {92s, 100s, true, 100s},                            // eight left: to the end
        {0s, 0s, true, 0s},                                 // nothing known: the end is the start
        {30s, 100s, false, 20s},   {10s, 100s, false, 0s},  // exactly ten seconds in
        {9500ms, 100s, false, 0s}, {10'000'001us, 100s, false, 1us},
    };
    for (const auto &c : cases) {
        FakePlayerEngine engine;
        engine.positionValue = c.position;
        engine.durationValue = c.duration;
        c.forward ? PlayerRepository::seekForward(engine) : PlayerRepository::seekPreview(engine);
        ASSERT_EQ(engine.seeks.size(), 1);
        EXPECT_EQ(engine.seeks.first(), c.target) << c.position.count() << (c.forward ? " forward" : " back");
    }
}

TEST(PlayerSteps, VolumeMovesByTenFromTheEngineValue)
{
    FakePlayerEngine engine;
    engine.volumeValue = 95;
    PlayerRepository::volumUp(engine);
    PlayerRepository::volumUp(engine);
    PlayerRepository::volumDown(engine);
    EXPECT_EQ(engine.volumes, (QList<double>{105, 115, 105}));
}

} // namespace
