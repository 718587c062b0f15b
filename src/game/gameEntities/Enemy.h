#pragma once

#include <array>
#include <memory>
#include <optional>

#include "configurations/enemy_config.h"
#include "gameEntities/Entity.h"
#include "platform/display/Matrix.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sprite/AnimatedSprite.h"
#include "resourcesPreloader.h"

namespace platform {
class Runtime;
}

namespace game {

class RandomLibrary;

struct EnemyOptions {
    double speedMultiplier = 1;
    // The princess's start and the far end of her crossing; the others pick their own.
    std::optional<double> x, y, endX;
};

enum class EnemyPath {
    Falling,     // types 1, 2, 8: straight down, pushed once by the controller
    Diagonal,    // types 3, 4: from a top corner across to the other half of the home
    Sinusoidal,  // types 5, 6: weaves down by its own per-frame handler
    Princess,    // type 7: crosses the sky, bounces once off the far side, leaves
};

// A goblin, a princess or the falling kind with princess art. The entity group
// carries the body; its picture is an animated sprite inside it.
class Enemy : public Entity {
public:
    ~Enemy() override;

    int type() const { return type_; }
    EnemyPath path() const { return path_; }
    platform::AnimatedSprite& sprite() const { return *sprite_; }
    const enemy_config::EnemyType& config() const { return config_; }

    void isOnScreen() override;
    void stop() override;
    void performSlowMotion() override;
    void cancelSlowMotion() override;
    void punishmentEffect() override;

    // For the pause and the game over: a path that moves by itself stops and goes
    // on later. One that has ended (stopped on the home, a princess gone) stays ended.
    void stopFrameHandler() override;
    void restartFrameHandler() override;
    void holdFrameHandler(bool held) override;
    bool isFrameHandlerRunning() const;

protected:
    Enemy(platform::Runtime& runtime, int type, EnemyPath path,
          std::shared_ptr<platform::AnimatedSprite> sprite, SpriteFactory punishment);

    void onCollision(Entity& other) override;
    // A rocket's contact while on screen and not yet attacking. Kinds that die
    // otherwise (the boss fight's mini goblins) override it.
    virtual void struckBy(const Entity& rocket);
    virtual void reachedHome();
    // For kinds made outside the module: takes the picture's measure as created,
    // then hears collisions and the end of "arrived" as the module's own kinds do.
    void finishCreation();

private:
    friend class EnemyModule;

    platform::BodyRef body() const;
    // Zeroes the velocity and pushes `times` times with the impulse towards the aim at `speed`.
    void relaunch(double speed, int times);
    void startFrameHandler();
    void endFrameHandler();
    void onFrame();
    void stepWave();
    void stepPrincess();
    void placeOnWave();
    void onSpriteEvent(const platform::SpriteEvent& event);
    void listenForArrival();

    int type_;
    EnemyPath path_;
    const enemy_config::EnemyType& config_;
    std::shared_ptr<platform::AnimatedSprite> sprite_;
    SpriteFactory punishment_;
    // The measure of the picture as created, which the paths are laid out with.
    double createdWidth_ = 0, createdHeight_ = 0;
    // The wave: unit direction towards the aim, amplitude and frequency.
    double waveC_ = 0, waveS_ = 1, amplitude_ = 0, frequency_ = 1;
    int heading_ = 1;  // princess: +1 to the right, -1 to the left
    bool turned_ = false;
    // Frozen on the home: slow motion no longer moves it.
    bool stopped_ = false;
    // Has a per-frame handler that has not ended for good.
    bool hasFrameHandler_ = false;
    platform::Listener frameListener_;
    platform::Listener spriteListener_;
};

// Makes the enemies of a game and keeps what they share: their sheets and the
// previous start, which every goblin path reads and writes.
class EnemyModule {
public:
    // Takes the character sheets and the punishment sheet from the preloader.
    EnemyModule(platform::Runtime& runtime, ResourcesPreloader& preloader, RandomLibrary& random);

    // A new enemy of type 1 to 8, off screen, not yet in any layer. Any other type
    // is refused with a log line. Falling and diagonal goblins wait for the
    // controller's launch impulse (`a`, `b`); the others move by themselves.
    std::shared_ptr<Enemy> create(int type, const EnemyOptions& options = {});
    // Forgets the previous start; called when each game starts.
    void initVariables() { previousStart_.reset(); }

    const std::optional<platform::Point>& previousStart() const { return previousStart_; }

private:
    platform::Point fallingStart(double width);
    platform::Point diagonalStart(const enemy_config::RedZone& zone, double height);
    platform::Point sinusoidalStart();
    bool tooClose(platform::Point p, double distance) const;
    void addGoblinBody(Enemy& enemy, const enemy_config::EnemyType& config);

    platform::Runtime& runtime_;
    RandomLibrary& random_;
    std::array<SpriteFactory, 8> sheets_;  // by type, from 1
    SpriteFactory punishment_;
    std::optional<platform::Point> previousStart_;
};

}  // namespace game
