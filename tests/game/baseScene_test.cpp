// The scene base: its hooks' defaults and the one back-key listener of an entry.
#include "scenes/baseScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controllers/soundController.h"
#include "harness/Harness.h"
#include "platform/core/Runtime.h"
#include "platform/scene/SceneManager.h"

namespace game {
namespace {

// Records the back actions and the sound requests in the order they come.
struct BaseSceneTest : ::testing::Test {
    // The log lines are kept because the warning test reads them back through lines().
    harness::Harness h{{.keepLogLines = true}};
    std::vector<std::string> heard;
    platform::Listener sounds = platform::makeListener([this](const platform::Event& e) {
        heard.push_back("sound " + std::to_string(e.as<SoundRequest>()->id));
        return false;
    });

    // Overrides the four hooks without calling the base ones, so the listener tests pass only if
    // the back key is hooked up outside them.
    struct Probe : BaseScene {
        Probe(platform::Runtime& rt, std::vector<std::string>& log) : BaseScene(rt), log(log) {}
        // Refers to the fixture's own vector, so sounds and scene entries share one order. That
        // vector is destroyed before the harness, so a Probe must not write here during teardown.
        std::vector<std::string>& log;
        void onCreateScene(const platform::SceneEvent&) override {}
        void onWillEnterScene(const platform::SceneEvent&) override {}
        void onDestroyScene(const platform::SceneEvent&) override {}
        void onEnterScene(const platform::SceneEvent& e) override {
            log.push_back("enter " + e.sceneName);
        }
    };
    BaseSceneTest() {
        h.rt().events().addEventListener("sound", sounds);
        h.rt().scenes().registerScene("plain",
                                      [this] { return std::make_unique<Probe>(h.rt(), heard); });
        h.rt().scenes().registerScene("back", [this] {
            auto scene = std::make_unique<Probe>(h.rt(), heard);
            // Only this scene names a place to go back to; "plain" leaves backScene at its
            // default, which the last test relies on.
            scene->backScene = "plain";
            return scene;
        });
        h.rt().scenes().registerScene("bare",
                                      [this] { return std::make_unique<BaseScene>(h.rt()); });
    }
    void go(const std::string& name, bool overrideBack = false) {
        h.rt().scenes().gotoScene(name, {.params = BaseSceneParams{overrideBack}});
        h.ticks(2);
    }
    // Counts every "key" listener in the runtime, not just those of scenes, so anything else
    // listening there would upset the expected numbers.
    std::size_t keyListeners() { return h.rt().events().listenerCount("key"); }
    // The cast is unchecked and the result dereferenced, so call this only for a scene that has
    // already been entered.
    BaseScene& scene(const std::string& name) {
        return *static_cast<BaseScene*>(h.rt().scenes().getScene(name));
    }
};

TEST_F(BaseSceneTest, HooksLeftAloneSayWhatToOverload) {
    go("bare");
    // Leaves "bare" before removing it, so the removal, which should bring the onDestroyScene
    // warning, is not of the current scene.
    h.rt().scenes().gotoScene("plain");
    h.ticks(2);
    h.rt().scenes().removeScene("bare");
    const auto& lines = h.rt().log().lines();
    for (const char* hook :
         {"scene:onCreateScene", "scene:willEnterScene", "scene:onDestroyScene"}) {
        const std::string line =
            std::string("[WARNING] you might want to overload ") + hook + " function";
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    }
}

TEST_F(BaseSceneTest, EachEntryListensToTheBackKeyOnceUnlessItLeavesItToAnother) {
    go("back");
    EXPECT_TRUE(scene("back").handleBackButton());
    EXPECT_EQ(keyListeners(), 1u);
    // The count falls from 1 to 0: leaving "back" drops its listener and this entry adds none.
    go("plain", /*overrideBack=*/true);
    EXPECT_FALSE(scene("plain").handleBackButton());
    EXPECT_EQ(keyListeners(), 0u);
    go("back");
    go("back");  // entering again leaves one listener, not two
    EXPECT_EQ(keyListeners(), 1u);
}

TEST_F(BaseSceneTest, BackPlaysTheClickThenFadesToTheBackScene) {
    go("back");
    // Drops the "enter back" entry, since the comparison below is with the whole record.
    heard.clear();
    h.pressBack();
    h.advance(400);
    EXPECT_EQ(heard, (std::vector<std::string>{"sound " + std::to_string(sound_config::Menu_button),
                                               "enter plain"}));
}

TEST_F(BaseSceneTest, APressSeenElsewhereIsNotAnswered) {
    go("plain", /*overrideBack=*/true);
    // The key goes down while no scene listens and comes up in "back", which sees only the
    // release.
    h.keyDown("back");
    h.ticks(1);
    go("back");
    h.keyUp("back");
    // As long as the wait in the fade test, so a wrongly answered press would have reached "plain"
    // by now.
    h.advance(400);
    EXPECT_EQ(h.rt().scenes().currentSceneName(), "back");
    EXPECT_FALSE(h.rt().hasExited());
}

TEST_F(BaseSceneTest, WithoutABackSceneBackEndsTheApplication) {
    go("plain");
    h.pressBack();
    h.ticks(2);
    EXPECT_TRUE(h.rt().hasExited());
}

}  // namespace
}  // namespace game
