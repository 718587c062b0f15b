/*
 * Builds and runs what the player defends: a static strip that senses goblins, a row of hearts and
 * the power-up buttons. A goblin touching the strip makes the last heart play "lost", and the end
 * of that animation shortens the list of lives, so the count follows the animation and not the
 * hit. A button's opacity is its state: lighting raises it, and a press from touch or by place
 * number passes the same check before a "powerup" event goes out. Strip, hearts and buttons live
 * in the HUD layer, so the destructor cuts their ways back to the home.
 */
#include "gameEntities/Home.h"

#include <algorithm>
#include <numeric>

#include "configurations/powerup_config.h"
#include "controllers/soundController.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputEvents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sprite/SpriteLibrary.h"

namespace game {
namespace {

constexpr double W = 480, H = 320;
// The hearts only count the lives: the player sees the game's single life at stake,
// not a row of hearts.
constexpr double kHeartOpacity = 0.01;

struct ButtonDef {
    const char* path;
    const char* id;
    double x;
};
constexpr double kButtonSize = 66;
// The order here gives the power-up ids, as thumbOf finds id 2 at index 0, while x alone sets the
// place on screen. From the left stand mega blast at 30, slow motion at 102.6 and fire blast at
// 175.2. Reordering the rows would light the wrong buttons.
constexpr ButtonDef kButtons[] = {
    {"assets/effects/btSlowMotion.png", "slowMotion", W / 16 + kButtonSize * 1.1},
    {"assets/effects/btMegaBlast.png", "megaBlast", W / 16},
    {"assets/effects/btFireBlast.png", "fireBlast", W / 16 + 2 * kButtonSize * 1.1},
};

}  // namespace

void HomeStrip::onCollision(Entity& other) {
    if (other.name != entityNames::enemy || !home_) return;
    home_->removeLife();
    // A goblin that reached the home leaves by the home's path, without score.
    other.toDel = false;
    requestSound(sound_config::Life_lost);
}

// The HUD layer is kept as a plain reference and addLives draws in it, so it must live at least as
// long as hearts may be added.
Home::Home(platform::Runtime& runtime, ResourcesPreloader& preloader, platform::Group& hudLayer,
           int maxLives)
    : runtime_(runtime),
      hudLayer_(hudLayer),
      lifeSheet_(preloader.getSprite(std::string(lifeSheet))),
      maxLives_(maxLives) {}

Home::~Home() {
    // The HUD layer may outlive the home: what stays there must not call back into it.
    for (auto& heart : lives) heart->removeEventListener("sprite", heartListener_);
    if (strip) strip->home_ = nullptr;
}

void preloadHome(ResourcesPreloader& preloader) {
    preloader.getSprite(std::string(Home::lifeSheet));
    // The extra-life sheet: nothing shows it yet, but it belongs with the hearts.
    preloader.getSprite(std::string(Home::oneUpSheet));
}

std::unique_ptr<Home> Home::create(platform::Runtime& runtime, ResourcesPreloader& preloader,
                                   platform::Group& hudLayer, int maxLives) {
    std::unique_ptr<Home> home(new Home(runtime, preloader, hudLayer, maxLives));
    // The listeners and the strip keep the address of this object. It stays the same when the
    // unique pointer is handed on to the caller.
    Home& self = *home;

    // The strip: full width, the bottom fifteenth of the screen, never seen.
    self.strip = std::make_shared<HomeStrip>(runtime, &self);
    self.strip->name = std::string(entityNames::home);
    self.strip->insert(platform::Rect::create({.width = W, .height = H / 15}));
    self.strip->x = W / 2;
    // Position is by the centre: 320 - 21.33 + 10.67 gives 309.33, so the strip reaches from
    // 298.67 down to the bottom edge at 320.
    self.strip->y = H - H / 15 + H / 30;
    self.strip->alpha = 0;
    hudLayer.insert(self.strip);
    runtime.physics().addBody(self.strip, {.type = platform::BodyType::Static,
                                           .category = bodyKinds::home,
                                           .collidesWith = bodyKinds::homeTouches});
    self.strip->listenForCollisions();

    // One listener serves all hearts. It must exist before addLives, which attaches it to each
    // heart it makes.
    self.heartListener_ = platform::makeListener([&self](const platform::Event& e) {
        self.onHeartEvent(*e.as<platform::SpriteEvent>());
        return false;
    });
    self.addLives(maxLives);

    for (const ButtonDef& def : kButtons) {
        auto button = hudLayer.insert(platform::Image::create({.path = def.path,
                                                               .x = def.x,
                                                               .y = H / 1.12,
                                                               .width = kButtonSize,
                                                               .height = kButtonSize}));
        button->id = def.id;
        button->alpha = buttonOpacityOff;
        // Taken before the button is stored, so the first gets 1 and the last 3.
        const int num = static_cast<int>(self.powerupThumbs.size()) + 1;
        // The listener hangs on the button itself, so a shared pointer in it would keep the button
        // alive for good. It also holds no pointer to the home, which is why the destructor need
        // not remove it.
        std::weak_ptr<platform::Image> weak = button;
        auto listener = platform::makeListener([&runtime, weak, num](const platform::Event& e) {
            auto pressed = weak.lock();
            if (!pressed || e.as<platform::TouchEvent>()->phase != platform::TouchPhase::Began) {
                return false;
            }
            return press(runtime, pressed, num);
        });
        button->addEventListener("touch", listener);
        self.buttonListeners_.push_back(std::move(listener));
        self.powerupThumbs.push_back(std::move(button));
    }
    return home;
}

// Static, so a touch needs only the runtime and the button and not a living home. The opacity is
// the sole record of whether a button is lit.
bool Home::press(platform::Runtime& runtime, const std::shared_ptr<platform::Image>& pressed,
                 int num) {
    if (pressed->alpha <= buttonOpacityOff) return false;  // not lit: not for us
    PowerupEvent event;
    event.id = pressed->id;
    event.num = num;
    event.target = pressed;
    runtime.events().dispatchEvent(event);
    return true;
}

// Sorts indices and leaves powerupThumbs alone, since its order carries the power-up ids. Place 1
// is mega blast, found at index 1, so the event gets num 2, just as a touch on it would give.
// After dispose there are no buttons and every place returns false.
bool Home::pressButton(int fromLeft) {
    std::vector<std::size_t> order(powerupThumbs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return powerupThumbs[a]->x < powerupThumbs[b]->x;
    });
    if (fromLeft < 1 || fromLeft > static_cast<int>(order.size())) return false;
    const std::size_t at = order[static_cast<std::size_t>(fromLeft - 1)];
    return press(runtime_, powerupThumbs[at], static_cast<int>(at) + 1);
}

// Does nothing when the row is full or the heart sheet is missing. New hearts join at the right
// end, the end that removeLife takes from.
void Home::addLives(int n) {
    if (static_cast<int>(lives.size()) >= maxLives_ || !lifeSheet_) return;
    for (int i = 0; i < n; ++i) {
        auto heart = runtime_.sprites().create(lifeSheet_);
        // The first heart stands at 480 / 2.9, about 165.5, and each further one a heart's width
        // to the right of the last.
        heart->x = lives.empty() ? W / 2.9 : lives.back()->x + heart->width();
        heart->y = H / 10;
        // A background stays when its heart goes, so a refilled slot has one already.
        if (lives.size() >= backgroundSlots_) {
            auto background =
                hudLayer_.insert(platform::Image::create({.path = std::string(heartBackgroundPath),
                                                          .x = heart->x,
                                                          .y = heart->y,
                                                          .width = 32,
                                                          .height = 30}));
            background->alpha = kHeartOpacity;
            // Counts slots ever filled, not hearts now shown. With three slots and one life lost,
            // the refilled third heart has index 2, below 3, and gets no second background.
            ++backgroundSlots_;
        }
        heart->alpha = kHeartOpacity;
        // Goes in after the background so that it lies in front of it.
        hudLayer_.insert(heart);
        heart->addEventListener("sprite", heartListener_);
        lives.push_back(std::move(heart));
    }
    // More than one life again: the first heart stops warning.
    if (lives.size() > 1) lives.front()->prepare("lost");
}

void Home::removeLife() {
    if (!lives.empty()) lives.back()->play("lost");
}

// The hearts' other sets, such as "warning", end here too, so the sequence must be checked or a
// warning would cost a life.
void Home::onHeartEvent(const platform::SpriteEvent& event) {
    if (event.phase != "end" || lives.empty()) return;
    const auto* heart = dynamic_cast<const platform::AnimatedSprite*>(event.target);
    if (!heart || heart->sequence() != "lost") return;
    lives.back()->removeSelf();
    lives.pop_back();
    // The warning starts on the step from two lives to one. A home built with a single life shows
    // none, as addLives never starts it.
    if (lives.size() == 1) lives.front()->play("warning");
}

// Ids run from 2 to 4 for indices 0 to 2. Id 1 or 5 gives null, as does any id after dispose, so
// lighting and dimming then do nothing.
platform::Image* Home::thumbOf(int powerupId) const {
    const int index = powerupId - 2;
    if (index < 0 || index >= static_cast<int>(powerupThumbs.size())) return nullptr;
    return powerupThumbs[static_cast<std::size_t>(index)].get();
}

void Home::activatePowerupAvailability(int powerupId) {
    if (auto* thumb = thumbOf(powerupId)) thumb->alpha = buttonOpacityOn;
}

void Home::deactivatePowerupAvailability(int powerupId) {
    if (auto* thumb = thumbOf(powerupId)) thumb->alpha = buttonOpacityOff;
}

void Home::disableMegaBlast() {
    deactivatePowerupAvailability(powerup_config::MEGA_BLAST);
}

// The strip leaves the physics world and the screen, but the pointer is kept so that the
// destructor can still clear its way back to the home.
void Home::dispose() {
    for (auto& thumb : powerupThumbs) thumb->removeSelf();
    powerupThumbs.clear();
    if (strip) {
        runtime_.physics().removeBody(*strip);
        strip->removeSelf();
    }
}

}  // namespace game
