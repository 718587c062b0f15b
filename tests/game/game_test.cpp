#include "controllers/Game.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "controllers/soundController.h"
#include "game/support/PlayedGame.h"
#include "gameEntities/Enemy.h"
#include "gameEntities/Hero.h"
#include "gameEntities/Home.h"
#include "gameEntities/Rocket.h"
#include "harness/Harness.h"
#include "libs/numbers.h"
#include "platform/core/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "startup.h"

namespace game {
namespace {

using platform::Millis;

// The ready-go sign lasts 2500 ms; play begins at the first tick after it.
constexpr Millis kReadyGo = 2500;

class GameTest : public testing::PlayedGameTest {
protected:
    std::vector<GameRecord> ends;
    platform::Listener onEnd = platform::makeListener([this](const platform::Event& e) {
        ends.push_back(e.as<GameEvent>()->params);
        return false;
    });

    void start(std::optional<std::string> configId = std::nullopt, double seed = 42) {
        h.rt().events().addEventListener("game", onEnd);
        startGame(std::move(configId), seed);
    }
    int fired(int first) const {
        return static_cast<int>(std::count_if(heard.ids.begin(), heard.ids.end(), [first](int id) {
            return id >= first && id < first + 3;
        }));
    }
};

TEST_F(GameTest, AnOrdinaryGameClimbsLevelsOnTimeAndWaitsForTheLastGoblin) {
    guard = [](const Entity&) { return true; };
    start();
    const Millis started = h.rt().now();
    untilPlay();
    EXPECT_NEAR(h.rt().now() - started, kReadyGo, 40);
    const Millis play = h.rt().now();
    auto levelAt = [&](Millis sincePlay) {
        h.rt().runUntil([&] { return h.rt().now() >= play + sincePlay; });
        return game->level();
    };
    EXPECT_EQ(levelAt(19900), 1);
    EXPECT_EQ(levelAt(20100), 2);
    EXPECT_EQ(game->enemyInterval(), 900);
    EXPECT_EQ(levelAt(49900), 2);
    EXPECT_EQ(levelAt(50100), 3);
    EXPECT_EQ(game->enemyInterval(), 800);

    // From now on goblins stay in the sky until they come near the home: the end
    // of level 3 waits for them.
    guard = [](const Entity& e) { return e.y > 200; };
    EXPECT_EQ(levelAt(79900), 3);
    h.advance(200);
    const auto waiting = game->enemies().size();
    ASSERT_GT(waiting, 0u);
    h.advance(1000);
    EXPECT_EQ(game->level(), 3);
    EXPECT_EQ(game->gameState, "play");
    EXPECT_LE(game->enemies().size(), waiting);  // nothing new comes
    EXPECT_EQ(game->bossNumber(), 1);

    guard = [](const Entity&) { return true; };
    h.advance(600);  // a look, every 500 ms, finds the sky clear: the boss comes
    EXPECT_TRUE(game->bossFightExists());
    EXPECT_EQ(game->gameState, "boss");
    EXPECT_EQ(game->level(), 3);
}

TEST_F(GameTest, BlitzStartsAtLevelSixWithFastSpawnsAndAPrincessAtFiveSeconds) {
    // Goblins are taken out only near the home, so the sky fills up to the cap.
    guard = [](const Entity& e) { return e.y > 200; };
    start("blitz");
    EXPECT_EQ(game->level(), 6);
    EXPECT_EQ(game->enemyInterval(), 350);
    auto princesses = [&] {
        return std::count_if(game->enemies().begin(), game->enemies().end(),
                             [](const auto& e) { return e->name == entityNames::fakeEnemy; });
    };
    h.rt().runUntil([&] { return h.rt().now() >= 4950; });
    EXPECT_EQ(princesses(), 0);
    h.advance(100);
    EXPECT_EQ(princesses(), 1);

    // The princess spawner alternates 7 and 8, and a run that makes nothing
    // (two princesses already crossing) does not move the turn on.
    std::vector<int> made;
    // Held, so that no new enemy can take the place of one already seen.
    std::vector<std::shared_ptr<Entity>> seen;
    bool capFilledWithPrincesses = false;
    std::size_t lastTotal = 8, lastGoblins = 8;
    int quietRuns = 0;
    std::size_t before = 0;
    while (game->level() == 6) {
        h.advance(100);
        // A goblin joins only a sky below the cap (8 at level 6), princesses and the
        // princess spawner's falling type 8 counted; at most one comes between two
        // looks, 100 ms apart.
        const auto total = game->enemies().size();
        const auto goblins = static_cast<std::size_t>(
            std::count_if(game->enemies().begin(), game->enemies().end(),
                          [](const auto& e) { return static_cast<const Enemy&>(*e).type() <= 6; }));
        if (goblins > lastGoblins && game->level() == 6) {
            EXPECT_LT(lastTotal, 8u) << h.rt().now();
        }
        lastTotal = total;
        lastGoblins = goblins;
        capFilledWithPrincesses |= princesses() == 2 && total >= 8;
        for (const auto& e : game->enemies()) {
            if (std::find(seen.begin(), seen.end(), e) != seen.end()) continue;
            seen.push_back(e);
            const auto type = static_cast<const Enemy&>(*e).type();
            if ((type == 7 || type == 8) && game->level() == 6) made.push_back(type);
        }
        if (static_cast<long long>(h.rt().now()) % 5000 < 100) {
            quietRuns += made.size() == before;
            before = made.size();
        }
        ASSERT_EQ(game->gameState, "play");
    }
    ASSERT_GE(made.size(), 4u);
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i], i % 2 == 0 ? 7 : 8) << i;
    EXPECT_GT(quietRuns, 0);
    EXPECT_TRUE(capFilledWithPrincesses);
}

TEST_F(GameTest, TouchesFireOnlyAboveTheHomeAndAtMostFiveRocketsFly) {
    start();
    untilPlay();
    h.tap(240, 266.67);
    EXPECT_EQ(game->shots(), 0);
    EXPECT_TRUE(game->rockets().empty());
    h.tap(240, 266);
    EXPECT_EQ(game->shots(), 1);
    EXPECT_EQ(game->rockets().size(), 1u);

    for (int i = 0; i < 5; ++i) h.tap(100 + 60 * i, 40);
    EXPECT_EQ(game->shots(), 6);
    EXPECT_EQ(game->rockets().size(), 5u);
    EXPECT_EQ(fired(sound_config::Standard_fire1), 5);  // the sixth made no sound
    EXPECT_EQ(game->hero()->sprite()->sequence(), "shootRight");
}

TEST_F(GameTest, TheSweepScoresKillsButNotGoblinsThatReachedTheHome) {
    start();
    untilPlay();
    ASSERT_TRUE(h.rt().runUntil([&] {
        return std::count_if(game->enemies().begin(), game->enemies().end(),
                             [](const auto& e) { return e->onScreen; }) >= 2;
    }));
    const auto layerSize = [&] { return game->playLayer()->numChildren(); };
    auto first = game->enemies()[0];
    auto second = game->enemies()[1];

    // One that stood on the home goes without a kill, a score or an explosion.
    first->attacking = true;
    first->killedBy = "home";
    first->toDel = true;
    auto children = layerSize();
    h.ticks(1);
    EXPECT_EQ(game->kills(), 0);
    EXPECT_EQ(game->score(), 0);
    EXPECT_EQ(layerSize(), children - 1);

    // A struck one counts, shows what it earned and explodes, though no shot was
    // counted: the accuracy stays finite.
    second->toDel = true;
    children = layerSize();
    h.ticks(1);
    EXPECT_EQ(game->kills(), 1);
    EXPECT_EQ(game->score(), second->points);
    EXPECT_EQ(second->earned, second->points);
    EXPECT_EQ(layerSize(), children - 1 + 2);  // gone; a blast and its points label
    EXPECT_EQ(game->record().accuracy, 0);
    game->addPoints(1000);
    EXPECT_EQ(game->score(), second->points + 1000);
}

TEST_F(GameTest, TheClockCountsPlayTime) {
    const std::pair<std::pair<int, int>, const char*> texts[] = {
        {{0, 0}, "00:00"}, {{9, 5}, "09:05"}, {{12, 45}, "12:45"}, {{100, 0}, "100:00"}};
    for (const auto& [time, text] : texts) EXPECT_EQ(clockText(time.first, time.second), text);

    guard = [](const Entity&) { return true; };
    start();
    untilPlay();
    h.advance(65 * 1000);
    EXPECT_EQ(game->clock(), "01:05");
}

TEST_F(GameTest, ALostGameEndsWithItsRecord) {
    start(std::nullopt, 7);
    untilPlay();
    h.tap(470, 10);
    h.tap(10, 10);
    ASSERT_TRUE(h.rt().runUntil([&] { return !ends.empty(); }, 30 * 60));
    ASSERT_EQ(ends.size(), 1u);
    const GameRecord& end = ends[0];
    EXPECT_EQ(end.rockets, 2);
    EXPECT_EQ(end.enemies, game->kills());
    EXPECT_DOUBLE_EQ(end.accuracy, end.enemies / 2.0);
    EXPECT_EQ(end.totalScore, game->score());
    EXPECT_EQ(end.worldNumber, 2);
    EXPECT_FALSE(end.instanceId);
    EXPECT_FALSE(end.configId);
    EXPECT_EQ(end.time, game->clock());
    EXPECT_EQ(game->gameState, "gameover");
    EXPECT_TRUE(game->home()->powerupThumbs.empty());  // the home is disposed of
    const auto json = toJson(end);
    EXPECT_EQ(json["rockets"], 2);
    EXPECT_FALSE(json.contains("configId"));
    // Nothing of it runs on.
    const auto count = game->enemies().size();
    h.advance(5000);
    EXPECT_EQ(game->enemies().size(), count);
    EXPECT_EQ(ends.size(), 1u);
}

}  // namespace
}  // namespace game
