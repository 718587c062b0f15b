#include "platform/timer/TimerService.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

TimerHandle TimerService::performWithDelay(Millis delay, TimerCallback onTimer, int iterations) {
    return start(TimerDef{.delay = delay, .iterations = iterations, .onTimer = std::move(onTimer)});
}

TimerHandle TimerService::start(TimerDef def) {
    const std::uint64_t id = nextId_++;
    const Millis delay = std::max<Millis>(0, def.delay);
    timers_.emplace(id, Timer{.delay = delay,
                              .iterations = def.iterations,
                              .due = clock_.now() + delay,
                              .armedTick = clock_.tick(),
                              .onTimer = std::move(def.onTimer)});
    return TimerHandle{id};
}

std::optional<Millis> TimerService::cancel(TimerHandle handle) {
    auto it = timers_.find(handle.id);
    if (it == timers_.end()) return std::nullopt;
    const Timer& t = it->second;
    const Millis left = t.paused ? t.remaining : std::max<Millis>(0, t.due - clock_.now());
    timers_.erase(it);
    return left;
}

std::optional<Millis> TimerService::pause(TimerHandle handle) {
    auto it = timers_.find(handle.id);
    if (it == timers_.end()) return std::nullopt;
    Timer& t = it->second;
    if (!t.paused) {
        t.paused = true;
        t.armedAtPause = t.armedTick < clock_.tick();
        t.remaining = std::max<Millis>(0, t.due - clock_.now());
    }
    return t.remaining;
}

std::optional<Millis> TimerService::resume(TimerHandle handle) {
    auto it = timers_.find(handle.id);
    if (it == timers_.end()) return std::nullopt;
    Timer& t = it->second;
    if (t.paused) {
        t.paused = false;
        t.due = clock_.now() + t.remaining;
        t.armedTick = t.armedAtPause && !updating_ ? clock_.tick() - 1 : clock_.tick();
    }
    return t.remaining;
}

bool TimerService::isActive(TimerHandle handle) const {
    return timers_.count(handle.id) != 0;
}

bool TimerService::isPaused(TimerHandle handle) const {
    auto it = timers_.find(handle.id);
    return it != timers_.end() && it->second.paused;
}

void TimerService::update() {
    const Millis now = clock_.now();
    const long long tick = clock_.tick();

    std::vector<std::pair<Millis, std::uint64_t>> due;
    for (const auto& [id, t] : timers_) {
        if (!t.paused && t.due <= now && t.armedTick < tick) due.emplace_back(t.due, id);
    }
    std::sort(due.begin(), due.end());
    updating_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{updating_};

    for (const auto& [dueTime, id] : due) {
        auto it = timers_.find(id);
        // An earlier callback of this tick may have cancelled, paused or resumed it.
        if (it == timers_.end() || it->second.paused || it->second.due != dueTime ||
            it->second.armedTick >= tick) {
            continue;
        }
        Timer& t = it->second;
        ++t.count;
        const bool last = t.iterations > 0 && t.count >= t.iterations;
        TimerEvent event{TimerHandle{id}, t.count, now};
        // Move the callback out so that a cancel from inside it cannot destroy it mid-call.
        TimerCallback callback = last ? std::move(t.onTimer) : t.onTimer;
        if (last) {
            timers_.erase(it);
        } else {
            t.due = dueTime + t.delay;
        }
        if (callback) callback(event);
    }
}

}  // namespace platform
