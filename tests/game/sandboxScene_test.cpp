/*
 * Starts the whole game, enters the sandbox scene, taps once and advances time, then reads the log
 * for one rocket and one goblin arriving; going back must return to mainScene and leave no physics
 * bodies.
 */
#include "scenes/sandboxScene.h"

#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "startup.h"

namespace game {
namespace {

TEST(SandboxScene, GoblinsComeDownAndTapsFireRocketsThatAreTimed) {
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    auto app = startUp(h.rt());
    ASSERT_TRUE(app);
    h.rt().scenes().gotoScene(sandboxSceneName);
    h.ticks(2);
    h.tap(240, 40);
    h.advance(7000);
    const auto& log = h.rt().log();
    // Both texts end at the decimal point, so the fraction of the measured time may vary.
    EXPECT_TRUE(log.contains("sandbox: rocket reached the top 1."));
    EXPECT_TRUE(log.contains("sandbox: goblin of type 1 reached the home 4."));
    h.pressBack();
    h.ticks(2);
    EXPECT_EQ(h.rt().scenes().currentSceneName(), "mainScene");
    EXPECT_EQ(h.rt().physics().bodyCount(), 0u);
}

}  // namespace
}  // namespace game
