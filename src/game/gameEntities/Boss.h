#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "configurations/bossConfiguration.h"
#include "gameEntities/Entity.h"
#include "libs/transitionManager.h"
#include "platform/display/Group.h"
#include "platform/display/Shapes.h"
#include "platform/sprite/AnimatedSprite.h"
#include "platform/timer/TimerService.h"
#include "resourcesPreloader.h"

namespace platform {
class Runtime;
}

namespace game {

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

// The sheets of the fight, looked up once when the module loads.
struct BossSheets {
    SpriteFactory farAway, eye, goblin, king, propeller, miniGoblin, explosion;
};

enum class BossPhase {
    FarAway,    // the distant ship crosses the sky
    Arriving,   // the ship comes down; the warning flashes, then GO
    Fighting,   // mini goblins fall in waves while the hull takes rockets
    Destroyed,  // the wreck animation and its five blasts
    Leaving,    // the ship climbs out
    Gone,
};

// What the ship is made of, back to front as drawn, and what comes and goes.
struct BossShipParts {
    std::shared_ptr<platform::Image> rope, flash, hull;
    std::array<std::shared_ptr<platform::Image>, 4> trapdoors;
    std::shared_ptr<platform::AnimatedSprite> crewGoblin1, king, crewGoblin2, eye;
    std::array<std::shared_ptr<platform::AnimatedSprite>, 3> propellers;
    // In the background layer, from the start; it stays there after the fight.
    std::shared_ptr<platform::AnimatedSprite> farAway;
    // In the play layer while the ship arrives.
    std::shared_ptr<platform::Image> warning, go;
    // Once the hull is wrecked.
    std::shared_ptr<platform::Image> bandage;
    std::shared_ptr<platform::AnimatedSprite> wreck;
    std::shared_ptr<platform::Sprite> points;
};

// The ship group and the fight it runs on its own timers and tweens. The group
// carries the hull's body, so the body moves with the ship as it comes and goes:
// the physics world places a body by its object's x, y, and the ship group's are
// play-layer coordinates, like every other entity's.
class BossShip : public Entity {
public:
    // The first phase starts at once: the music changes and the distant ship
    // sets off. Nothing for a boss number outside the table.
    // Its tweens go through `transitions`, which the module keeps: the registry
    // holds what it moves, the ship among them.
    static std::shared_ptr<BossShip> create(const BossDeps& deps, const BossSheets& sheets,
                                            const std::shared_ptr<TransitionManager>& transitions,
                                            platform::Group& background, platform::Group& play,
                                            BossOptions options);
    ~BossShip() override;

    // Mini goblins made from now on go at their speed times this.
    void changeSpeed(double multiplier);
    // Takes lives from the hull without a flash or a sound (the mega blast).
    void removeLives(double count);
    // From the moment the ship starts coming down.
    bool isReady() const { return ready_; }
    // The crew gives up: closed eye, bandage, no more waves.
    void initDestroy();
    // The climb out, with blasts at the propellers.
    void disappear();
    // Takes the ship apart; the group leaves the play layer with the hull's body.
    void dispose();

    // With the game: every timer, tween and playing animation of the fight.
    void pause();
    void resume();
    // Ends the running timers and tweens for good; the ship stays where it is,
    // and rockets can still wreck it.
    void stop();

    double lives = 0;  // the hull's

    BossPhase phase() const { return phase_; }
    int bossNumber() const { return bossNumber_; }
    double speedMultiplier() const { return speedMultiplier_; }
    bool isPaused() const { return paused_; }
    // Whether rockets and mega blasts still count.
    bool isDestroying() const { return destroying_; }
    const BossShipParts& parts() const { return parts_; }
    // The blasts of the fight still on screen (and those that went since the last pause).
    const std::vector<std::shared_ptr<platform::AnimatedSprite>>& explosions() const {
        return explosions_;
    }
    // Where the mini goblins go: the controller's list, or the fight's own.
    const std::vector<std::shared_ptr<Entity>>& enemies() const { return *enemies_; }

protected:
    void onCollision(Entity& other) override;

private:
    BossShip(const BossDeps& deps, const BossSheets& sheets, BossOptions options,
             const bossConfiguration::BossRow& row);

    using Step = std::function<void(BossShip&, int count)>;
    // A timer of the fight that finds the ship gone, or not, when it fires.
    platform::TimerHandle every(platform::Millis delay, int iterations, Step step);
    TransitionManager::EntryPtr tween(const platform::DisplayObjectPtr& object,
                                      platform::TweenDef def,
                                      std::function<void(BossShip&)> then = {});
    std::shared_ptr<platform::AnimatedSprite> animated(const SpriteFactory& sheet,
                                                       const char* setName, double x, double y);

    void start(platform::Group& background);
    void build();
    void arrivalBeat(int beat);
    void windGust();
    void startWave();
    void dropMiniGoblin();
    void swingTrapdoors(bool open);
    void flashHull();
    void startDestruction();
    void startDestructionBlasts();
    void destructionBlast(int k);
    void departureBlast(int k);
    void gone();
    void call(const std::function<void()>& callback);
    void blast(platform::Group& layer, double x, double y, bool wind);
    // The propeller's endless loop on its own channel, started or ended once.
    void propellerLoop(bool on);
    void requestPropeller(bool on);

    BossDeps deps_;
    BossSheets sheets_;
    std::weak_ptr<platform::Group> background_, play_;
    BossOptions options_;
    const bossConfiguration::BossRow& row_;
    int bossNumber_;
    double speedMultiplier_ = 1;
    std::vector<std::shared_ptr<Entity>> ownEnemies_;
    std::vector<std::shared_ptr<Entity>>* enemies_;

    BossPhase phase_ = BossPhase::FarAway;
    bool ready_ = false;
    bool destroying_ = false;
    bool paused_ = false;
    bool propellerPlaying_ = false;
    BossShipParts parts_;

    std::weak_ptr<TransitionManager> transitions_;
    TransitionManager::EntryPtr flashTween_;
    // Warning and GO, mini-goblin waves, destruction blasts, wind gust, departure blasts.
    platform::TimerHandle arrivalTimer_, waveTimer_, blastTimer_, windTimer_, departureTimer_;
    std::vector<std::shared_ptr<platform::AnimatedSprite>> explosions_;
    // Every animated part of the ship, for the pause; those a pause stopped.
    std::vector<std::weak_ptr<platform::AnimatedSprite>> animatedParts_;
    std::vector<std::shared_ptr<platform::AnimatedSprite>> pausedSprites_;
};

// A boss fight: the ship approaches, fights with waves of mini goblins, is
// wrecked and leaves, telling the game through the callbacks.
class Boss {
public:
    // Takes the fight's sheets from the preloader.
    explicit Boss(BossDeps deps);
    ~Boss();
    Boss(const Boss&) = delete;
    Boss& operator=(const Boss&) = delete;

    // Starts a fight; returns the ship group (inserted into the background, then the play layer).
    // An earlier fight still standing is stopped first.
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

    // The last fight started, until the next one.
    const std::shared_ptr<BossShip>& ship() const { return ship_; }

private:
    BossDeps deps_;
    BossSheets sheets_;
    // The running fight's tweens; a new fight gets a new registry.
    std::shared_ptr<TransitionManager> transitions_;
    std::shared_ptr<BossShip> ship_;
};

}  // namespace game
