#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controllers/Game.h"
#include "controllers/soundController.h"
#include "game/support/PlayedGame.h"
#include "gameEntities/Enemy.h"
#include "gameEntities/Hero.h"
#include "gameEntities/Home.h"
#include "gameEntities/Powerup.h"
#include "harness/Harness.h"
#include "platform/core/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "startup.h"

namespace game {
namespace {

using platform::Millis;

constexpr int kSlowMotion = 2, kMegaBlast = 3, kFireBlast = 4;

class GamePowerupsTest : public testing::PlayedGameTest {
protected:
    void start(std::optional<std::string> configId = std::nullopt) {
        startGame(std::move(configId));
        untilPlay();
    }
    void until(Millis t) {
        h.rt().runUntil([&] { return h.rt().now() >= t; });
    }

    Home& home() const { return *game->home(); }
    platform::Image& button(int kind) const { return *home().powerupThumbs.at(kind - 2); }
    bool lit(int kind) const { return button(kind).alpha >= Home::buttonOpacityOn; }
    void tap(int kind) { h.tap(button(kind).x, button(kind).y); }
    // As if its pickup had been shot.
    void light(int kind) { home().activatePowerupAvailability(kind); }

    std::vector<std::shared_ptr<Entity>> onScreen(std::string_view name) const {
        std::vector<std::shared_ptr<Entity>> found;
        for (const auto& e : game->enemies()) {
            if (e->name == name && e->onScreen && !e->toDel) found.push_back(e);
        }
        return found;
    }
    // The first goblin on screen, struck and swept away; nothing when the level
    // ends before one comes.
    std::shared_ptr<Entity> killOne() {
        std::shared_ptr<Entity> goblin;
        const int level = game->level();
        const auto ended = [&] { return game->level() != level || game->bossFightExists(); };
        EXPECT_TRUE(h.rt().runUntil([&] {
            const auto goblins = onScreen(entityNames::enemy);
            if (!goblins.empty()) goblin = goblins.front();
            return goblin != nullptr || ended();
        }));
        if (!goblin || ended()) return nullptr;
        goblin->toDel = true;
        h.ticks(1);
        return goblin;
    }
    std::shared_ptr<Entity> princess() {
        std::shared_ptr<Entity> found;
        h.rt().runUntil([&] {
            const auto princesses = onScreen(entityNames::fakeEnemy);
            if (!princesses.empty()) found = princesses.front();
            return found != nullptr;
        });
        return found;
    }
    // Takes out every goblin as it comes until the level ends; how many pickups
    // of each kind were made meanwhile.
    std::map<int, int> killThroughLevel() {
        std::map<int, int> made;
        std::array<std::shared_ptr<Powerup>, 3> last{game->pickup(2), game->pickup(3),
                                                     game->pickup(4)};
        while (killOne()) {
            for (int kind = kSlowMotion; kind <= kFireBlast; ++kind) {
                auto& seen = last[static_cast<std::size_t>(kind - kSlowMotion)];
                if (game->pickup(kind) != seen) ++made[kind];
                seen = game->pickup(kind);
            }
        }
        return made;
    }
};

TEST_F(GamePowerupsTest, EveryFourthKillOwesAPickupUntilOneCanBeMade) {
    start();
    // Level 1 offers mega blast only, once: the first comes with the 4th kill.
    for (int kill = 1; kill <= 3; ++kill) {
        ASSERT_TRUE(killOne());
        EXPECT_FALSE(game->pickup(kMegaBlast)) << kill;
    }
    auto fourth = killOne();
    ASSERT_EQ(game->kills(), 4);
    const auto first = game->pickup(kMegaBlast);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent().get(), game->playLayer());
    EXPECT_DOUBLE_EQ(first->x, std::clamp(fourth->x, 46.0, 480 - 46.0));
    EXPECT_DOUBLE_EQ(first->y, std::clamp(fourth->y, 46.0, 320 - 46.0));
    const Millis firstAt = h.rt().now();

    // The 8th and 12th kills come when the kind is ready again, but the level's one
    // mega blast has been made.
    EXPECT_TRUE(killThroughLevel().empty());
    EXPECT_GE(game->kills(), 12);
    EXPECT_GT(h.rt().now(), firstAt + 3000 + 4000);

    // Level 2 offers slow motion: still owed from level 1, but its button is lit,
    // so each removal draws again and makes nothing until the button is spent.
    light(kSlowMotion);
    ASSERT_TRUE(killOne());
    ASSERT_TRUE(killOne());
    EXPECT_FALSE(game->pickup(kSlowMotion));
    home().deactivatePowerupAvailability(kSlowMotion);
    ASSERT_NE(game->kills() % 4, 3);  // the next kill is not a 4th: only the debt makes one
    ASSERT_TRUE(killOne());
    EXPECT_TRUE(game->pickup(kSlowMotion));

    // Level 3 allows two of each of its kinds, whatever level 1 made.
    EXPECT_EQ(killThroughLevel(), (std::map<int, int>{}));
    ASSERT_EQ(game->level(), 3);
    EXPECT_EQ(killThroughLevel(), (std::map<int, int>{{kMegaBlast, 2}, {kFireBlast, 2}}));
}

TEST_F(GamePowerupsTest, MiniGoblinsCountAsKillsButMakeNoPickup) {
    guard = [](const Entity&) { return true; };
    start();
    // Lit buttons keep level 3 from using up its pickups before the boss comes.
    ASSERT_TRUE(h.rt().runUntil([&] { return game->level() == 3; }, 30 * 120));
    light(kMegaBlast);
    light(kFireBlast);
    ASSERT_TRUE(h.rt().runUntil([&] { return game->bossFightExists(); }, 30 * 120));
    home().deactivatePowerupAvailability(kMegaBlast);
    home().deactivatePowerupAvailability(kFireBlast);
    const long long kills = game->kills();
    const std::array before{game->pickup(kSlowMotion), game->pickup(kMegaBlast),
                            game->pickup(kFireBlast)};
    ASSERT_TRUE(h.rt().runUntil([&] { return game->kills() >= kills + 8; }, 30 * 120));
    ASSERT_TRUE(game->bossFightExists());
    const std::array after{game->pickup(kSlowMotion), game->pickup(kMegaBlast),
                           game->pickup(kFireBlast)};
    EXPECT_EQ(after, before);
}

TEST_F(GamePowerupsTest, AShotPickupLightsItsButtonAndThePressSpendsIt) {
    guard = [](const Entity&) { return true; };
    start();
    ASSERT_TRUE(h.rt().runUntil([&] { return game->pickup(kMegaBlast) != nullptr; }));
    const auto pickup = game->pickup(kMegaBlast);
    h.advance(Powerup::fadeInTime);
    h.tap(pickup->x, pickup->y);
    ASSERT_TRUE(h.rt().runUntil([&] { return lit(kMegaBlast); }, 90));
    EXPECT_EQ(heard.count(sound_config::Power_up), 1);
    h.advance(200);
    EXPECT_FALSE(pickup->parent());

    const long long score = game->score();
    tap(kMegaBlast);
    EXPECT_FALSE(lit(kMegaBlast));
    h.advance(200);
    EXPECT_EQ(heard.count(sound_config::Mega_blast), 1);
    EXPECT_FALSE(game->hero()->canShoot);  // up in the blast's flight
    EXPECT_GT(game->score(), score);
}

TEST_F(GamePowerupsTest, APressWithinTheGuardIsRefusedAndLetsTheNextOneThrough) {
    start();
    ASSERT_TRUE(killOne());  // points count from the first kill on
    const long long score = game->score();
    light(kSlowMotion);
    light(kFireBlast);
    tap(kSlowMotion);  // accepted
    EXPECT_FALSE(lit(kSlowMotion));
    tap(kFireBlast);  // well within 200 ms: refused
    EXPECT_TRUE(lit(kFireBlast));
    EXPECT_FALSE(game->hero()->hasFireBlast);
    tap(kFireBlast);  // still within 200 ms of the first, but the guard has gone
    EXPECT_FALSE(lit(kFireBlast));
    EXPECT_TRUE(game->hero()->hasFireBlast);
    EXPECT_EQ(heard.count(sound_config::Fire_blast_on), 1);
    h.advance(100);
    EXPECT_EQ(heard.count(sound_config::Slow_motion_in), 1);
    EXPECT_EQ(game->score(), score + 2);  // a point for each effect, none for the refusal
}

TEST_F(GamePowerupsTest, SlowMotionPressedAgainStartsItsTimeAgainWithoutSlowingTwice) {
    // Blitz brings a princess at 5 s; goblins are taken out near the home.
    guard = [](const Entity& e) { return e.y > 200; };
    start("blitz");
    const auto crossing = princess();
    ASSERT_TRUE(crossing);
    const double speed = crossing->speed;

    light(kSlowMotion);
    tap(kSlowMotion);
    h.advance(200);
    EXPECT_DOUBLE_EQ(crossing->speed, speed / 2);
    ASSERT_TRUE(game->hero()->slowMotionImg);
    // Goblins that come now are made slow.
    const auto before = game->enemies();
    std::shared_ptr<Entity> newcomer;
    ASSERT_TRUE(h.rt().runUntil([&] {
        for (const auto& e : game->enemies()) {
            if (std::find(before.begin(), before.end(), e) == before.end()) newcomer = e;
        }
        return newcomer != nullptr;
    }));
    EXPECT_DOUBLE_EQ(newcomer->speed, static_cast<const Enemy&>(*newcomer).config().speed * 1);

    h.advance(2000);
    light(kSlowMotion);
    tap(kSlowMotion);
    ASSERT_TRUE(h.rt().runUntil([&] { return heard.count(sound_config::Slow_motion_in) == 2; }));
    const Millis renewed = h.rt().now();
    EXPECT_DOUBLE_EQ(crossing->speed, speed / 2);
    EXPECT_TRUE(game->hero()->slowMotionImg);

    until(renewed + 4900);
    EXPECT_EQ(heard.count(sound_config::Slow_motion_out), 0);
    EXPECT_DOUBLE_EQ(crossing->speed, speed / 2);
    until(renewed + 5100);
    EXPECT_EQ(heard.count(sound_config::Slow_motion_out), 1);
    EXPECT_DOUBLE_EQ(crossing->speed, speed);
    EXPECT_FALSE(game->hero()->slowMotionImg);
}

TEST_F(GamePowerupsTest, AMegaBlastStopsAtAGoblinStandingOnTheHome) {
    start();
    ASSERT_TRUE(h.rt().runUntil([&] { return onScreen(entityNames::enemy).size() >= 3; }));
    const auto goblins = onScreen(entityNames::enemy);
    goblins[1]->killedBy = "home";

    light(kMegaBlast);
    tap(kMegaBlast);
    h.advance(400);
    // The one before it is blasted and scored; it and the ones after it stay.
    const auto& left = game->enemies();
    EXPECT_EQ(std::count(left.begin(), left.end(), goblins[0]), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), goblins[1]), 1);
    EXPECT_EQ(std::count(left.begin(), left.end(), goblins[2]), 1);
    EXPECT_FALSE(goblins[2]->toDel);
    EXPECT_EQ(game->kills(), 1);
    // The button is spent, with no flight, sound or point for it.
    EXPECT_FALSE(lit(kMegaBlast));
    EXPECT_TRUE(game->hero()->canShoot);
    EXPECT_EQ(heard.count(sound_config::Mega_blast), 0);
    EXPECT_EQ(game->score(), goblins[0]->points);
}

TEST_F(GamePowerupsTest, AMegaBlastOverAPrincessPunishesTheHero) {
    guard = [](const Entity& e) { return e.y > 200; };
    start("blitz");
    const auto crossing = princess();
    ASSERT_TRUE(crossing);
    ASSERT_TRUE(h.rt().runUntil([&] { return !onScreen(entityNames::enemy).empty(); }));
    const auto goblins = onScreen(entityNames::enemy);

    light(kMegaBlast);
    tap(kMegaBlast);
    h.advance(400);
    EXPECT_TRUE(game->hero()->isPunished);
    const auto& left = game->enemies();
    EXPECT_EQ(std::count(left.begin(), left.end(), crossing), 0);
    for (const auto& goblin : goblins) EXPECT_EQ(std::count(left.begin(), left.end(), goblin), 0);
    EXPECT_EQ(heard.count(sound_config::Mega_blast), 1);
    EXPECT_FALSE(game->hero()->canShoot);
    EXPECT_FALSE(lit(kMegaBlast));
}

}  // namespace
}  // namespace game
