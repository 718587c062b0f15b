#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "App.h"
#include "controllers/Game.h"
#include "game/support/HeardSounds.h"
#include "gameEntities/Entity.h"
#include "harness/Harness.h"
#include "platform/core/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "startup.h"

namespace game::testing {

// A whole app on the headless harness with one game to drive: a fixed seed,
// the sounds it asks for, and a guard that plays instead of the player by
// taking goblins out as a rocket would, before the game's sweep of the same frame.
class PlayedGameTest : public ::testing::Test {
protected:
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR, .randomSeed = 1}};
    std::unique_ptr<App> app = startUp(h.rt());
    HeardSounds heard{h.rt().events()};
    platform::GroupPtr parent = platform::Group::create();
    std::unique_ptr<Game> game;
    std::function<bool(const Entity&)> guard;

    void startGame(std::optional<std::string> configId = std::nullopt, double seed = 42) {
        ASSERT_TRUE(app);
        // An empty scene in place of the menu, which would take the taps for itself.
        h.rt().scenes().registerScene("blank", [] { return std::make_unique<platform::Scene>(); });
        h.rt().scenes().gotoScene("blank");
        h.ticks(1);
        h.rt().stage().insert(parent);
        h.rt().events().addEventListener("enterFrame", guarding_);
        game = std::make_unique<Game>(*app);
        game->configId = std::move(configId);
        game->seed = seed;
        game->start(2, *parent);
    }
    void untilPlay() {
        ASSERT_TRUE(h.rt().runUntil([this] { return game->gameState == "play"; }));
    }

private:
    platform::Listener guarding_ = platform::makeListener([this](const platform::Event&) {
        if (!guard || !game) return false;
        for (const auto& enemy : game->enemies()) {
            if (enemy->name == entityNames::enemy && enemy->onScreen && guard(*enemy)) {
                enemy->toDel = true;
            }
        }
        return false;
    });
};

}  // namespace game::testing
