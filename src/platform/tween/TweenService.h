#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/display/DisplayObject.h"
#include "platform/tween/Easing.h"

namespace platform {

struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

// Target values; the properties left empty do not move.
struct TweenDef {
    Millis time = 500;
    Millis delay = 0;
    Easing transition = Easing::Linear;
    std::optional<double> x, y, alpha, rotation, xScale, yScale;
    std::function<void(DisplayObject&)> onComplete;
};

// Property tweens from the values an object has when its tween starts (after
// the delay) to the targets, on the virtual clock. A cancelled tween never completes.
class TweenService {
public:
    explicit TweenService(const Clock& clock) : clock_(clock) {}

    TweenHandle to(const DisplayObjectPtr& target, TweenDef def);

    bool cancel(TweenHandle handle);
    // Cancels every tween of the object; returns how many.
    int cancelAllOf(const DisplayObject& target);
    bool pause(TweenHandle handle);
    bool resume(TweenHandle handle);

    bool isActive(TweenHandle handle) const { return tweens_.count(handle.id) != 0; }
    bool isPaused(TweenHandle handle) const;
    // Pauses every running tween whose object `which` picks; returns those it paused.
    std::vector<TweenHandle> pauseWhere(const std::function<bool(const DisplayObject&)>& which);
    std::size_t activeCount() const { return tweens_.size(); }

    // Moves every running tween to the clock's current time.
    void update();

private:
    struct Start {
        double x, y, alpha, rotation, xScale, yScale;
    };
    struct Tween {
        std::weak_ptr<DisplayObject> target;
        TweenDef def;
        Millis begin;  // creation time + delay, moved on by pauses
        std::optional<Start> from;
        bool paused = false;
        Millis pausedAt = 0;
    };

    void apply(const Tween& tween, DisplayObject& target, double progress);

    const Clock& clock_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, Tween> tweens_;  // keyed by id: creation order
    std::vector<std::uint64_t> updating_;    // room for the ids an update walks
};

}  // namespace platform
