/*
 * Scrolls one tall picture up the screen, one unit per frame, over a sky with clouds and birds.
 * The screen is built before the transition in, while the frame and touch listeners go on only
 * once the scene has entered. The two listeners share rolling_ and fingerY_: a touch halts the
 * automatic roll and moves the picture by hand, and lifting the finger lets it go on from there.
 * Leaving, destruction and the start of a new build go through the same tear-down, so a second
 * entry begins from an empty view.
 */
#include "scenes/creditsScene.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "App.h"
#include "configurations/uiConfiguration.h"
#include "libs/sceneButton.h"
#include "libs/transitionManager.h"
#include "libs/uiObjects.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/input/InputEvents.h"
#include "platform/scene/SceneManager.h"
#include "platform/sprite/AnimatedSprite.h"
#include "scenes/mainScene.h"

namespace game {
namespace {

using platform::Image;

constexpr const char* kSky = "assets/environments/main screen selection/skyBackground.png";
constexpr const char* kForeground =
    "assets/environments/main screen selection/mainScreen1erPlan.png";
constexpr const char* kRoll = "assets/environments/credits/creditsName.png";
constexpr double kBackdropWidth = 570, kBackdropHeight = 380;
constexpr double kRollWidth = 323, kRollHeight = 1024;

class CreditsScene : public platform::Scene {
public:
    explicit CreditsScene(App& app) : app_(app), rt_(app.runtime) {
        frame_ = platform::makeListener([this](const platform::Event&) {
            step();
            return false;
        });
        touch_ = platform::makeListener([this](const platform::Event& e) {
            onTouch(*e.as<platform::TouchEvent>());
            return false;
        });
    }

    // The app may be gone by now: only the runtime is reached from here.
    ~CreditsScene() override { stopListening(); }

    // Built before the fade-in so the screen fades in whole; it moves once entered.
    void onWillEnter(const platform::SceneEvent&) override { build(); }

    void onDidEnter(const platform::SceneEvent&) override {
        if (clouds_) clouds_->start();
        rolling_ = true;
        rt_.events().addEventListener("enterFrame", frame_);
        rt_.events().addEventListener("touch", touch_);
    }

    void onWillExit(const platform::SceneEvent&) override { tearDown(); }
    // Removed while on screen, the scene hears no exit first.
    void onDestroy(const platform::SceneEvent&) override { tearDown(); }

private:
    // Pieces go in back to front: sky, clouds, birds, foreground, button, then the roll. Tearing
    // down first keeps a repeated entry from doubling them.
    void build() {
        tearDown();
        const platform::Screen& screen = rt_.screen();
        const double W = screen.contentWidth, H = screen.contentHeight;
        const platform::ImageDef backdrop{
            .x = W / 2, .y = H / 2, .width = kBackdropWidth, .height = kBackdropHeight};

        auto sky = backdrop;
        sky.path = kSky;
        view()->insert(Image::create(sky));
        if (app_.uiObjects) {
            UiObjects& ui = *app_.uiObjects;
            clouds_ = ui.newClouds(CloudOptions{.speed = 0.5});
            view()->insert(clouds_->group());
            for (const BirdOptions& flight :
                 {BirdOptions{.x = -50, .y = H / 3, .scale = 1.2, .endX = W, .speedK = 0.8},
                  BirdOptions{.x = -50, .y = H / 3.2, .scale = 0.8, .endX = W, .speedK = 1.2},
                  BirdOptions{.x = -50, .y = H / 3.4, .scale = 1, .endX = 570, .speedK = 1}}) {
                // Remembered so that groundBirds can find this bird's flight; a null bird is
                // neither shown nor listed.
                if (auto bird = ui.newBird(flight)) birds_.push_back(view()->insert(bird));
            }
        }
        auto foreground = backdrop;
        foreground.path = kForeground;
        view()->insert(Image::create(foreground));

        back_ = std::make_unique<SceneButton>(rt_, app_.ui().worldSelection.at("backButton"),
                                              *view(), [this](const std::string& id) {
                                                  if (id == "back")
                                                      rt_.scenes().gotoScene(mainSceneName);
                                              });
        roll_ = view()->insert(Image::create({.path = kRoll,
                                              .x = W / 2,
                                              .y = bottomStart(),
                                              .width = kRollWidth,
                                              .height = kRollHeight}));
    }

    // Its top edge on the bottom of the screen.
    double bottomStart() const { return rt_.screen().contentHeight + kRollHeight / 2; }

    // The pace follows the frame rate, not the clock. With a content height of 320 the picture
    // starts centred at 832 and wraps once it passes -512, when its bottom edge has left the top:
    // 1345 steps a round.
    void step() {
        if (!rolling_ || !roll_) return;
        roll_->y -= 1;
        if (roll_->y < -kRollHeight / 2) roll_->y = bottomStart();
    }

    void onTouch(const platform::TouchEvent& touch) {
        if (!roll_) return;
        switch (touch.phase) {
            case platform::TouchPhase::Began:
                rolling_ = false;
                fingerY_ = touch.y;
                break;
            case platform::TouchPhase::Moved:
                // Moves by the difference since the last event: from 200 to 185 shifts the picture
                // up 15. A finger already down when the listener was added has sent no Began here,
                // so its first move only sets the reference and nothing jumps.
                if (fingerY_) roll_->y += touch.y - *fingerY_;
                fingerY_ = touch.y;
                break;
            // A cancelled touch must resume the roll as well, or it would stand still until a
            // later touch ended.
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                rolling_ = true;
                fingerY_.reset();
                break;
        }
    }

    // Also runs when nothing has been added yet, through build's tear-down, and again from the
    // destructor.
    void stopListening() {
        rt_.events().removeEventListener("enterFrame", frame_);
        rt_.events().removeEventListener("touch", touch_);
    }

    // A removed bird would otherwise fly on until its tween ends; cancelling its
    // entry also keeps the birds' registry from resuming it after a pause.
    void groundBirds() {
        if (birds_.empty() || !app_.uiObjects) return;
        // Matches are gathered first and cancelled after the walk, so a cancel that takes its
        // entry out of db() cannot disturb the iteration.
        std::vector<TransitionManager::EntryPtr> flights;
        for (const auto& [id, entry] : app_.uiObjects->transitions().db()) {
            if (std::find(birds_.begin(), birds_.end(), entry->object) != birds_.end())
                flights.push_back(entry);
        }
        for (const auto& flight : flights) flight->cancel();
        birds_.clear();
    }

    // Can run several times in a row, so it copes with members that are already empty. Listeners
    // go first so that no frame or touch meets half-removed objects, and the button goes before
    // the view it was built on is emptied.
    void tearDown() {
        rolling_ = false;
        fingerY_.reset();
        stopListening();
        if (clouds_) clouds_->stop();
        groundBirds();
        back_.reset();
        view()->removeAll();
        clouds_.reset();
        roll_.reset();
    }

    App& app_;
    platform::Runtime& rt_;
    platform::Listener frame_, touch_;
    std::unique_ptr<CloudLayer> clouds_;
    std::vector<std::shared_ptr<platform::AnimatedSprite>> birds_;
    std::unique_ptr<SceneButton> back_;
    std::shared_ptr<Image> roll_;
    bool rolling_ = false;
    std::optional<double> fingerY_;
};

}  // namespace

std::unique_ptr<platform::Scene> createCreditsScene(App& app) {
    return std::make_unique<CreditsScene>(app);
}

}  // namespace game
