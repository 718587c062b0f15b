// The rules tables: their shape, the invariants spawning relies on, and the lookups by position.
#include <gtest/gtest.h>

#include <algorithm>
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

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

TEST(LevelsConfig, TenLevelsSharedAndNumberedFromOne) {
    ASSERT_EQ(levels().size(), 10u);
    EXPECT_EQ(&levels(), &levels());
    for (int number = 1; number <= 10; ++number) {
        EXPECT_EQ(&game::level(number), &levels()[number - 1]) << "level " << number;
    }
}

TEST(LevelsConfig, EveryLevelCanSpawnAndOffersOnlyButtonPowerups) {
    for (std::size_t i = 0; i < levels().size(); ++i) {
        const Level& level = levels()[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_FALSE(level.enemy_types.empty());
        for (int type : level.enemy_types) EXPECT_TRUE(type >= 1 && type <= 6) << type;
        for (int type : level.princesses) EXPECT_TRUE(type == 7 || type == 8) << type;
        // A spawner period without types, or types without a period, would never spawn.
        EXPECT_EQ(level.princesses.empty(), level.princess_arrival == 0);
        EXPECT_GE(level.princess_arrival, 0);
        EXPECT_FALSE(level.powerup_types.empty());
        for (int id : level.powerup_types) {
            EXPECT_TRUE(id >= powerup::SLOW_MOTION && id <= powerup::FIRE_BLAST) << id;
        }
        EXPECT_FALSE(contains(level.powerup_types, powerup::LIFE));
        EXPECT_GE(level.powerups_max, 1);
        EXPECT_GT(level.enemies_max, 0);
        EXPECT_GT(level.level_max_length, 0);
        // Levels only get more crowded.
        if (i > 0) {
            EXPECT_GE(level.enemies_max, levels()[i - 1].enemies_max);
        }
    }
}

// Draws index into these lists, so their order is part of the rules.
TEST(LevelsConfig, ListsKeepTheirOrder) {
    struct Case {
        int level;
        std::vector<int> princesses;
        std::vector<int> powerup_types;
    };
    const std::vector<Case> cases = {
        {1, {}, {powerup::MEGA_BLAST}},
        {3, {7}, {powerup::FIRE_BLAST, powerup::MEGA_BLAST}},
        {4, {8}, {powerup::SLOW_MOTION, powerup::FIRE_BLAST}},
        {6, {7, 8}, {powerup::SLOW_MOTION, powerup::MEGA_BLAST, powerup::FIRE_BLAST}},
        {8, {7, 8}, {powerup::MEGA_BLAST, powerup::FIRE_BLAST}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(game::level(c.level).princesses, c.princesses);
        EXPECT_EQ(game::level(c.level).powerup_types, c.powerup_types);
    }
    EXPECT_EQ(game::level(8).enemy_types, (std::vector<int>{1, 2, 3, 4, 6}));
}

TEST(LevelsConfig, LastLevelOutlastsAllOthers) {
    const Level& last = levels().back();
    EXPECT_EQ(last.level_max_length, 1000000);
    for (std::size_t i = 0; i + 1 < levels().size(); ++i) {
        EXPECT_LT(levels()[i].level_max_length, last.level_max_length) << "level " << i + 1;
    }
}

TEST(PowerupConfig, IdsFollowTheButtonOrder) {
    // Button of id n is the (n - 1)-th: slow motion, mega blast, fire blast.
    EXPECT_EQ(powerup::SLOW_MOTION - 1, 1);
    EXPECT_EQ(powerup::MEGA_BLAST - 1, 2);
    EXPECT_EQ(powerup::FIRE_BLAST - 1, 3);
    EXPECT_LT(powerup::LIFE, powerup::SLOW_MOTION);
    EXPECT_GT(powerup::SLOW_MOTION_DELAY, 0);
    EXPECT_GT(powerup::FIRE_BLAST_DELAY, 0);
}

TEST(GameConfig, RulesFitTheLevelTable) {
    constexpr int blitz = GameConfiguration::blitzStartLevel;
    EXPECT_GE(blitz, 1);
    EXPECT_LE(blitz, static_cast<int>(levels().size()));
    EXPECT_GE(GameConfiguration::survivor_mode.LIVES_COUNT, 1);
    EXPECT_GT(GameConfiguration::survivor_mode.enemy_speed_multiplier, 0);
    EXPECT_GT(GameConfiguration::ROCKETS_ON_SCREEN, 0);
    EXPECT_GT(GameConfiguration::POWERUP_APPEARS_FACTOR, 0);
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
