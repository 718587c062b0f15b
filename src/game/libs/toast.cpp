/*
 * Shows a text message in a rounded box that fades in and out on the runtime's stage. The box
 * takes its size from the measured label, and the fades are tweens on the group's alpha. A toast
 * with a duration also gets a timer, which ends in the same destroy that a caller may use by hand.
 * The timer's callback shares ownership, so such a toast needs no other holder until then.
 */
#include "libs/toast.h"

#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"

namespace game::toast {
namespace {

using platform::Color;

constexpr double kFontSize = 20;
constexpr double kTextX = 14, kTextY = 12;
constexpr double kPadding = 24;  // added to the text's width and height for the box
constexpr double kCornerRadius = 16;
constexpr double kBorderWidth = 4;
constexpr Color kBoxColor = Color::hex(0x333333);
constexpr Color kBorderColor = Color::hex(0x5A5A5A);
constexpr Color kTextColor = Color::hex(0xFFFFFF);

}  // namespace

std::shared_ptr<Toast> create(platform::Runtime& runtime, const std::string& text,
                              std::optional<platform::Millis> duration) {
    auto toast = std::make_shared<Toast>();
    toast->group = runtime.stage().insert(platform::Group::create());
    auto& group = *toast->group;

    auto label = platform::Text::create({.text = text,
                                         .fontSize = kFontSize,
                                         .color = kTextColor,
                                         .measurer = runtime.textMeasurer()});
    label->setAnchor(0, 0);
    label->x = kTextX;
    label->y = kTextY;
    // The label is made first because the box is measured from it, and inserted second so that it
    // lies on top. A text of 100 × 20 gets a box of 124 × 44.
    auto box = group.insert(platform::RoundedRect::create({.width = label->width() + kPadding,
                                                           .height = label->height() + kPadding,
                                                           .cornerRadius = kCornerRadius,
                                                           .fill = kBoxColor,
                                                           .stroke = kBorderColor,
                                                           .strokeWidth = kBorderWidth}));
    box->setAnchor(0, 0);
    group.insert(label);

    // With the children anchored as one, the group's x and y place the middle of the whole box.
    group.anchorChildren = true;
    group.setAnchor(0.5, 0.5);
    group.alpha = 0;
    runtime.tweens().to(toast->group, {.time = fadeTime, .alpha = 1});
    // The wait counts from now, fade-in included: with 2000 the fade-out starts at 2000 ms and
    // ends at 2250.
    if (duration) {
        toast->autoDestroy = runtime.timers().performWithDelay(
            *duration, [&runtime, toast](const platform::TimerEvent&) { destroy(runtime, toast); });
    }
    const platform::Screen& screen = runtime.screen();
    group.x = screen.contentWidth / 2;
    group.y = 0.9 * screen.contentHeight;
    return toast;
}

void destroy(platform::Runtime& runtime, const std::shared_ptr<Toast>& toast) {
    if (!toast || !toast->group) return;
    // Destroyed by hand before its time: the pending destroy must not fade it twice.
    if (toast->autoDestroy) {
        runtime.timers().cancel(*toast->autoDestroy);
        toast->autoDestroy.reset();
    }
    // Left alone, it would pull alpha up against the fade-out, which starts from whatever alpha
    // has been reached.
    runtime.tweens().cancelAllOf(*toast->group);  // a fade-in still running
    runtime.tweens().to(toast->group,
                        {.time = fadeTime,
                         .alpha = 0,
                         .onComplete = [](platform::DisplayObject& faded) { faded.removeSelf(); }});
}

}  // namespace game::toast
