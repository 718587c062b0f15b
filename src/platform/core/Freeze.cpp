/*
 * Pauses the tweens and playing sprites under a group and remembers which ones it stopped, so that
 * thaw or cancel later acts on those alone. Both empty the lists, so calling either again does
 * nothing.
 */
#include "platform/core/Freeze.h"

#include "platform/core/Runtime.h"
#include "platform/sprite/AnimatedSprite.h"

namespace platform {
namespace {

void collectPlaying(const DisplayObjectPtr& node, std::vector<std::weak_ptr<AnimatedSprite>>& out) {
    if (auto sprite = std::dynamic_pointer_cast<AnimatedSprite>(node)) {
        if (sprite->isPlaying()) out.push_back(sprite);
    }
    // Groups are searched to their full depth, so a sprite nested several groups down is found
    // too.
    if (auto group = std::dynamic_pointer_cast<Group>(node)) {
        for (const auto& child : group->children()) collectPlaying(child, out);
    }
}

}  // namespace

Freeze::Freeze(Runtime& runtime, const Group& root) : runtime_(runtime) {
    tweens_ = runtime.tweens().pauseWhere(
        [&root](const DisplayObject& object) { return object.isInside(root); });
    for (const auto& child : root.children()) collectPlaying(child, sprites_);
    for (const auto& weak : sprites_) weak.lock()->pause();
}

void Freeze::thaw() {
    for (const TweenHandle tween : tweens_) runtime_.tweens().resume(tween);
    for (const auto& weak : sprites_) {
        // A sprite destroyed while frozen leaves an expired pointer and is skipped.
        if (auto sprite = weak.lock()) sprite->play();
    }
    tweens_.clear();
    sprites_.clear();
}

void Freeze::cancel() {
    for (const TweenHandle tween : tweens_) runtime_.tweens().cancel(tween);
    tweens_.clear();
    sprites_.clear();
}

}  // namespace platform
