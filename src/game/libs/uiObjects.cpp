/*
 * Makes the drifting clouds, the flying birds and the sign that opens a game. Clouds move a step
 * on each frame event, while birds and the sign move by tweens that go through one
 * TransitionManager, so pause and resume reach those but not the clouds. Repeats and sequences are
 * built from completions: a flight starts the next one, and each stage of the sign adds the one
 * after it. These callbacks keep a bare `this`, which holds because the manager goes with
 * UiObjects and cancels the tweens it still has.
 */
#include "libs/uiObjects.h"

#include <utility>

#include "platform/core/Runtime.h"
#include "platform/sprite/SpriteLibrary.h"

namespace game {
namespace {

using platform::DisplayObject;
using platform::Image;

constexpr const char* kBirdSheet = "assets.environments.ingame.bird";
constexpr const char* kBirdSet = "bird";
constexpr const char* kClouds = "assets/environments/main screen selection/clouds.png";
constexpr const char* kReady = "assets/environments/ingame/ready.png";
constexpr const char* kGo = "assets/environments/ingame/go.png";

}  // namespace

CloudLayer::CloudLayer(platform::EventBus& events, CloudOptions options)
    : events_(events), options_(options), group_(platform::Group::create()) {
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        // The copies start at -570, 0 and 570. The index is cast before the subtraction, since 0 -
        // 1 in std::size_t would wrap to a huge number.
        auto copy = group_->insert(Image::create({.path = kClouds,
                                                  .x = (static_cast<double>(i) - 1) * copyWidth,
                                                  .width = copyWidth,
                                                  .height = copyHeight}));
        copy->setAnchor(0, 0);
        copies_[i] = copy;
    }
    frameListener_ = platform::makeListener([this](const platform::Event&) {
        step();
        return false;
    });
}

CloudLayer::~CloudLayer() {
    stop();
}

void CloudLayer::start() {
    events_.addEventListener("enterFrame", frameListener_);
}

void CloudLayer::stop() {
    events_.removeEventListener("enterFrame", frameListener_);
}

bool CloudLayer::isStarted() const {
    return events_.hasEventListener("enterFrame", frameListener_);
}

// Moves by frames, not by time, and wraps on the left side alone, so the speed must not be
// negative.
void CloudLayer::step() {
    for (const auto& copy : copies_) {
        copy->x -= options_.speed;
        // Back by the width of all three, so the copies stay edge to edge whatever
        // the speed: a copy at exactly -1140 lands at 570.
        if (copy->x <= -2 * copyWidth) copy->x += 3 * copyWidth;
    }
}

UiObjects::UiObjects(platform::Runtime& runtime, ResourcesPreloader& preloader)
    : runtime_(runtime),
      transitions_(TransitionManager::create(runtime)),
      birdSheet_(preloader.getSprite(kBirdSheet)) {}

// The first flight starts before the caller has inserted the bird. It has to be on display by the
// time that flight ends, or there is no second one.
std::shared_ptr<platform::AnimatedSprite> UiObjects::newBird(const BirdOptions& options) {
    auto bird = runtime_.sprites().create(birdSheet_, kBirdSet);
    if (!bird) return nullptr;
    bird->scale(options.scale, options.scale);
    bird->play(kBirdSet);
    fly(bird, options);
    return bird;
}

void UiObjects::fly(const std::shared_ptr<platform::AnimatedSprite>& bird,
                    const BirdOptions& options) {
    // Each flight starts over from the given point; y is not tweened, so the bird flies level. A
    // larger speedK means a slower flight: 0.5 takes 15000 ms, 2 takes 60000.
    bird->x = options.x;
    bird->y = options.y;
    std::weak_ptr<platform::AnimatedSprite> weakBird = bird;
    transitions_->add(bird, platform::TweenDef{
                                .time = static_cast<platform::Millis>(30000 * options.speedK),
                                .x = options.endX,
                                .onComplete =
                                    [this, weakBird, options](DisplayObject&) {
                                        // A bird taken off the display has flown its last.
                                        auto bird = weakBird.lock();
                                        if (bird && bird->parent()) fly(bird, options);
                                    },
                            });
}

std::unique_ptr<CloudLayer> UiObjects::newClouds(const CloudOptions& options) {
    return std::make_unique<CloudLayer>(runtime_.events(), options);
}

platform::GroupPtr UiObjects::newReadyGo(std::function<void()> onComplete) {
    const platform::Screen& screen = runtime_.screen();
    const double x = screen.contentWidth / 2, y = screen.contentHeight / 1.8;
    auto group = platform::Group::create();
    auto ready =
        group->insert(Image::create({.path = kReady, .x = x, .y = y, .width = 120, .height = 38}));
    std::weak_ptr<platform::Group> weakGroup = group;
    // The completion holds the group weakly, so it does not keep the sign alive; if the group has
    // gone, onComplete does not run. "Go" starts from the same point as "Ready" did, not from
    // where that one ended.
    riseAndFade(ready, [this, weakGroup, x, y, onComplete = std::move(onComplete)] {
        // Nobody shows the sign any more: the game it was starting has gone.
        auto group = weakGroup.lock();
        if (!group) return;
        auto go =
            group->insert(Image::create({.path = kGo, .x = x, .y = y, .width = 60, .height = 36}));
        riseAndFade(go, onComplete);
    });
    return group;
}

// Lifts the image by two thirds of its height in 750 ms, then fades it in 500, so the two pictures
// take 2500 ms together. A picture 36 high rises by 24.
void UiObjects::riseAndFade(const std::shared_ptr<Image>& image, std::function<void()> then) {
    transitions_->add(image, platform::TweenDef{
                                 .time = 750,
                                 .y = image->y - image->height() / 1.5,
                                 .onComplete =
                                     [this, then = std::move(then)](DisplayObject& risen) {
                                         transitions_->add(risen.shared_from_this(),
                                                           platform::TweenDef{
                                                               .time = 500,
                                                               .alpha = 0,
                                                               .onComplete =
                                                                   [then](DisplayObject& faded) {
                                                                       faded.removeSelf();
                                                                       if (then) then();
                                                                   },
                                                           });
                                     },
                             });
}

void UiObjects::pause() {
    transitions_->pauseAll();
}

void UiObjects::resume() {
    // Shortened times stay with the stopped tweens: the next flight of a bird builds a fresh tween
    // with its full time.
    transitions_->resumeAll();
}

}  // namespace game
