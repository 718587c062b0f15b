#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Group.h"

namespace platform {
class Runtime;
}

namespace game {

class Entity;
class ResourcesPreloader;
class RandomLibrary;
class Explosion;

struct BossOptions {
    int bossNumber = 1;  // 1 to 3
    // The controller's enemy list: mini goblins are appended to it.
    std::vector<std::shared_ptr<Entity>>* enemies = nullptr;
    std::optional<double> speedMultiplier;  // nothing means 1
    std::function<void()> onAppear, onGo, onDestroy, onDisappear;
};

// What a boss fight needs from the app: where its sheets, streams and blasts come from.
struct BossDeps {
    platform::Runtime& runtime;
    ResourcesPreloader& preloader;
    RandomLibrary& random;
    Explosion& explosion;
};

class BossShip;  // the ship group and the fight it runs

// A boss fight: the ship approaches, fights with waves of mini goblins, is
// wrecked and leaves, telling the game through the callbacks.
class Boss {
public:
    explicit Boss(BossDeps deps);
    ~Boss();
    Boss(const Boss&) = delete;
    Boss& operator=(const Boss&) = delete;

    // Starts a fight; returns the ship group (inserted into the background, then the play layer).
    std::shared_ptr<BossShip> init(platform::Group& background, platform::Group& play,
                                   BossOptions options);

    // Of the running fight (nothing happens without one).
    void changeSpeed(double multiplier);
    void removeLives(double count);
    bool isReady() const;

    // Of the module.
    void pause();
    void resume();
    void stop();

private:
    BossDeps deps_;
    std::shared_ptr<BossShip> ship_;
};

}  // namespace game
