/*
 * Builds an image button from a layout entry and runs its action when the touch ends or is
 * cancelled. The press takes the touch focus and enlarges the image; the release calls the action,
 * restores the scale and gives the focus back, in that order.
 */
#include "libs/sceneButton.h"

#include "platform/core/Runtime.h"
#include "platform/input/InputEvents.h"

namespace game {

SceneButton::SceneButton(platform::Runtime& runtime, const LayoutEntry& entry,
                         platform::Group& parent, Action onAction)
    : runtime_(runtime), onAction_(std::move(onAction)) {
    image_ = platform::Image::create({.path = entry.img.value_or(""),
                                      .x = entry.x.value_or(0),
                                      .y = entry.y.value_or(0),
                                      .width = entry.width.value_or(0),
                                      .height = entry.height.value_or(0)});
    image_->id = entry.id.value_or("");
    if (entry.flip.value_or(false)) image_->xScale = -1;
    // Keeps the mirroring sign for later scaling: a flipped button rests at -1 and grows to -1.2,
    // not to 1.2.
    restXScale_ = image_->xScale;
    listener_ = platform::makeListener([this](const platform::Event& e) { return onTouch(e); });
    image_->addEventListener("touch", listener_);
    parent.insert(image_);
}

SceneButton::~SceneButton() {
    // The listener holds a bare pointer to this button, while the parent group can keep the image
    // longer, so the listener must go first.
    image_->removeEventListener("touch", listener_);
}

bool SceneButton::onTouch(const platform::Event& event) {
    const auto& touch = *event.as<platform::TouchEvent>();
    switch (touch.phase) {
        case platform::TouchPhase::Began:
            runtime_.touches().setFocus(image_, touch.id);
            image_->xScale = restXScale_ * 1.2;
            image_->yScale = 1.2;
            break;
        case platform::TouchPhase::Moved: break;
        case platform::TouchPhase::Ended:
        case platform::TouchPhase::Cancelled: {
            // The action may throw the screen, and this button, away: keep what
            // the rest needs.
            auto image = image_;
            const double restXScale = restXScale_;
            platform::Runtime& runtime = runtime_;
            // A copy, since destroying the button during the call would destroy onAction_ while it
            // runs.
            const Action action = onAction_;
            if (action) action(image->id);
            image->xScale = restXScale;
            image->yScale = 1;
            runtime.touches().setFocus(nullptr, touch.id);
            break;
        }
    }
    return true;
}

}  // namespace game
