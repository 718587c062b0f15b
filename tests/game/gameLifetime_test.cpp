// A game leaves nothing behind: once it is lost or abandoned, nothing of it runs
// on, and the next game of the same run plays as it would in a fresh process.
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "App.h"
#include "controllers/Game.h"
#include "controllers/gameController.h"
#include "game/support/GameSceneRun.h"
#include "gameEntities/Boss.h"
#include "gameEntities/Entity.h"
#include "harness/Harness.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/NativeBridge.h"
#include "scenes/gameScene.h"
#include "scenes/mainScene.h"
#include "startup.h"

namespace game {
namespace {

using platform::Millis;

constexpr double kSeed = 4242;
// Far longer than any fight, so a callback left behind would have its chance.
constexpr Millis kAfterwards = 40000;

bool sameRecord(const GameRecord& a, const GameRecord& b) {
    return toJson(a) == toJson(b);
}

// A whole app in the game scene, as the binary runs it. In place of a player, a
// guard takes out every goblin that comes on screen (as a rocket would, before
// the sweep of the same frame) but lets the boss's mini goblins through, so the
// game is lost during the first boss fight.
class PlayedRun : public testing::GameSceneRun {
public:
    PlayedRun() { h.rt().events().addEventListener("enterFrame", guard_); }

    void startGame() { GameSceneRun::startGame(kSeed); }
    bool fighting() const {
        const auto& ship = app->boss->ship();
        return ship && ship->phase() == BossPhase::Fighting && !ship->enemies().empty();
    }
    // Plays until the first boss drops its mini goblins.
    void untilFight() {
        ASSERT_TRUE(h.rt().runUntil([this] { return fighting(); }, 30 * 300));
    }
    // Quits the game from the pause dialog, as a player abandons one.
    void quit() {
        untilPlay();
        h.pressBack();
        ASSERT_TRUE(controller().pauseDisplayObject.has_value());
        h.tap(480 / 4.0, 320 / 1.82);
    }
    GameRecord untilEnd() {
        EXPECT_TRUE(h.rt().runUntil([this] { return ended.has_value(); }, 30 * 300));
        return ended.value_or(GameRecord{});
    }

private:
    platform::Listener guard_ = platform::makeListener([this](const platform::Event&) {
        if (!app->game || !game().isRunning()) return false;
        for (const auto& enemy : game().enemies()) {
            if (enemy->name == entityNames::enemy && enemy->onScreen && !enemy->isMinigoblin) {
                enemy->toDel = true;
            }
        }
        return false;
    });
};

// What a finished game may still have running, looked at a long while later.
struct Leftovers {
    std::size_t frameListeners, timers, tweens, bodies, sounds;
    long long score;
    std::string state;
    bool operator==(const Leftovers&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Leftovers& l) {
        return out << l.frameListeners << " frame listeners, " << l.timers << " timers, "
                   << l.tweens << " tweens, " << l.bodies << " bodies, " << l.sounds
                   << " sounds, score " << l.score << ", state \"" << l.state << '"';
    }
};

Leftovers leftovers(PlayedRun& run) {
    return {run.h.rt().events().listenerCount("enterFrame"),
            run.h.rt().timers().activeCount(),
            run.h.rt().tweens().activeCount(),
            run.h.rt().physics().bodyCount(),
            run.heard.ids.size(),
            run.game().score(),
            run.game().gameState};
}

// Once the game is over and the result or the menu shows, nothing of the game moves on.
void expectNothingRunsOn(PlayedRun& run) {
    // The result screen after a loss, the menu after a quit.
    ASSERT_TRUE(run.h.rt().runUntil([&] {
        const auto& scene = run.h.rt().scenes().currentSceneName();
        return scene != gameSceneName && !scene.empty();
    }));
    run.h.advance(1000);  // the fade settles
    EXPECT_FALSE(run.game().isRunning());
    EXPECT_FALSE(run.game().bossFightExists());
    EXPECT_EQ(run.h.rt().physics().bodyCount(), 0u);
    run.heard.clear();
    const Leftovers before = leftovers(run);
    const auto enemies = run.game().enemies().size();
    run.h.advance(kAfterwards);
    EXPECT_EQ(leftovers(run), before);
    EXPECT_TRUE(run.heard.ids.empty()) << "first sound asked for: " << run.heard.ids.front();
    EXPECT_EQ(run.game().enemies().size(), enemies);  // no mini goblin joins a lost game
}

GameRecord freshGameLostToTheFirstBoss() {
    PlayedRun fresh;
    fresh.startGame();
    return fresh.untilEnd();
}

TEST(GameLifetime, AGameLostToTheFirstBossLeavesNothingAndTheNextPlaysAsInAFreshRun) {
    PlayedRun run;
    run.startGame();
    run.untilFight();
    const GameRecord first = run.untilEnd();
    EXPECT_GT(first.totalScore, 0) << toJson(first).dump();
    EXPECT_EQ(run.app->boss->ship()->phase(), BossPhase::Fighting);  // stopped where it was
    expectNothingRunsOn(run);
    EXPECT_EQ(run.app->boss->ship()->phase(), BossPhase::Fighting);

    run.startGame();
    EXPECT_TRUE(sameRecord(run.untilEnd(), freshGameLostToTheFirstBoss()));
    EXPECT_TRUE(sameRecord(first, freshGameLostToTheFirstBoss()));
}

TEST(GameLifetime, AGameQuitDuringAFightLeavesNothingAndTheNextPlaysAsInAFreshRun) {
    PlayedRun run;
    run.startGame();
    run.untilFight();
    run.quit();
    expectNothingRunsOn(run);
    EXPECT_FALSE(run.ended);  // abandoned: no end record

    run.startGame();
    EXPECT_TRUE(sameRecord(run.untilEnd(), freshGameLostToTheFirstBoss()));
}

TEST(GameLifetime, EveryChallengeOfARunStartsItsOwnGame) {
    PlayedRun run;
    const auto challenge = [&](const char* id) {
        const nlohmann::json config{{"id", id}, {"seed", kSeed}, {"config", {{"id", "duel"}}}};
        run.h.rt().events().dispatchEvent(
            platform::PluginEvent("scoreflexStartChallenge", {{"config", config.dump()}}));
        EXPECT_TRUE(run.h.rt().runUntil([&] {
            return run.app->game && run.game().isRunning() && run.game().instanceId == id;
        }));
    };
    challenge("first");
    run.quit();  // abandoned: no end screen will clear the guard
    ASSERT_TRUE(run.h.rt().runUntil([&] { return !run.game().isRunning(); }));
    challenge("second");
    EXPECT_EQ(run.game().seed, kSeed);
}

}  // namespace
}  // namespace game
