/*
 * Plays one scenario of physics, timers and tweens twice, each time in a harness of its own, and
 * expects equal lists of hashes. Sampling twenty times in a run catches a difference that later
 * evens out, and the first unequal entry shows by which half second it had appeared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "harness/Harness.h"
#include "platform/display/Shapes.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// FNV-1a over the exact bits of every object's placement.
std::uint64_t stateHash(const platform::Group& root) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](double v) {
        unsigned char bytes[sizeof v];
        // Copying the bytes makes the hash stricter than ==: 0.0 and -0.0 compare equal but hash
        // differently.
        std::memcpy(bytes, &v, sizeof v);
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    };
    for (const auto& child : root.children()) {
        mix(child->x), mix(child->y), mix(child->rotation), mix(child->alpha);
    }
    return h;
}

// Crates thrown at each other, more of them made by a timer, some fading:
// one run's hashes, every half second for ten seconds.
std::vector<std::uint64_t> playScenario() {
    harness::Harness h;
    auto& rt = h.rt();
    rt.physics().start({.gravityY = 4});
    auto layer = rt.stage().insert(platform::Group::create());
    auto floor =
        layer->insert(platform::Rect::create({.x = 240, .y = 330, .width = 600, .height = 20}));
    rt.physics().addBody(floor, {.type = platform::BodyType::Static, .bounce = 0.5});
    int made = 0;
    // Sixty firings 100 ms apart fill about the first six seconds; the rest plays on without new
    // crates.
    rt.timers().performWithDelay(
        100,
        [&](const platform::TimerEvent&) {
            ++made;
            // The remainder spreads the crates between x 40 and 439 without a random source: the
            // eleventh has 407 % 400 = 7 and starts at 47.
            auto crate = layer->insert(platform::Rect::create(
                {.x = 40.0 + (made * 37) % 400, .y = 20, .width = 14, .height = 10}));
            // The sideways push depends on the count alone and runs from -0.1 to 0.1, so
            // neighbouring crates are thrown different ways.
            rt.physics()
                .addBody(crate, {.density = 0.8, .friction = 0.4, .bounce = 0.3})
                .applyLinearImpulse((made % 5 - 2) * 0.05, 0.02,
                                    platform::Point{crate->x + 3, crate->y});
            if (made % 4 == 0) rt.tweens().to(crate, {.time = 700, .alpha = 0.2});
        },
        60);
    std::vector<std::uint64_t> hashes;
    for (int i = 0; i < 20; ++i) {
        h.advance(500);
        hashes.push_back(stateHash(*layer));
    }
    return hashes;
}

TEST(Determinism, TheSameScenarioPlaysTheSameBitForBit) {
    const auto first = playScenario();
    const auto second = playScenario();
    EXPECT_EQ(first, second);
}

}  // namespace
