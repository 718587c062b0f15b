// The help and credits screens: what each visit builds, where their back button
// leads, and the credits' roll, which a finger can drag.
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App.h"
#include "harness/Harness.h"
#include "libs/transitionManager.h"
#include "libs/uiObjects.h"
#include "libs/uiTools.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/scene/SceneManager.h"
#include "platform/sprite/AnimatedSprite.h"
#include "scenes/creditsScene.h"
#include "scenes/helpScene.h"
#include "scenes/mainScene.h"
#include "startup.h"

namespace game {
namespace {

// The content is 480 by 320 units, and every position below is counted in them from the top left,
// with y growing downwards.
constexpr double W = 480, H = 320;
constexpr double kBackX = 40, kBackY = H - 45;
constexpr const char* kHelpPicture = "assets/environments/help tuto/helpTuto.png";
constexpr const char* kBackButton = "assets/buttons/btBack.png";
constexpr const char* kSky = "assets/environments/main screen selection/skyBackground.png";
constexpr const char* kForeground =
    "assets/environments/main screen selection/mainScreen1erPlan.png";
constexpr const char* kRoll = "assets/environments/credits/creditsName.png";
// Where the roll starts and comes back to: its top edge on the bottom edge.
constexpr double kRollStart = H + 512;

// A whole app with both screens and a bare stand-in for the main menu.
class ScenesRun : public ::testing::Test {
protected:
    // Must stay above app, which is built from the harness's runtime and so has to be destroyed
    // before it. The fixed seed makes each run draw the same random numbers.
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR, .randomSeed = 1}};
    std::unique_ptr<App> app = startUp(h.rt());

    ScenesRun() {
        auto& scenes = h.rt().scenes();
        scenes.registerScene(mainSceneName, [] { return std::make_unique<platform::Scene>(); });
        scenes.registerScene(helpSceneName, [this] { return createHelpScene(*app); });
        scenes.registerScene(creditsSceneName, [this] { return createCreditsScene(*app); });
        h.ticks(1);
    }

    platform::SceneManager& scenes() { return h.rt().scenes(); }
    // The tick after the request lets the new scene settle before a test looks at it. It does not
    // move the credits' roll, which is still at kRollStart when this returns.
    void go(const std::string& name, std::any params = {}) {
        scenes().gotoScene(name, {.params = std::move(params)});
        h.ticks(1);
    }
    // Dereferences the scene without a check, so the scene must exist. One left through gotoScene
    // still does, with an empty view; a closed overlay does not.
    const platform::Group& view(const std::string& name) {
        return *scenes().getScene(name)->view();
    }
    // Looks only at direct children of the scene's view and compares the whole path, so an image
    // nested in a subgroup is not found. The order is that of the children.
    std::vector<std::shared_ptr<platform::Image>> images(const std::string& scene,
                                                         const std::string& path) {
        std::vector<std::shared_ptr<platform::Image>> found;
        for (const auto& child : view(scene).children()) {
            auto image = std::dynamic_pointer_cast<platform::Image>(child);
            if (image && image->path == path) found.push_back(image);
        }
        return found;
    }
    // Null when there is no roll and also when there are several, so one ASSERT_TRUE on the result
    // covers a missing and a doubled roll.
    std::shared_ptr<platform::Image> roll() {
        auto found = images(creditsSceneName, kRoll);
        return found.size() == 1 ? found.front() : nullptr;
    }
    void tapBack() { h.tap(kBackX, kBackY); }
};

class HelpScene : public ScenesRun {};
class CreditsScene : public ScenesRun {};
class HelpSceneAndCreditsScene : public ScenesRun {};

// Anything but a pause's parameters is the main menu's help; each visit builds anew.
TEST_F(HelpScene, FromTheMainMenuEachVisitShowsOnePictureAndBackGoesToTheMainMenu) {
    // No parameters, parameters of the wrong type, and the right type without a pause set: all
    // three must lead back to the main menu.
    const std::vector<std::any> entries = {std::any{}, std::any{std::string("pause")},
                                           std::any{HelpSceneParams{}}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        go(helpSceneName, entries[i]);
        ASSERT_EQ(scenes().currentSceneName(), helpSceneName);
        const auto pictures = images(helpSceneName, kHelpPicture);
        const auto buttons = images(helpSceneName, kBackButton);
        // Asserted, not expected, because the lines below index the first element.
        ASSERT_EQ(pictures.size(), 1u);
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(view(helpSceneName).numChildren(), 2u);
        EXPECT_EQ(pictures[0]->x, W / 2);
        EXPECT_EQ(pictures[0]->y, H / 2);
        // The picture is larger than the content: (570 - 480) / 2 = 45 units hang over at each
        // side and (380 - 320) / 2 = 30 above and below.
        EXPECT_EQ(pictures[0]->width(), 570);
        EXPECT_EQ(pictures[0]->height(), 380);
        // The button has to come later in the group than the picture, which covers the whole
        // screen.
        EXPECT_GT(view(helpSceneName).indexOf(*buttons[0]),
                  view(helpSceneName).indexOf(*pictures[0]));

        tapBack();
        EXPECT_EQ(scenes().currentSceneName(), mainSceneName);
        // The view is emptied on leaving, which is why the next round finds one picture and not
        // two.
        EXPECT_EQ(view(helpSceneName).numChildren(), 0u);
    }
}

TEST_F(HelpScene, FromThePauseDialogBackShowsTheDialogAgainAndClosesTheOverlay) {
    auto dialog = uiTools::makeModal(h.rt(), platform::Group::create(), 0.0);
    dialog->hide();
    scenes().showOverlay(
        helpSceneName,
        {.params = HelpSceneParams{.isPause = true, .pauseObj = dialog}, .isModal = true});
    h.ticks(1);
    ASSERT_EQ(scenes().overlayName(), helpSceneName);
    // Without this check the visibility test after the tap would prove nothing, since the dialog
    // might have been showing all along.
    ASSERT_FALSE(dialog->group()->isVisible);

    tapBack();
    EXPECT_TRUE(dialog->group()->isVisible);
    EXPECT_EQ(scenes().overlayName(), "");
    // Unlike a visit from the menu, the overlay's scene is removed altogether, so view() must not
    // be called for it here.
    EXPECT_FALSE(scenes().sceneExists(helpSceneName));
    EXPECT_EQ(scenes().currentSceneName(), mainSceneName);
}

TEST_F(HelpSceneAndCreditsScene, TheBackKeyLeavesTheScreenWhereItIs) {
    struct Case {
        const char* name;
        std::function<void()> enter;
    };
    auto dialog = uiTools::makeModal(h.rt(), platform::Group::create(), 0.0);
    dialog->hide();
    const Case cases[] = {
        {"help from the menu", [this] { go(helpSceneName); }},
        {"help from the pause dialog",
         [this, dialog] {
             scenes().showOverlay(
                 helpSceneName,
                 {.params = HelpSceneParams{.isPause = true, .pauseObj = dialog}, .isModal = true});
             h.ticks(1);
         }},
        {"credits", [this] { go(creditsSceneName); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        // Copied before the key press. From the menu help is the current scene and there is no
        // overlay; from the pause dialog the menu stays current and help is the overlay, so both
        // names are needed to cover every case.
        const std::string current = scenes().currentSceneName(), overlay = scenes().overlayName();
        h.pressBack();
        h.ticks(1);
        EXPECT_EQ(scenes().currentSceneName(), current);
        EXPECT_EQ(scenes().overlayName(), overlay);
        EXPECT_FALSE(dialog->group()->isVisible);
        // Run for every case, even those with no overlay, so that the next one starts from the
        // bare menu.
        scenes().hideOverlay();
        go(mainSceneName);
    }
}

TEST_F(CreditsScene, TheRollComesInAgainFromTheBottomOnceItHasLeftAtTheTop) {
    go(creditsSceneName);
    auto names = roll();
    ASSERT_TRUE(names);
    EXPECT_EQ(names->x, W / 2);
    EXPECT_EQ(names->y, kRollStart);
    EXPECT_EQ(names->width(), 323);
    // Half of this height is the 512 in kRollStart: centred at 320 + 512 = 832, the roll has its
    // top edge at 320, just out of sight.
    EXPECT_EQ(names->height(), 1024);

    // One unit a frame; at -512 its bottom edge is still on the top edge.
    h.ticks(static_cast<long long>(kRollStart + 512));
    EXPECT_EQ(names->y, -512);
    // From 832, 1344 ticks led to -512. The next one does not give -513 but puts the roll back at
    // 832, and the one after goes on to 831.
    h.ticks(1);
    EXPECT_EQ(names->y, kRollStart);
    h.ticks(1);
    EXPECT_EQ(names->y, kRollStart - 1);
}

TEST_F(CreditsScene, ADragMovesTheRollWithTheFingerAndReleasingRollsOnFromThere) {
    // Both ways a touch can finish must let the roll go alike. A member pointer carries no default
    // arguments, so the call below passes all three.
    const std::vector<std::pair<const char*, void (harness::Harness::*)(double, double, long long)>>
        releases = {{"ended", &harness::Harness::touchEnded},
                    {"cancelled", &harness::Harness::touchCancelled}};
    for (const auto& [name, release] : releases) {
        SCOPED_TRACE(name);
        go(creditsSceneName);
        auto names = roll();
        ASSERT_TRUE(names);
        h.ticks(100);
        const double y = kRollStart - 100;
        ASSERT_EQ(names->y, y);

        h.touchBegan(W / 2, 100);
        // Touching alone must not make the roll jump to the finger.
        EXPECT_EQ(names->y, y);
        h.touchMoved(W / 2, 130);
        h.touchMoved(W / 2, 160);
        // The finger went from 100 to 160 in two moves, so the roll goes from 732 to 792. Adding
        // each move's distance from the first touch would give 30 + 60 = 90 instead.
        EXPECT_EQ(names->y, y + 60);
        h.ticks(5);
        EXPECT_EQ(names->y, y + 60) << "held by the finger";

        (h.*release)(W / 2, 160, 0);
        h.ticks(10);
        // Eleven steps for ten ticks: one more falls within the release itself, so the roll goes
        // from 792 to 781.
        EXPECT_EQ(names->y, y + 60 - 11);
        go(mainSceneName);
    }
}

TEST_F(CreditsScene, EachVisitBuildsEverythingOnceAndLeavingStopsAllOfIt) {
    ASSERT_TRUE(app->uiObjects);
    auto& events = h.rt().events();
    // Counts are taken before the first visit and compared as differences, because the running app
    // may have listeners, flights and tweens of its own.
    const std::size_t frames = events.listenerCount("enterFrame");
    const std::size_t touches = events.listenerCount("touch");
    const int flights = app->uiObjects->transitions().goingOn();
    const std::size_t tweens = h.rt().tweens().activeCount();

    // The second visit shows that nothing is doubled or left over from the first.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        go(creditsSceneName);
        const platform::Group& credits = view(creditsSceneName);
        EXPECT_EQ(images(creditsSceneName, kSky).size(), 1u);
        EXPECT_EQ(images(creditsSceneName, kForeground).size(), 1u);
        EXPECT_EQ(images(creditsSceneName, kBackButton).size(), 1u);
        ASSERT_EQ(images(creditsSceneName, kRoll).size(), 1u);
        // The roll is the last child, after the sky, the foreground and the button.
        EXPECT_EQ(credits.indexOf(*roll()), static_cast<int>(credits.numChildren()) - 1);
        int birds = 0;
        for (const auto& child : credits.children()) {
            if (std::dynamic_pointer_cast<platform::AnimatedSprite>(child)) ++birds;
        }
        EXPECT_EQ(birds, 3);
        EXPECT_EQ(app->uiObjects->transitions().goingOn(), flights + 3);
        // The roll's and the clouds'.
        EXPECT_EQ(events.listenerCount("enterFrame"), frames + 2);
        EXPECT_EQ(events.listenerCount("touch"), touches + 1);

        tapBack();
        ASSERT_EQ(scenes().currentSceneName(), mainSceneName);
        EXPECT_EQ(credits.numChildren(), 0u);
        EXPECT_EQ(events.listenerCount("enterFrame"), frames);
        EXPECT_EQ(events.listenerCount("touch"), touches);
        EXPECT_EQ(app->uiObjects->transitions().goingOn(), flights);
        // Tweens are compared only after leaving: how many run during a visit is left open, but
        // none may outlive it.
        EXPECT_EQ(h.rt().tweens().activeCount(), tweens);
    }
}

}  // namespace
}  // namespace game
