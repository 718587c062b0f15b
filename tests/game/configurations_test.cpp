// The rules tables: every value they hold, and the lookups by position.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "configurations/gameConfiguration.h"
#include "configurations/levels/levels.h"
#include "configurations/powerup_config.h"

namespace {

using game::GameConfiguration;
using game::Level;
using game::levels;
namespace powerup = game::powerup_config;

// Readers get the shared table itself and cannot change it.
static_assert(std::is_same_v<decltype(levels()), const std::vector<Level>&>);
static_assert(std::is_same_v<decltype(game::level(1)), const Level&>);

TEST(LevelsConfig, TenLevelsSharedAndNumberedFromOne) {
    ASSERT_EQ(levels().size(), 10u);
    EXPECT_EQ(&levels(), &levels());
    for (int number = 1; number <= 10; ++number) {
        EXPECT_EQ(&game::level(number), &levels()[number - 1]) << "level " << number;
    }
}

// Every value of the rules, from the design document. Invariants alone would let a
// wrong count or a swapped list through; spawning and pickups draw by position, so
// the lists' order is pinned too.
TEST(RulesTables, HoldEveryDesignedValue) {
    const std::vector<Level> expected = {
        // enemy_types, princesses, enemies_max, princess_arrival, powerup_types,
        // powerups_max, level_max_length
        {{1, 2}, {}, 4, 0, {3}, 1, 20000},
        {{1, 2, 3, 4}, {7}, 4, 50000, {2}, 1, 30000},
        {{1, 2, 3, 4, 5}, {7}, 6, 20000, {4, 3}, 2, 30000},
        {{1, 2, 3, 4}, {8}, 7, 20000, {2, 4}, 2, 45000},
        {{1, 2, 3, 4, 5}, {7}, 7, 20000, {3, 4}, 2, 45000},
        {{1, 2, 3, 4, 5, 6}, {7, 8}, 8, 15000, {2, 3, 4}, 3, 45000},
        {{1, 2, 3}, {7}, 9, 5000, {2}, 3, 50000},
        {{1, 2, 3, 4, 6}, {7, 8}, 9, 15000, {3, 4}, 1, 50000},
        {{1, 2, 3, 4, 5, 6}, {7, 8}, 10, 15000, {4}, 2, 60000},
        {{1, 2, 3, 4, 5, 6}, {7, 8}, 12, 15000, {3}, 1, 1000000},
    };
    ASSERT_EQ(levels().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const Level& got = levels()[i];
        const Level& want = expected[i];
        EXPECT_EQ(got.enemy_types, want.enemy_types);
        EXPECT_EQ(got.princesses, want.princesses);
        EXPECT_EQ(got.enemies_max, want.enemies_max);
        EXPECT_EQ(got.princess_arrival, want.princess_arrival);
        EXPECT_EQ(got.powerup_types, want.powerup_types);
        EXPECT_EQ(got.powerups_max, want.powerups_max);
        EXPECT_EQ(got.level_max_length, want.level_max_length);
    }

    // The ids also order the home's buttons, so the table above depends on them.
    EXPECT_EQ(powerup::LIFE, 1);
    EXPECT_EQ(powerup::SLOW_MOTION, 2);
    EXPECT_EQ(powerup::MEGA_BLAST, 3);
    EXPECT_EQ(powerup::FIRE_BLAST, 4);
    EXPECT_EQ(powerup::SLOW_MOTION_DELAY, 5000);
    EXPECT_EQ(powerup::FIRE_BLAST_DELAY, 6000);

    EXPECT_EQ(GameConfiguration::ROCKETS_ON_SCREEN, 5);
    EXPECT_EQ(GameConfiguration::POWERUP_APPEARS_FACTOR, 4);
    EXPECT_EQ(GameConfiguration::blitzStartLevel, 6);
    EXPECT_EQ(GameConfiguration::timeBeforeCountForDiamond, 3600000);
    EXPECT_EQ(GameConfiguration::nbDiamondRewardShare, 5);
    EXPECT_EQ(GameConfiguration::survivor_mode.enemy_speed_multiplier, 2);
    EXPECT_EQ(GameConfiguration::survivor_mode.LIVES_COUNT, 1);
    EXPECT_FALSE(GameConfiguration::IS_DEV_BUILD);
    EXPECT_FALSE(GameConfiguration::facebookPageUrl.empty());
}

TEST(GameConfig, RuntimeVariablesStartEmptyAndBelongToTheirOwner) {
    GameConfiguration first;
    EXPECT_FALSE(first.runtimeVariables.networkAvailable);
    EXPECT_FALSE(first.runtimeVariables.giveDiamond.has_value());
    EXPECT_FALSE(first.runtimeVariables.startingChallenge.has_value());

    first.runtimeVariables.networkAvailable = true;
    first.runtimeVariables.giveDiamond = false;
    first.runtimeVariables.startingChallenge = true;
    // A fresh app gets fresh state: nothing leaks through a shared global.
    GameConfiguration second;
    EXPECT_FALSE(second.runtimeVariables.networkAvailable);
    EXPECT_FALSE(second.runtimeVariables.giveDiamond.has_value());
    EXPECT_FALSE(second.runtimeVariables.startingChallenge.has_value());
}

}  // namespace
