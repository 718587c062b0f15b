/*
 * Shows the knight and the look of his power states, while the decision when a state starts or
 * ends comes from outside. A shot picks an animation set from the touched side and the power
 * flags, and the end event of that set brings back the idle one. Movements and fades run as tweens
 * in one registry owned by the hero, and the activation effects are remembered weakly, so pausing,
 * resuming and cancelling can reach them. The punishment runs on a timer of its own, which each
 * new trigger restarts. Objects are built through create, since the listeners and tweens need a
 * hero held by a shared pointer.
 */
#include "gameEntities/Hero.h"

#include <utility>

#include "platform/core/Runtime.h"
#include "platform/sprite/SpriteLibrary.h"

namespace game {
namespace {

using platform::DisplayObject;
using platform::Image;
using platform::TweenDef;

constexpr double W = 480, H = 320;

constexpr const char* kKnightSheet = "assets.punishment.knight";
constexpr const char* kFireBlastActivatedSheet = "assets.effects.fireBlastActivated";
constexpr const char* kFireBlastOffSheet = "assets.effects.fireBlastOff";
constexpr const char* kPunishmentActivatedSheet = "assets.punishment.punishmentActivated";

// An image the hero shows, by its size.
struct Picture {
    const char* path;
    double width, height;
};
// At 570 wide and centred on the home's x of 240, it spans -45 to 525 and so covers the full 480
// of the screen.
constexpr Picture kMegaBlast{"assets/effects/megaBlast.png", 570, 264};
// Centred on the 480 by 320 screen it overhangs by 45 at each side and by 30 at top and bottom, so
// no edge shows.
constexpr Picture kSlowMotion{"assets/effects/slowMotion.png", 570, 380};
constexpr Picture kFireBlastInfo{"assets/effects/fireBlastInfo.png", 248, 70};
constexpr Picture kSlowMotionInfo{"assets/effects/slowMotionInfo.png", 248, 70};
constexpr Picture kPunishmentInfo{"assets/punishment/punishmentInfo.png", 230, 122};

// The picture centred on (x, y).
std::shared_ptr<Image> imageAt(const Picture& picture, double x, double y) {
    return Image::create(
        {.path = picture.path, .x = x, .y = y, .width = picture.width, .height = picture.height});
}

}  // namespace

// The layers are kept as weak pointers: the hero does not keep them alive, and each method that
// draws in one locks it first and leaves the drawing out when it is gone. Taking them needs layers
// already held by a shared pointer, as shared_from_this throws otherwise.
Hero::Hero(platform::Runtime& runtime, ResourcesPreloader& preloader, platform::Group& playLayer,
           platform::Group& effectsLayer)
    : runtime_(runtime),
      knightSheet_(preloader.getSprite(kKnightSheet)),
      fireBlastActivated_(preloader.getSprite(kFireBlastActivatedSheet)),
      fireBlastOff_(preloader.getSprite(kFireBlastOffSheet)),
      punishmentActivated_(preloader.getSprite(kPunishmentActivatedSheet)),
      playLayer_(std::static_pointer_cast<platform::Group>(playLayer.shared_from_this())),
      effectsLayer_(std::static_pointer_cast<platform::Group>(effectsLayer.shared_from_this())),
      transitions_(TransitionManager::create(runtime)) {}

Hero::~Hero() {
    // Its callback would find no hero to end the punishment of.
    if (punishmentTimer) runtime_.timers().cancel(*punishmentTimer);
}

std::shared_ptr<Hero> Hero::create(platform::Runtime& runtime, ResourcesPreloader& preloader,
                                   platform::Group& playLayer, platform::Group& effectsLayer) {
    // The constructor is private, so make_shared cannot reach it. The shared pointer must exist
    // before anything calls self() or takes a weak pointer to the hero, which is why the rest of
    // the setup is done here and not in the constructor.
    std::shared_ptr<Hero> hero(new Hero(runtime, preloader, playLayer, effectsLayer));
    hero->knight_ = runtime.sprites().create(hero->knightSheet_, "idleLeft");
    if (!hero->knight_) return nullptr;
    hero->insert(hero->knight_);
    // Someone may hold the knight longer than the hero: its events must not reach a gone hero.
    std::weak_ptr<Hero> weak = hero;
    hero->knightListener_ = platform::makeListener([weak](const platform::Event& e) {
        auto self = weak.lock();
        const auto* event = e.as<platform::SpriteEvent>();
        if (self && event) self->onKnightEvent(*event);
        return false;
    });
    hero->knight_->addEventListener("sprite", hero->knightListener_);
    hero->knight_->play("idleLeft");
    hero->x = homeX;
    hero->y = homeY;
    // He enters the layer last, so a failed knight sprite above leaves nothing behind in it.
    playLayer.insert(hero);
    return hero;
}

std::shared_ptr<Hero> Hero::self() {
    return std::static_pointer_cast<Hero>(shared_from_this());
}

// Only the end of a shot leads back to idle here. The prefix test also covers the power variants,
// so "shootLeftFireblast" returns to "idleLeft". The end of "jump" is passed over: after a mega
// blast dropBack sets the idle itself on landing.
void Hero::onKnightEvent(const platform::SpriteEvent& event) {
    if (event.phase != "end") return;
    const std::string& set = knight_->sequence();
    if (set.starts_with("shootLeft")) {
        knight_->play("idleLeft");
    } else if (set.starts_with("shootRight")) {
        knight_->play("idleRight");
    }
}

// Builds the set's name from side and power: a touch at 300 while punished gives
// "shootRightPunishment", one at 240 with fire blast gives "shootLeftFireblast". The knight's
// sheet must have a set for each combination, and onKnightEvent relies on the two prefixes.
void Hero::shoot(double touchX) {
    std::string set = touchX <= W / 2 ? "shootLeft" : "shootRight";
    // Fire blast shows over punishment, as its rockets win over cursed ones.
    if (hasFireBlast) {
        set += "Fireblast";
    } else if (isPunished) {
        set += "Punishment";
    }
    knight_->play(set);
}

void Hero::jump() {
    knight_->play("jump");
}

void Hero::runMegaBlast() {
    auto layer = playLayer_.lock();
    if (!layer) return;
    // The blast starts with its centre at about 348, below the bottom edge at 320, so at 264 high
    // only its upper part, from about 216 down, shows at first.
    auto blast = layer->insert(imageAt(kMegaBlast, x, H / 0.92));
    canShoot = false;
    // A centre at -264 puts the blast's lower edge at -132, well off the top of the screen.
    const double above = -kMegaBlast.height;
    // Hero and blast get the same time and end height, so he is up there as well when the blast's
    // completion starts dropBack. 700 ms up and 500 ms down make the 1200 ms without shooting.
    transitions_->add(self(), TweenDef{.time = 700, .y = above});
    transitions_->add(blast,
                      TweenDef{.time = 700, .y = above, .onComplete = [this](DisplayObject& image) {
                                   image.removeSelf();
                                   dropBack();
                               }});
}

void Hero::dropBack() {
    jump();
    transitions_->add(self(),
                      TweenDef{.time = 500, .y = homeY, .onComplete = [this](DisplayObject&) {
                                   knight_->play("idleLeft");
                                   // Shooting is given back only on landing, not at the top of the
                                   // flight.
                                   canShoot = true;
                               }});
}

// The fire-blast marks stand by the home; the punishment's follow the hero,
// who may be in his mega-blast flight when a princess is struck.
void Hero::activateFireBlast() {
    // The banner's height hangs on the effect's. When no effect could be made the home's y stands
    // in: 261.8 - 70 puts the banner's centre at about 191.8.
    auto effect = playEffect(fireBlastActivated_, "fireBlastActivated", homeY);
    const double effectY = effect ? effect->y : homeY;
    if (auto layer = playLayer_.lock()) {
        riseAndFade(layer->insert(imageAt(kFireBlastInfo, x, effectY - kFireBlastInfo.height)));
    }
    // Set whether or not effect and banner could be shown, because the flag decides the rockets
    // and the pictures are only decoration.
    hasFireBlast = true;
}

void Hero::deactivateFireBlast() {
    playEffect(fireBlastOff_, "fireBlastOff", homeY, true);
    hasFireBlast = false;
}

// isPunished and punishmentTimer belong together: while the flag is set the timer must hold a
// handle, which the restart reads. Triggers at 0 and 4000 ms end the punishment at 10000 ms, not
// at 6000.
void Hero::activatePunishment() {
    if (isPunished) {
        // Only the end moves: 6000 ms after this latest trigger.
        runtime_.timers().cancel(*punishmentTimer);
        startPunishmentTimer();
        return;
    }
    isPunished = true;
    if (auto layer = playLayer_.lock()) {
        riseAndFade(layer->insert(imageAt(kPunishmentInfo, x, y - kPunishmentInfo.height)));
    }
    playEffect(punishmentActivated_, "punishmentActivated", y);
    startPunishmentTimer();
}

void Hero::startPunishmentTimer() {
    std::weak_ptr<Hero> weak = self();
    punishmentTimer = runtime_.timers().performWithDelay(punishmentDelay, [weak](const auto&) {
        auto hero = weak.lock();
        if (!hero) return;
        // The handle is dropped first because this timer has already fired. deactivatePunishment
        // then finds none and does not cancel it.
        hero->punishmentTimer.reset();
        hero->deactivatePunishment();
    });
}

void Hero::deactivatePunishment() {
    // Ended early by someone else: the timer must not end it a second time.
    if (punishmentTimer) {
        runtime_.timers().cancel(*punishmentTimer);
        punishmentTimer.reset();
    }
    // The end of a punishment shares the fire-blast-off effect, but at the hero's present y
    // instead of the home's.
    playEffect(fireBlastOff_, "fireBlastOff", y, true);
    isPunished = false;
}

void Hero::activateSlowMotion(platform::Group& layer) {
    if (slowMotionImg) return;
    slowMotionImg = layer.insert(imageAt(kSlowMotion, W / 2, H / 2));
    slowMotionImg->alpha = 0;
    // The entry is remembered so that deactivateSlowMotion can stop the fade when slow motion ends
    // within its first 200 ms.
    overlayFadeIn_ = transitions_->add(slowMotionImg, TweenDef{.time = 200, .alpha = 1});
    riseAndFade(layer.insert(imageAt(kSlowMotionInfo, x, y - kSlowMotionInfo.height)));
}

void Hero::deactivateSlowMotion() {
    if (!slowMotionImg) return;
    // The fade is stopped before the overlay goes, or it would go on working on a removed image.
    if (auto fadeIn = overlayFadeIn_.lock()) fadeIn->cancel();
    slowMotionImg->removeSelf();
    slowMotionImg.reset();
}

// Returns nothing when the layer is gone or the sheet or sprite cannot be had, so callers that use
// the result must check it. The sprite removes itself at the end of its set.
std::shared_ptr<platform::AnimatedSprite> Hero::playEffect(const SpriteFactory& sheet,
                                                           const std::string& set, double baseY,
                                                           bool widen) {
    auto layer = effectsLayer_.lock();
    if (!layer || !sheet) return nullptr;
    auto effect = runtime_.sprites().create(sheet, set);
    if (!effect) return nullptr;
    effect->x = x;
    effect->y = baseY - effect->height() / 10;
    layer->insert(effect);
    // Stays empty without widening. Locking it in the listener then gives null and the cancel is
    // skipped.
    std::weak_ptr<TransitionManager::Entry> growth;
    if (widen) growth = transitions_->add(effect, TweenDef{.time = 1000, .xScale = 1.2});
    // The listener belongs to the sprite. A shared pointer in it would make the sprite hold itself
    // and never be freed.
    std::weak_ptr<platform::AnimatedSprite> weakEffect = effect;
    effect->addEventListener("sprite",
                             platform::makeListener([weakEffect, growth](const platform::Event& e) {
                                 if (e.as<platform::SpriteEvent>()->phase != "end") return false;
                                 // The widening outlasts the animation; nobody sees the rest of it.
                                 if (auto tween = growth.lock()) tween->cancel();
                                 if (auto gone = weakEffect.lock()) gone->removeSelf();
                                 return true;
                             }));
    effect->play(set);
    // Finished effects are cleared out only when a new one is played. Between times the list may
    // hold dead or removed entries, so pausePowerUp and resumePowerUp check each one themselves.
    std::erase_if(effects_, [](const auto& weak) {
        auto live = weak.lock();
        return !live || live->wasRemoved();
    });
    effects_.push_back(effect);
    return effect;
}

// Two tweens in a row, 1700 ms in all: a banner 70 high rises by 35, then its completion adds the
// fade, whose own completion removes it. Both are in the hero's registry, so a pause holds the
// banner in either half.
void Hero::riseAndFade(const std::shared_ptr<Image>& banner) {
    const auto fadeOut = [this](DisplayObject& risen) {
        transitions_->add(risen.shared_from_this(),
                          TweenDef{.time = 500, .alpha = 0, .onComplete = [](DisplayObject& faded) {
                                       faded.removeSelf();
                                   }});
    };
    transitions_->add(
        banner,
        TweenDef{.time = 1200, .y = banner->y - banner->height() / 2, .onComplete = fadeOut});
}

// The knight's own animation goes on. It is stopped separately by pause().
void Hero::pausePowerUp() {
    if (punishmentTimer) runtime_.timers().pause(*punishmentTimer);
    transitions_->pauseAll();
    for (const auto& weak : effects_) {
        if (auto effect = weak.lock(); effect && !effect->wasRemoved()) effect->pause();
    }
}

void Hero::resumePowerUp() {
    if (punishmentTimer) runtime_.timers().resume(*punishmentTimer);
    transitions_->resumeAll();
    for (const auto& weak : effects_) {
        if (auto effect = weak.lock(); effect && !effect->wasRemoved()) effect->play();
    }
}

// The new registry is needed because the other methods use transitions_ without a null check. The
// punishment timer is no tween and is not touched here.
void Hero::cancel() {
    transitions_->cancelAll();
    transitions_ = TransitionManager::create(runtime_);
}

void Hero::pause() {
    knight_->pause();
}

void Hero::play() {
    knight_->play();
}

void warmUpHero(platform::Runtime& runtime, ResourcesPreloader& preloader) {
    platform::Group& stage = runtime.stage();
    for (const char* name :
         {kFireBlastActivatedSheet, kFireBlastOffSheet, kPunishmentActivatedSheet}) {
        // A sheet that yields no sprite is skipped, and the rest are still warmed up.
        if (auto effect = runtime.sprites().create(preloader.getSprite(name))) {
            stage.insert(effect)->removeSelf();
        }
    }
    stage.insert(imageAt(kMegaBlast, W / 2, H / 2))->removeSelf();
    stage.insert(imageAt(kSlowMotion, W / 2, H / 2))->removeSelf();
}

}  // namespace game
