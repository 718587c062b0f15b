/*
 * Checks the order in which a scene manager creates, shows, hides and destroys scenes, and what
 * touches reach while it does so. Scenes built by the fixture's factories write each notification
 * into one shared journal, which the tests compare with the expected sequence. Requests to go to a
 * scene or to show or hide an overlay take effect with the harness's ticks, so a test asks, lets
 * time run and only then looks. Tests that do not care about earlier entries clear the journal or
 * read its last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/display/Shapes.h"
#include "platform/scene/SceneManager.h"

using platform::SceneEffect;
using platform::SceneEvent;
using platform::SceneOptions;

namespace {

using Journal = std::vector<std::string>;

// Writes every notification it hears as "<scene>.<notification>".
class JournalScene : public platform::Scene {
public:
    explicit JournalScene(Journal& journal) : journal_(journal) {}
    void onCreate(const SceneEvent& e) override { note(e, "create"); }
    void onWillEnter(const SceneEvent& e) override { note(e, "willEnter"); }
    void onDidEnter(const SceneEvent& e) override { note(e, "didEnter"); }
    void onWillExit(const SceneEvent& e) override { note(e, "willExit"); }
    void onDidExit(const SceneEvent& e) override { note(e, "didExit"); }
    void onDestroy(const SceneEvent& e) override { note(e, "destroy"); }

private:
    void note(const SceneEvent& e, const char* what) {
        journal_.push_back(e.sceneName + "." + what);
        // The pointer form of any_cast gives null instead of throwing when the params hold no int,
        // so a change without params leaves the entry bare, while .params = 7 turns "B.create"
        // into "B.create(7)".
        if (auto* level = std::any_cast<int>(&e.params))
            journal_.back() += "(" + std::to_string(*level) + ")";
    }
    Journal& journal_;
};

// The scenes reference points into the harness's runtime, so h has to be declared, and thus built,
// before it.
struct SceneManagerTest : ::testing::Test {
    harness::Harness h;
    platform::SceneManager& scenes = h.rt().scenes();
    Journal journal;

    SceneManagerTest() {
        // Registering only hands over a factory; the scene itself is made when it is first gone
        // to, or again after it was removed.
        for (const char* name : {"A", "B", "help"}) {
            scenes.registerScene(name, [this] { return std::make_unique<JournalScene>(journal); });
        }
    }
};

TEST_F(SceneManagerTest, NotificationsInOrderGoingAToBToA) {
    scenes.gotoScene("A");
    h.ticks(1);
    scenes.gotoScene("B", {.params = 7});
    h.ticks(1);
    scenes.gotoScene("A");
    h.ticks(1);
    // B is created before A is told to leave, and the params of a change go to both sides, hence
    // "A.willExit(7)". The way back carries no params and has no "A.create", because A was kept.
    EXPECT_EQ(journal, (Journal{"A.create", "A.willEnter", "A.didEnter",  //
                                "B.create(7)", "A.willExit(7)", "A.didExit(7)", "B.willEnter(7)",
                                "B.didEnter(7)",  //
                                "B.willExit", "B.didExit", "A.willEnter", "A.didEnter"}));
    EXPECT_EQ(scenes.currentSceneName(), "A");
    EXPECT_TRUE(scenes.sceneExists("B"));  // a left scene lives on until removed
    // The kept scene's view is detached from the display tree, so it exists without being shown.
    EXPECT_EQ(scenes.getScene("B")->view()->parent(), nullptr);
}

TEST_F(SceneManagerTest, ASceneChangeAskedForDuringATickTakesEffectAfterIt) {
    scenes.gotoScene("A");
    h.ticks(1);
    std::string currentSeenByTimer;
    // A delay of 0 makes the timer fire within the next tick, so the callback can read the current
    // scene right after asking for another and must still find A.
    h.rt().timers().performWithDelay(0, [&](const platform::TimerEvent&) {
        scenes.gotoScene("B");
        currentSeenByTimer = scenes.currentSceneName();
    });
    h.ticks(1);
    EXPECT_EQ(currentSeenByTimer, "A");
    EXPECT_EQ(scenes.currentSceneName(), "B");
}

TEST_F(SceneManagerTest, FadeSpendsHalfTheTimeOnEachSide) {
    scenes.gotoScene("A");
    h.ticks(1);
    journal.clear();
    int taps = 0;
    // The rectangle covers the tapped point, so a count of zero comes from the running transition
    // and not from a tap that missed.
    auto button = scenes.getScene("A")->view()->insert(
        platform::Rect::create({.x = 240, .y = 160, .width = 480, .height = 320}));
    button->addEventListener(
        "touch", platform::makeListener([&](const platform::Event&) { return ++taps, true; }));
    // Of the 400, the first 200 belong to A fading out and the last 200 to B fading in.
    scenes.gotoScene("B", {.effect = SceneEffect::Fade, .time = 400});
    h.ticks(1);
    h.tap(240, 160);  // while the scenes change hands, taps go nowhere
    EXPECT_EQ(taps, 0);
    auto a = scenes.getScene("A")->view();
    // B is already built when the fade starts, but "A.didExit" has to wait until A's half is over.
    EXPECT_EQ(journal, (Journal{"B.create", "A.willExit"}));
    h.advance(33);
    EXPECT_NEAR(a->alpha, 0.5, 0.1);
    h.advance(150);  // past the half: B is coming in
    EXPECT_EQ(journal.back(), "B.willEnter");
    EXPECT_LT(scenes.getScene("B")->view()->alpha, 1);
    h.advance(200);
    EXPECT_EQ(journal.back(), "B.didEnter");
    EXPECT_EQ(scenes.getScene("B")->view()->alpha, 1);
    EXPECT_EQ(a->alpha, 1);  // restored for its next entry
    EXPECT_FALSE(scenes.isTransitioning());
}

TEST_F(SceneManagerTest, ASceneMayTearEverythingDownWhileAFadeLeavesIt) {
    // Calls removeAll from inside the manager's own notification, at the changeover of the fade,
    // when the manager still has the entering scene to deal with. The factory sets the pointer
    // before handing the scene over, as onDidExit uses it unchecked.
    struct Quitter : platform::Scene {
        platform::SceneManager* scenes = nullptr;
        void onDidExit(const SceneEvent&) override { scenes->removeAll(); }
    };
    scenes.registerScene("quitter", [this] {
        auto q = std::make_unique<Quitter>();
        q->scenes = &scenes;
        return q;
    });
    scenes.gotoScene("quitter");
    h.ticks(1);
    scenes.gotoScene("B", {.effect = SceneEffect::Fade, .time = 200});
    // Runs well past the fade's 200, so a transition still reported afterwards would be one that
    // never ends.
    h.advance(500);
    EXPECT_FALSE(scenes.isTransitioning());
    EXPECT_FALSE(scenes.sceneExists("quitter"));
}

TEST_F(SceneManagerTest, ModalOverlayBlocksTouchesBeneathAndIsDestroyedWhenHidden) {
    scenes.gotoScene("A");
    h.ticks(1);
    int touchesOnA = 0;
    auto button = scenes.getScene("A")->view()->insert(
        platform::Rect::create({.x = 240, .y = 160, .width = 100, .height = 100}));
    button->addEventListener("touch", platform::makeListener([&](const platform::Event&) {
                                 return ++touchesOnA, true;
                             }));

    journal.clear();
    scenes.showOverlay("help", {.params = 1, .isModal = true});
    h.ticks(1);
    EXPECT_EQ(scenes.overlayName(), "help");
    h.tap(240, 160);
    EXPECT_EQ(touchesOnA, 0);

    scenes.hideOverlay();
    h.ticks(1);
    h.tap(240, 160);
    // One tap counts twice because the listener hears more than one touch event for it; the
    // earlier tap, stopped by the modal overlay, added nothing.
    EXPECT_EQ(touchesOnA, 2);
    // Hiding has no params of its own, so the 1 given on showing is gone from the exit entries.
    // Unlike a scene that was left, a hidden overlay is destroyed at once.
    EXPECT_EQ(journal, (Journal{"help.create(1)", "help.willEnter(1)", "help.didEnter(1)",
                                "help.willExit", "help.didExit", "help.destroy"}));
    EXPECT_FALSE(scenes.sceneExists("help"));
    EXPECT_EQ(scenes.currentSceneName(), "A");  // the scene beneath never left
}

TEST_F(SceneManagerTest, RemoveDestroysOnlyScenesOffScreenAndUnknownNamesAreLogged) {
    scenes.gotoScene("A");
    h.ticks(1);
    scenes.gotoScene("B");
    h.ticks(1);
    // Removal answers directly, without a tick: false and no change for the scene on screen, true
    // once the scene is destroyed.
    EXPECT_FALSE(scenes.removeScene("B"));  // on screen
    EXPECT_TRUE(scenes.removeScene("A"));
    EXPECT_EQ(journal.back(), "A.destroy");
    EXPECT_FALSE(scenes.sceneExists("A"));

    scenes.gotoScene("nowhere");
    h.ticks(1);
    EXPECT_EQ(scenes.currentSceneName(), "B");
    EXPECT_TRUE(h.rt().log().contains("no scene named \"nowhere\""));

    scenes.showOverlay("help");
    scenes.gotoScene("nowhere");  // leaves the overlay alone too
    h.ticks(1);
    EXPECT_EQ(scenes.overlayName(), "help");
    // No tick follows here, so this request and the next gotoScene are both served by the single
    // tick below.
    scenes.hideOverlay();

    scenes.gotoScene("A");  // made afresh
    h.ticks(1);
    EXPECT_EQ(journal.back(), "A.didEnter");
    EXPECT_NE(std::find(journal.rbegin(), journal.rend(), "A.create"), journal.rend());
}

}  // namespace
