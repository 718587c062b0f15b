#pragma once

#include <memory>
#include <optional>

#include "gameEntities/Entity.h"
#include "platform/display/Matrix.h"
#include "platform/timer/TimerService.h"
#include "platform/tween/TweenService.h"

namespace platform {
class Runtime;
}

namespace game {

// A power-up pickup in the sky where a goblin died. It fades in, can be shot
// for a few seconds, and fades out when collected or when nobody took it.
class Powerup : public Entity {
public:
    static constexpr double size = 46;
    static constexpr platform::Millis fadeInTime = 500;
    static constexpr platform::Millis waitTime = 3000;
    static constexpr platform::Millis fadeOutTime = 100;

    // The pickup of power-up `powerupId` in `playLayer`, kept whole on screen
    // around `position`. It has no body while it fades in, so nothing strikes it yet.
    static std::shared_ptr<Powerup> create(platform::Runtime& runtime, platform::Group& playLayer,
                                           int powerupId, platform::Point position);
    ~Powerup() override;

    int powerupId() const { return powerupId_; }

    // Fades out in 100 ms and leaves the layer.
    void performDisapear();
    // Stops the wait and the running fade for good (game over).
    void deinit();
    // Hold and go on with the wait.
    void pause();
    void resume();

private:
    Powerup(platform::Runtime& runtime, int powerupId) : Entity(runtime), powerupId_(powerupId) {}
    std::shared_ptr<Powerup> self();
    void fadedIn();
    void cancelTimer();
    void cancelTween();

    int powerupId_;
    std::optional<platform::TimerHandle> timer_;
    std::optional<platform::TweenHandle> tween_;
    bool paused_ = false;
};

}  // namespace game
