/*
 * Feeds hand-made key events to a helper that pairs the press of the back key with its release,
 * and checks that the action runs once per pair and may even destroy the helper.
 */
#include "platform/input/BackKeyPress.h"

#include <gtest/gtest.h>

#include "platform/input/InputEvents.h"

namespace {

platform::KeyEvent key(const char* name, platform::KeyPhase phase) {
    platform::KeyEvent event;
    event.keyName = name;
    event.phase = phase;
    return event;
}

TEST(BackKeyPress, OnlyTheReleaseOfAPressItSawActsAndOnlyOnce) {
    using platform::KeyPhase;
    platform::BackKeyPress back;
    int acted = 0;
    const auto act = [&] { ++acted; };
    // A release whose press went elsewhere passes on.
    EXPECT_FALSE(back.handle(key("back", KeyPhase::Up), act));
    EXPECT_FALSE(back.handle(key("space", KeyPhase::Down), act));
    EXPECT_TRUE(back.handle(key("back", KeyPhase::Down), act));
    EXPECT_TRUE(back.isPressed());
    EXPECT_TRUE(back.handle(key("back", KeyPhase::Up), act));
    EXPECT_FALSE(back.handle(key("back", KeyPhase::Up), act));
    EXPECT_EQ(acted, 1);
    // Forgetting drops the pending press, so the release that follows is passed on and the count
    // stays at 1.
    back.handle(key("back", KeyPhase::Down), act);
    back.forget();
    EXPECT_FALSE(back.handle(key("back", KeyPhase::Up), act));
    EXPECT_EQ(acted, 1);
}

// The owner may go in its own release: the helper touches nothing afterwards.
TEST(BackKeyPress, TheReleaseMayDestroyItsOwner) {
    auto back = std::make_unique<platform::BackKeyPress>();
    back->handle(key("back", platform::KeyPhase::Down), {});
    // The action empties the owning pointer during the call, so the call goes through a plain
    // pointer that must not be used again afterwards.
    platform::BackKeyPress* raw = back.get();
    EXPECT_TRUE(raw->handle(key("back", platform::KeyPhase::Up), [&] { back.reset(); }));
    EXPECT_FALSE(back);
}

}  // namespace
