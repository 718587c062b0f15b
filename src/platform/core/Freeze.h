#pragma once

#include <memory>
#include <vector>

#include "platform/display/Group.h"
#include "platform/tween/TweenService.h"

namespace platform {

class Runtime;
class AnimatedSprite;

// Stops what moves under a display group by itself: the tweens of its objects
// and its playing animations. `thaw` starts again exactly what it stopped, from
// where each was; what was already paused stays as it was.
class Freeze {
public:
    Freeze(Runtime& runtime, const Group& root);
    ~Freeze() = default;
    Freeze(const Freeze&) = delete;
    Freeze& operator=(const Freeze&) = delete;

    void thaw();
    // For what will never go on: cancels the held tweens, leaves the animations still.
    void cancel();
    std::size_t tweenCount() const { return tweens_.size(); }

private:
    Runtime& runtime_;
    std::vector<TweenHandle> tweens_;
    std::vector<std::weak_ptr<AnimatedSprite>> sprites_;
};

}  // namespace platform
