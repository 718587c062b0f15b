// The golden replays (tests/fixtures/replays) still play as they were recorded:
// every tick agrees and each game ends with its recorded end record. When a
// change to play is meant, `make golden-replays` records them again.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/replay/Replay.h"
#include "replay/replayRun.h"
#include "replay/replayStart.h"

namespace game {
namespace {

const std::filesystem::path kGolden =
    std::filesystem::path(VELLOMIRE_SOURCE_DIR) / "tests/fixtures/replays";

class GoldenReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenReplay, PlaysTickByTickAsRecorded) {
    std::string whyNot;
    const auto bytes = readReplayFile(kGolden / GetParam(), whyNot);
    ASSERT_TRUE(bytes) << whyNot;
    const ReplayVerdict verdict = verifyReplay(*bytes, VELLOMIRE_SOURCE_DIR);
    ASSERT_TRUE(verdict.error.empty()) << verdict.error;
    ASSERT_EQ(verdict.games.size(), 1u);
    EXPECT_TRUE(verdict.ok()) << verdict.games.front().summary()
                              << "\nIf play changed on purpose, run make golden-replays.";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenReplay,
                         ::testing::Values("ordinary-three-bosses.replay", "blitz.replay",
                                           "powerups-and-continue.replay",
                                           "second-game-of-a-run.replay"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

// Each golden game starts where it says: the kinds of game the set is meant to cover.
TEST(GoldenReplays, CoverBlitzAContinuedGameAndALaterGameOfARun) {
    const auto startOf = [](const char* file) {
        std::string whyNot;
        const auto bytes = readReplayFile(kGolden / file, whyNot);
        const auto replay = platform::decodeReplay(bytes.value_or(""), whyNot);
        return replay ? replayStartFrom(replay->tracks.at(0).start) : std::nullopt;
    };
    const auto blitz = startOf("blitz.replay");
    ASSERT_TRUE(blitz);
    EXPECT_EQ(blitz->configId, "blitz");
    const auto continued = startOf("powerups-and-continue.replay");
    ASSERT_TRUE(continued);
    EXPECT_EQ(continued->balance, 1);
    const auto second = startOf("second-game-of-a-run.replay");
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->seed);
    EXPECT_FALSE(second->streams.streams.empty());
}

}  // namespace
}  // namespace game
