/*
 * Moves numeric properties of display objects towards target values as the clock advances. Tweens
 * sit in a map and hold their objects weakly, so a running tween does not keep its object alive.
 * update walks a snapshot of the ids, takes the start values once the delay is over, writes eased
 * values and removes a finished tween before calling its completion.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

TweenHandle TweenService::to(const DisplayObjectPtr& target, TweenDef def) {
    // The empty handle has id 0, which no tween gets because ids start at 1.
    if (!target) return {};
    const std::uint64_t id = nextId_++;
    def.time = std::max<Millis>(0, def.time);
    const Millis begin = clock_.now() + std::max<Millis>(0, def.delay);
    tweens_.emplace(id, Tween{.target = target, .def = std::move(def), .begin = begin});
    return TweenHandle{id};
}

bool TweenService::cancel(TweenHandle handle) {
    return tweens_.erase(handle.id) != 0;
}

int TweenService::cancelAllOf(const DisplayObject& target) {
    int n = 0;
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        auto t = it->second.target.lock();
        // An expired target locks to null and so never matches; update drops such tweens.
        if (t.get() == &target) {
            it = tweens_.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

bool TweenService::pause(TweenHandle handle) {
    auto it = tweens_.find(handle.id);
    if (it == tweens_.end()) return false;
    if (!it->second.paused) {
        it->second.paused = true;
        it->second.pausedAt = clock_.now();
    }
    return true;
}

bool TweenService::isPaused(TweenHandle handle) const {
    auto it = tweens_.find(handle.id);
    return it != tweens_.end() && it->second.paused;
}

std::vector<TweenHandle> TweenService::pauseWhere(
    const std::function<bool(const DisplayObject&)>& which) {
    std::vector<TweenHandle> paused;
    for (const auto& [id, tween] : tweens_) {
        // Leaving out tweens that were already paused lets a caller resume just the ones this call
        // stopped.
        if (tween.paused) continue;
        const auto target = tween.target.lock();
        if (target && which(*target)) paused.push_back(TweenHandle{id});
    }
    for (const TweenHandle handle : paused) pause(handle);
    return paused;
}

bool TweenService::resume(TweenHandle handle) {
    auto it = tweens_.find(handle.id);
    if (it == tweens_.end()) return false;
    if (it->second.paused) {
        it->second.paused = false;
        // Begun at 1000, paused at 1200 and resumed at 1700, a tween now begins at 1500, so its
        // elapsed time is still 200.
        it->second.begin += clock_.now() - it->second.pausedAt;
    }
    return true;
}

// tween.from must be set; update fills it first.
void TweenService::apply(const Tween& tween, DisplayObject& target, double progress) {
    const Start& s = *tween.from;
    const TweenDef& d = tween.def;
    const double e = ease(d.transition, progress);
    // Only the tweened properties are written: other tweens may move the rest.
    auto set = [&](double& field, double from, const std::optional<double>& to) {
        // From 10 to 20 with InQuad, progress 0.5 gives 12.5. At the end the target itself is
        // written, free of rounding error.
        if (to) field = progress >= 1 ? *to : from + (*to - from) * e;
    };
    set(target.x, s.x, d.x);
    set(target.y, s.y, d.y);
    set(target.alpha, s.alpha, d.alpha);
    set(target.rotation, s.rotation, d.rotation);
    set(target.xScale, s.xScale, d.xScale);
    set(target.yScale, s.yScale, d.yScale);
}

void TweenService::update() {
    const Millis now = clock_.now();
    // The tweens as they stand now, since a completion may add or cancel some;
    // the list's room is kept for the next tick.
    std::vector<std::uint64_t> ids = std::move(updating_);
    ids.clear();
    for (const auto& [id, t] : tweens_) ids.push_back(id);

    for (std::uint64_t id : ids) {
        auto it = tweens_.find(id);
        if (it == tweens_.end()) continue;  // cancelled by an earlier completion
        Tween& t = it->second;
        if (t.paused || now < t.begin) continue;
        auto target = t.target.lock();
        if (!target) {  // nobody holds the object any more
            tweens_.erase(it);
            continue;
        }
        if (!t.from) {
            t.from = Start{target->x,        target->y,      target->alpha,
                           target->rotation, target->xScale, target->yScale};
        }
        // A zero time would divide by zero, so it jumps straight to the end.
        const double progress = t.def.time == 0
                                    ? 1.0
                                    : std::min(1.0, static_cast<double>(now - t.begin) /
                                                        static_cast<double>(t.def.time));
        apply(t, *target, progress);
        if (progress >= 1) {
            // Erasing destroys the definition, so the callback is moved out first. The locked
            // pointer keeps the object alive during the call.
            auto onComplete = std::move(t.def.onComplete);
            tweens_.erase(it);
            if (onComplete) onComplete(*target);
        }
    }
    updating_ = std::move(ids);
}

}  // namespace platform
