#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameEntities/Entity.h"
#include "platform/display/Shapes.h"
#include "platform/sprite/AnimatedSprite.h"
#include "resourcesPreloader.h"

namespace game {

class Home;

// "powerup": the player pressed a lit power-up button on the home.
struct PowerupEvent : platform::Event {
    PowerupEvent() : Event("powerup") {}
    std::string id;  // "slowMotion", "megaBlast" or "fireBlast"
    int num = 0;     // the button's place on the home, 1 to 3; its power-up id is num + 1
    std::shared_ptr<platform::Image> target;
};

// The invisible strip along the bottom that goblins must not reach.
class HomeStrip : public Entity {
public:
    HomeStrip(platform::Runtime& runtime, Home* home) : Entity(runtime), home_(home) {}

private:
    friend class Home;
    void onCollision(Entity& other) override;
    Home* home_;  // cleared when the home goes
};

// What the player defends: the strip, the hearts that count the lives and the
// three power-up buttons at the bottom left.
class Home {
public:
    static constexpr double buttonOpacityOff = 0.2, buttonOpacityOn = 1;
    static constexpr std::string_view lifeSheet = "assets.environments.ingame.life";
    static constexpr std::string_view oneUpSheet = "assets.effects.oneUP";
    // What each heart slot shows behind its heart, once the heart is gone too.
    static constexpr std::string_view heartBackgroundPath =
        "assets/environments/ingame/life_lost.png";

    // The strip, as many hearts as `maxLives` and three unlit buttons in the HUD layer.
    static std::unique_ptr<Home> create(platform::Runtime& runtime, ResourcesPreloader& preloader,
                                        platform::Group& hudLayer, int maxLives);
    ~Home();
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    // One heart per remaining life, left to right.
    std::vector<std::shared_ptr<platform::AnimatedSprite>> lives;
    // [0] slow motion, [1] mega blast, [2] fire blast; empty once disposed.
    std::vector<std::shared_ptr<platform::Image>> powerupThumbs;
    std::shared_ptr<HomeStrip> strip;

    // Adds n hearts, only while fewer than the maximum remain.
    void addLives(int n);
    // The last heart plays "lost"; it goes when that ends.
    void removeLife();
    // Lights or dims the button of power-up id 2, 3 or 4.
    void activatePowerupAvailability(int powerupId);
    void deactivatePowerupAvailability(int powerupId);
    void disableMegaBlast();
    // The button at this place from the left (1 to 3), pressed as a touch presses
    // it: only a lit one acts. False when it did nothing.
    bool pressButton(int fromLeft);
    // Takes the buttons and the strip away; the hearts go with the HUD layer.
    void dispose();

private:
    Home(platform::Runtime& runtime, ResourcesPreloader& preloader, platform::Group& hudLayer,
         int maxLives);
    void onHeartEvent(const platform::SpriteEvent& event);
    static bool press(platform::Runtime& runtime, const std::shared_ptr<platform::Image>& pressed,
                      int num);
    platform::Image* thumbOf(int powerupId) const;

    platform::Runtime& runtime_;
    platform::Group& hudLayer_;
    SpriteFactory lifeSheet_;
    int maxLives_;
    // Slots, from the left, that have their background already.
    std::size_t backgroundSlots_ = 0;
    platform::Listener heartListener_;
    std::vector<platform::Listener> buttonListeners_;
};

// The Home module's share of the preload: the sheets it draws from, in the cache
// before any game builds its home.
void preloadHome(ResourcesPreloader& preloader);

}  // namespace game
