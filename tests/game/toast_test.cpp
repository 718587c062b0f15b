/*
 * Checks a toast's layout, its fades and its removal, on a harness whose clock the tests advance.
 * Text measuring is replaced by a fixed rule, so box sizes can be worked out by hand. Toasts end
 * either by their own timer or through destroy, and both ways must leave no timer behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "harness/Harness.h"
#include "libs/toast.h"
#include "platform/display/Shapes.h"
#include "platform/text/TextMeasurer.h"

namespace toast = game::toast;
using platform::Millis;

namespace {

// Ten units a byte and one 24-unit line, so the box's size is known in advance.
struct FixedMeasurer : platform::TextMeasurer {
    platform::Size measure(const std::string& text, const platform::TextStyle&) const override {
        return {10.0 * static_cast<double>(text.size()), 24};
    }
};

struct ToastTest : ::testing::Test {
    harness::Harness h;
    // Set before any toast is made, since the box is sized from the measured text.
    ToastTest() { h.rt().setTextMeasurer(std::make_shared<FixedMeasurer>()); }

    // The group must have a parent as well as lie inside the stage.
    bool onScreen(const std::shared_ptr<toast::Toast>& t) {
        return t->group->isInside(h.rt().stage()) && t->group->parent();
    }
};

TEST_F(ToastTest, TheTextSitsInARoundedBoxCentredNearTheBottomOnTopOfEverything) {
    h.rt().stage().insert(platform::Group::create());
    auto shown = toast::create(h.rt(), "Purchase succeeded!");  // 19 bytes: 190 × 24
    auto& group = *shown->group;
    EXPECT_EQ(h.rt().stage().children().back(), shown->group);
    ASSERT_EQ(group.numChildren(), 2u);

    auto box = std::dynamic_pointer_cast<platform::RoundedRect>(group.childAt(0));
    auto text = std::dynamic_pointer_cast<platform::Text>(group.childAt(1));
    ASSERT_TRUE(box);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "Purchase succeeded!");
    EXPECT_EQ(text->font, "");  // the system font
    EXPECT_EQ(text->fontSize, 20);
    EXPECT_EQ(text->localToContent({text->localBounds().xMin, text->localBounds().yMin}),
              box->localToContent({box->localBounds().xMin + 14, box->localBounds().yMin + 12}));
    // The box is the text plus 12 units on each side, in both directions.
    EXPECT_EQ(box->width(), 190 + 24);
    EXPECT_EQ(box->height(), 24 + 24);
    EXPECT_EQ(box->cornerRadius, 16);
    EXPECT_EQ(box->strokeWidth, 4);

    const platform::Bounds b = group.contentBounds();
    // The content is 480 by 320, so the centre is at x 240 and y 288.
    EXPECT_DOUBLE_EQ((b.xMin + b.xMax) / 2, 240);
    EXPECT_DOUBLE_EQ((b.yMin + b.yMax) / 2, 0.9 * 320);

    EXPECT_EQ(group.alpha, 0);
    // The fade-in takes 250 ms, so half of it gives an alpha near 0.5; the tolerance allows for
    // whole frames.
    h.advance(125);
    EXPECT_NEAR(group.alpha, 0.5, 0.1);
    h.advance(125);
    EXPECT_EQ(group.alpha, 1);
}

TEST_F(ToastTest, AToastGoesAfterItsDurationOrStaysUntilDestroyed) {
    struct Case {
        std::optional<Millis> duration;
        Millis stillThereAt;
    };
    for (const Case c : {Case{3000, 2950}, Case{std::nullopt, 600000}}) {
        // -1 stands for a toast without a duration in the failure trace.
        SCOPED_TRACE(c.duration.value_or(-1));
        const Millis start = h.rt().now();
        auto shown = toast::create(h.rt(), "Error during purchase", c.duration);
        h.advance(c.stillThereAt);
        EXPECT_TRUE(onScreen(shown));
        EXPECT_EQ(shown->group->alpha, 1);
        if (!c.duration) toast::destroy(h.rt(), shown);
        // A timed toast starts fading when its duration is up, the other one when destroy is
        // called just above.
        const Millis fadeStart = c.duration ? start + *c.duration : h.rt().now();
        h.rt().runUntil([&] { return !onScreen(shown); });
        EXPECT_GE(h.rt().now(), fadeStart + toast::fadeTime);
        // Timer and fade each end on a frame, so up to two frames of about 34 ms may be added.
        EXPECT_LE(h.rt().now(), fadeStart + toast::fadeTime + 2 * 34);
        EXPECT_EQ(h.rt().timers().activeCount(), 0u);
    }
}

TEST_F(ToastTest, DestroyedByHandBeforeItsTimeItFadesOnceAndTheTimerIsDropped) {
    // Counted before the toast exists, to compare with at the end.
    const std::size_t layers = h.rt().stage().numChildren();
    auto shown = toast::create(h.rt(), "Hello", 3000);
    h.advance(100);  // still fading in
    toast::destroy(h.rt(), shown);
    EXPECT_EQ(h.rt().timers().activeCount(), 0u);
    // One tween, so the fade-out has replaced the unfinished fade-in and the two do not fight over
    // alpha.
    EXPECT_EQ(h.rt().tweens().activeCount(), 1u);
    const double alpha = shown->group->alpha;
    h.ticks(1);
    EXPECT_LT(shown->group->alpha, alpha);
    h.advance(300);
    EXPECT_FALSE(onScreen(shown));
    // Goes well past the original 3000 ms, when a timer left running would have fired.
    h.advance(4000);
    EXPECT_EQ(h.rt().stage().numChildren(), layers);  // no second toast came back
}

}  // namespace
