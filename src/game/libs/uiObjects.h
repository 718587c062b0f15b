#pragma once

#include <array>
#include <functional>
#include <memory>

#include "libs/transitionManager.h"
#include "platform/display/Group.h"
#include "platform/display/Shapes.h"
#include "platform/events/EventBus.h"
#include "platform/sprite/AnimatedSprite.h"
#include "resourcesPreloader.h"

namespace platform {
class Runtime;
}

namespace game {

struct BirdOptions {
    double x = 0, y = 0;  // where each flight starts
    double scale = 1;
    double endX = 0;    // where each flight ends
    double speedK = 1;  // a flight lasts 30000 × speedK ms
};

struct CloudOptions {
    double speed = 0;  // content units per frame
};

// Three copies of one cloud picture side by side, scrolling left for ever.
class CloudLayer {
public:
    static constexpr double copyWidth = 570, copyHeight = 380;

    CloudLayer(platform::EventBus& events, CloudOptions options);
    // A layer that goes leaves no frame listener behind.
    ~CloudLayer();
    CloudLayer(const CloudLayer&) = delete;
    CloudLayer& operator=(const CloudLayer&) = delete;

    void start();
    void stop();
    bool isStarted() const;

    const platform::GroupPtr& group() const { return group_; }
    const std::array<std::shared_ptr<platform::Image>, 3>& copies() const { return copies_; }

private:
    void step();

    platform::EventBus& events_;
    CloudOptions options_;
    platform::GroupPtr group_;
    std::array<std::shared_ptr<platform::Image>, 3> copies_;
    platform::Listener frameListener_;
};

// The menus' drifting clouds and flying birds and the sign that starts a game.
// Every tween they make goes through one registry, which the game pauses with itself.
class UiObjects {
public:
    UiObjects(platform::Runtime& runtime, ResourcesPreloader& preloader);
    UiObjects(const UiObjects&) = delete;
    UiObjects& operator=(const UiObjects&) = delete;

    // A bird that flies from (x, y) to endX, over and over, while it is on display;
    // nothing when its sheet could not be loaded. The caller inserts it.
    std::shared_ptr<platform::AnimatedSprite> newBird(const BirdOptions& options);
    // Made stopped.
    std::unique_ptr<CloudLayer> newClouds(const CloudOptions& options);
    // "Ready" rises and fades, then "Go" does; onComplete runs once "Go" has gone.
    platform::GroupPtr newReadyGo(std::function<void()> onComplete);

    void pause();
    void resume();

    TransitionManager& transitions() { return *transitions_; }

private:
    void fly(const std::shared_ptr<platform::AnimatedSprite>& bird, const BirdOptions& options);
    void riseAndFade(const std::shared_ptr<platform::Image>& image, std::function<void()> then);

    platform::Runtime& runtime_;
    std::unique_ptr<TransitionManager> transitions_;
    SpriteFactory birdSheet_;
};

}  // namespace game
