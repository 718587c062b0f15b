#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameEntities/HeroFlags.h"
#include "libs/transitionManager.h"
#include "platform/core/Clock.h"
#include "platform/display/Group.h"
#include "platform/display/Shapes.h"
#include "platform/events/EventBus.h"
#include "platform/sprite/AnimatedSprite.h"
#include "platform/timer/TimerService.h"
#include "resourcesPreloader.h"

namespace platform {
class Runtime;
}

namespace game {

// The knight on the home who fires the rockets, and the look of every power
// state: the shots towards the touched side, fire blast and punishment with their
// effects and banners, the mega-blast flight and the slow-motion overlay. The
// gameplay controller decides when each state starts and ends.
class Hero : public platform::Group, public HeroFlags {
public:
    // Where he stands: the middle of the home.
    static constexpr double homeX = 480.0 / 2, homeY = 320 - 320 / 5.5;
    // A punishment ends this long after its latest trigger.
    static constexpr platform::Millis punishmentDelay = 6000;

    // The hero in `playLayer` at the home position, playing "idleLeft". The
    // activation effects go to `effectsLayer`, which lies above every play layer.
    // Both layers must be held by shared pointers, as groups always are. Nothing
    // when the knight's sheet cannot be had.
    static std::shared_ptr<Hero> create(platform::Runtime& runtime, ResourcesPreloader& preloader,
                                        platform::Group& playLayer, platform::Group& effectsLayer);
    ~Hero() override;

    // False during the mega-blast flight: the controller fires only while it holds.
    bool canShoot = true;
    // Ends the punishment; the controller pauses, resumes and cancels it with the game.
    std::optional<platform::TimerHandle> punishmentTimer;
    // The slow-motion overlay while it is shown.
    std::shared_ptr<platform::Image> slowMotionImg;

    // A shot towards the touched side (x = 240 counts as left), then that side's idle.
    void shoot(double touchX);
    void jump();
    // Up off the screen behind the blast and back down: no shooting for 1200 ms.
    void runMegaBlast();
    void activateFireBlast();
    void deactivateFireBlast();
    // A trigger while punished only restarts the 6000 ms, without banner or effect.
    void activatePunishment();
    void deactivatePunishment();
    // The overlay and its banner in `layer`; nothing while an overlay is shown.
    void activateSlowMotion(platform::Group& layer);
    void deactivateSlowMotion();
    // The punishment timer, every tween of the hero and the effects still playing.
    void pausePowerUp();
    void resumePowerUp();
    // Stops every tween for good (end of game) and starts a fresh registry.
    // Call it before letting go of the hero: a registered tween of the hero holds him.
    void cancel();
    // The knight's animation only.
    void pause();
    void play();

    const std::shared_ptr<platform::AnimatedSprite>& sprite() const { return knight_; }
    TransitionManager& transitions() const { return *transitions_; }

private:
    Hero(platform::Runtime& runtime, ResourcesPreloader& preloader, platform::Group& playLayer,
         platform::Group& effectsLayer);
    std::shared_ptr<Hero> self();
    void onKnightEvent(const platform::SpriteEvent& event);
    // The second half of the mega-blast flight: down to the home in 500 ms.
    void dropBack();
    void startPunishmentTimer();
    // A sheet's single set played once at the hero's x, a tenth of its height
    // above `baseY`, in the effects layer; it goes at the end of its set.
    std::shared_ptr<platform::AnimatedSprite> playEffect(const SpriteFactory& sheet,
                                                         const std::string& set, double baseY,
                                                         bool widen = false);
    // Up by half its height in 1200 ms, then faded out in 500 ms and removed.
    void riseAndFade(const std::shared_ptr<platform::Image>& banner);

    platform::Runtime& runtime_;
    SpriteFactory knightSheet_, fireBlastActivated_, fireBlastOff_, punishmentActivated_;
    std::weak_ptr<platform::Group> playLayer_, effectsLayer_;
    std::unique_ptr<TransitionManager> transitions_;
    std::shared_ptr<platform::AnimatedSprite> knight_;
    platform::Listener knightListener_;
    // The activation effects still on screen, to pause with the hero.
    std::vector<std::weak_ptr<platform::AnimatedSprite>> effects_;
    std::weak_ptr<TransitionManager::Entry> overlayFadeIn_;
};

// Makes and at once removes one of each effect sheet and of the two large
// overlays, so that their pictures are loaded before the first game.
void warmUpHero(platform::Runtime& runtime, ResourcesPreloader& preloader);

}  // namespace game
