/*
 * Pins down how the runtime moves through time: how long a tick is, the order of the stages inside
 * it, when posted input and work are taken up, and what suspending, the back key and exiting do.
 * The tests drive it through the harness on a virtual clock, and several record what callbacks
 * hear in a list, so that a changed order or a repeated event shows as a different list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/display/Shapes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"

using platform::Event;
using platform::makeListener;
using platform::SystemEventType;

namespace {

TEST(Runtime, TicksAreOneThirtiethOfASecondOnTheVirtualClock) {
    harness::Harness h;
    h.ticks(1);
    EXPECT_EQ(h.rt().now(), 33);
    // Thirty ticks must come to exactly 1000. Adding a rounded 33 ms each time would give 990, so
    // the fraction can't be dropped on the way.
    h.ticks(29);
    EXPECT_EQ(h.rt().now(), 1000);
    h.advance(10);  // runs whole ticks until at least 10 ms have passed
    EXPECT_EQ(h.rt().now(), 1033);
}

TEST(Runtime, WorkInsideATickRunsInTheFixedOrder) {
    harness::Harness h;
    auto& rt = h.rt();
    std::vector<std::string> order;
    // With its anchor at the top left the box covers 0,0 to 480,320, so the touch posted at 10,10
    // lands on it.
    auto box = rt.stage().insert(platform::Rect::create({.width = 480, .height = 320}));
    box->setAnchor(0, 0);
    box->addEventListener(
        "touch", makeListener([&](const Event&) { return order.push_back("input"), true; }));
    // The timer has no delay and the tween no length, so both are due within the single tick this
    // test runs.
    rt.timers().performWithDelay(0, [&](const platform::TimerEvent&) { order.push_back("timer"); });
    rt.tweens().to(box, {.time = 0, .onComplete = [&](platform::DisplayObject&) {
                             order.push_back("tween");
                         }});
    auto frame = makeListener([&](const Event& e) {
        order.push_back("frame " + std::to_string(e.as<platform::FrameEvent>()->frame));
        return false;
    });
    rt.events().addEventListener("enterFrame", frame);
    // Two overlapping sensors: their contact is told after the physics step.
    rt.physics().start({.gravityY = 0});
    // The boxes are 10 wide and set 5 apart, so they touch from the start and the first physics
    // step can report it without any movement.
    auto a =
        rt.stage().insert(platform::Rect::create({.x = 400, .y = 300, .width = 10, .height = 10}));
    auto b =
        rt.stage().insert(platform::Rect::create({.x = 405, .y = 300, .width = 10, .height = 10}));
    rt.physics().addBody(a, {.isSensor = true});
    rt.physics().addBody(b, {.type = platform::BodyType::Static, .isSensor = true});
    a->addEventListener(
        "collision", makeListener([&](const Event&) { return order.push_back("physics"), false; }));
    rt.scenes().registerScene("next", [] { return std::make_unique<platform::Scene>(); });
    // The scene is changed in the last stage before drawing. The draw stage then reads the scene's
    // name, so "draw next" shows that even so late a change takes effect in the same tick.
    rt.setAnimationStage([&](platform::Millis) {
        order.push_back("sprites");
        rt.scenes().gotoScene("next");
    });
    rt.setDrawStage(
        [&](platform::Millis) { order.push_back("draw " + rt.scenes().currentSceneName()); });
    rt.postTouch(platform::TouchPhase::Began, 0, 10, 10);

    h.ticks(1);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "timer", "tween", "frame 1", "physics",
                                               "sprites", "draw next"}));
}

TEST(Runtime, InputArrivingDuringATickWaitsForTheNext) {
    harness::Harness h;
    std::vector<long long> ticks;
    h.rt().events().addEventListener("key", makeListener([&](const Event&) {
                                         ticks.push_back(h.rt().tickCount());
                                         return true;
                                     }));
    h.rt().timers().performWithDelay(
        0, [&](const platform::TimerEvent&) { h.rt().postKey("back", platform::KeyPhase::Down); });
    // The timer fires in tick 1, after that tick's input has been taken, so the key is heard in
    // tick 2. The third tick shows that it isn't delivered again.
    h.ticks(3);
    EXPECT_EQ(ticks, (std::vector<long long>{2}));
}

TEST(Runtime, ApplicationEventsAndTheBackKey) {
    platform::RuntimeDef def;
    def.backKeyExits = true;
    harness::Harness h(def);
    std::vector<std::string> heard;
    // Captured by reference, so the same listener can first claim the back key and later let it
    // pass.
    bool handleBack = true;
    h.rt().events().addEventListener(
        "system", makeListener([&](const Event& e) {
            heard.push_back(platform::toString(e.as<platform::SystemEvent>()->type));
            return false;
        }));
    h.rt().events().addEventListener(
        "key", makeListener([&](const Event& e) {
            const auto& k = *e.as<platform::KeyEvent>();
            heard.push_back(k.keyName + (k.phase == platform::KeyPhase::Down ? " down" : " up"));
            return handleBack;
        }));

    // Two suspends in a row are told once: the list at the end holds a single applicationSuspend.
    h.sendSystem(SystemEventType::ApplicationSuspend);
    h.sendSystem(SystemEventType::ApplicationSuspend);  // minimised after losing focus
    EXPECT_TRUE(h.rt().isSuspended());
    h.sendSystem(SystemEventType::ApplicationResume);
    h.pressBack();  // handled: the application goes on
    EXPECT_FALSE(h.rt().hasExited());

    handleBack = false;
    h.pressBack();  // nobody handles it: as on a phone, the application ends
    h.ticks(1);
    EXPECT_TRUE(h.rt().hasExited());
    // After the exit tick() returns false, and this further call must not add a second
    // applicationExit to the list.
    EXPECT_FALSE(h.rt().tick());
    EXPECT_EQ(heard,
              (std::vector<std::string>{"applicationSuspend", "applicationResume", "back down",
                                        "back up", "back down", "back up", "applicationExit"}));
}

TEST(Runtime, PostedWorkRunsOnTheNextTickAndRunUntilStops) {
    harness::Harness h;
    bool done = false;
    h.rt().post([&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_TRUE(h.rt().runUntil([&] { return done; }, 5));
    EXPECT_EQ(h.rt().tickCount(), 1);
    // The first call stopped after one tick, as soon as its condition held. This one never holds,
    // so it uses up its limit of 5 and returns false, leaving the count at 1 + 5 = 6.
    EXPECT_FALSE(h.rt().runUntil([] { return false; }, 5));
    EXPECT_EQ(h.rt().tickCount(), 6);
}

}  // namespace
