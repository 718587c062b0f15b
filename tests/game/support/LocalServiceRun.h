#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "App.h"
#include "autoplay/autoPlayer.h"
#include "controllers/Game.h"
#include "gameEntities/Enemy.h"
#include "gameEntities/Entity.h"
#include "harness/Harness.h"
#include "libs/score.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/LocalServiceHost.h"
#include "servicePages/pageHost.h"
#include "startup.h"

namespace game::testing {

// Noon in UTC: the day a page shows is the same in nearly every time zone.
inline std::chrono::system_clock::time_point serviceNoon() {
    using namespace std::chrono;
    return sys_days{year{2024} / March / 5} + hours{12};
}

// A goblin as it came into the game: its kind and where it started.
using Goblin = std::tuple<int, double, double>;

// One game as the player saw it: its end record, its seed and its goblins.
struct PlayedGame {
    GameRecord record;
    std::optional<double> seed;
    std::vector<Goblin> goblins;
};

// A whole app on the desktop's own game service, as the binary runs it in a
// window, on a documents folder that can outlive it: a second run on the same
// folder is a restart of the process.
class LocalServiceRun {
public:
    explicit LocalServiceRun(const std::filesystem::path& documents)
        : h({.documentsDirectory = documents,
             .resourceDirectory = VELLOMIRE_SOURCE_DIR,
             .randomSeed = 1}) {
        auto local = std::make_unique<platform::LocalServiceHost>(
            h.rt(), platform::LocalServiceHostDef{.wallClock = serviceNoon,
                                                  .newSeed = [this] { return nextSeed_ += 1111; }});
        host = local.get();
        h.rt().setNativeBridge(std::move(local));
        app = startUp(h.rt());
        EXPECT_TRUE(app);
        h.rt().events().addEventListener("game", ended_);
        h.ticks(2);
    }
    LocalServiceRun(const LocalServiceRun&) = delete;
    LocalServiceRun& operator=(const LocalServiceRun&) = delete;
    ~LocalServiceRun() { h.rt().events().removeEventListener("game", ended_); }

    harness::Harness h;
    platform::LocalServiceHost* host = nullptr;
    std::unique_ptr<App> app;

    PageHost& pages() { return *app->servicePages; }
    platform::LocalGameService& service() { return host->service(); }
    Settings settings() { return app->score->getSettings(); }
    std::string scene() { return h.rt().scenes().currentSceneName(); }

    // The topmost object of that name that can be seen.
    platform::DisplayObjectPtr shown(const std::string& name) const {
        const auto all = h.findAll(name);
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if ((*it)->isEffectivelyVisible()) return *it;
        }
        return nullptr;
    }
    std::vector<platform::DisplayObjectPtr> allShown(const std::string& name) const {
        std::vector<platform::DisplayObjectPtr> out;
        for (const auto& object : h.findAll(name)) {
            if (object->isEffectivelyVisible()) out.push_back(object);
        }
        return out;
    }
    std::string textOf(const std::string& name) const {
        auto text = std::dynamic_pointer_cast<platform::Text>(shown(name));
        return text ? text->text() : "(no " + name + ")";
    }
    std::vector<std::string> textsOf(const std::string& name) const {
        std::vector<std::string> texts;
        for (const auto& object : allShown(name)) {
            if (auto text = std::dynamic_pointer_cast<platform::Text>(object))
                texts.push_back(text->text());
        }
        return texts;
    }
    // A tap in the middle of what a player sees of it.
    void tapOn(const platform::DisplayObjectPtr& object) {
        ASSERT_TRUE(object);
        const auto b = object->contentBounds();
        h.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    void tapOn(const std::string& name) {
        auto object = shown(name);
        ASSERT_TRUE(object) << "nothing called " << name << " shows\n" << h.dumpTree();
        tapOn(object);
    }
    void until(const std::string& sceneName) {
        ASSERT_TRUE(h.rt().runUntil([&] {
            return scene() == sceneName && !h.rt().scenes().isTransitioning();
        })) << "still in "
            << scene();
    }
    // The game that has been asked for, played to its end by an automatic
    // player that stops touching after `giveUpAfter`.
    PlayedGame playGame(platform::Millis giveUpAfter) {
        PlayedGame played;
        last_.reset();
        EXPECT_TRUE(h.rt().runUntil([this] { return app->game && app->game->isRunning(); }));
        played.seed = app->game->seed;
        AutoPlayer player(h.rt(), *app->game, {.giveUpAfter = giveUpAfter});
        player.start();
        std::vector<std::weak_ptr<Entity>> seen;
        auto watch = platform::makeListener([&](const platform::Event&) {
            for (const auto& entity : app->game->enemies()) {
                const bool known = std::any_of(seen.begin(), seen.end(),
                                               [&](const auto& s) { return s.lock() == entity; });
                if (known) continue;
                seen.push_back(entity);
                if (const auto* goblin = dynamic_cast<const Enemy*>(entity.get())) {
                    played.goblins.emplace_back(goblin->type(), goblin->startX, goblin->startY);
                }
            }
            return false;
        });
        h.rt().events().addEventListener("enterFrame", watch);
        EXPECT_TRUE(h.rt().runUntil([this] { return last_.has_value(); }, 30LL * 60 * 15));
        h.rt().events().removeEventListener("enterFrame", watch);
        player.stop();
        played.record = last_.value_or(GameRecord{});
        return played;
    }

private:
    long long nextSeed_ = 7000;
    std::optional<GameRecord> last_;
    platform::Listener ended_ = platform::makeListener([this](const platform::Event& e) {
        if (e.as<GameEvent>()->phase == "end") last_ = e.as<GameEvent>()->params;
        return false;
    });
};

}  // namespace game::testing
