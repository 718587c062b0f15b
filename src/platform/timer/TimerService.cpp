/*
 * Keeps timers in a map and finds the due ones through a heap of stamped entries. Starting,
 * resuming or repeating a timer pushes a new entry; pausing and cancelling leave the old one in
 * the heap, where its stamp or missing timer gives it away. update first collects what is due,
 * then runs the callbacks, checking each timer again because callbacks may change others.
 */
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
    // A negative delay would move a repeating timer's due time backwards at each firing.
    const Millis delay = std::max<Millis>(0, def.delay);
    auto made = timers_.emplace(id, Timer{.delay = delay,
                                          .iterations = def.iterations,
                                          .due = clock_.now() + delay,
                                          .armedTick = clock_.tick(),
                                          .onTimer = std::move(def.onTimer)});
    enqueue(id, made.first->second);
    return TimerHandle{id};
}

void TimerService::enqueue(std::uint64_t id, Timer& t) {
    t.queued = nextStamp_++;
    queue_.push_back({t.due, id, t.queued});
    std::push_heap(queue_.begin(), queue_.end(), Later{});
    // Cancelled timers with far due times must not pile up.
    if (queue_.size() > 64 && queue_.size() > 4 * timers_.size()) {
        // Erasing breaks the heap order, hence the rebuild. With 10 timers this runs at 65
        // entries, with 20 at 81.
        std::erase_if(queue_, [this](const Queued& e) { return !isLive(e); });
        std::make_heap(queue_.begin(), queue_.end(), Later{});
    }
}

bool TimerService::isLive(const Queued& entry) const {
    auto it = timers_.find(entry.id);
    return it != timers_.end() && !it->second.paused && it->second.queued == entry.stamp;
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
        // Stamps start at 1, so 0 matches no entry and the queued one goes stale.
        t.queued = 0;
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
        // Armed at tick 5, paused and resumed at tick 7 before update, a timer gets tick 6 and may
        // still fire in tick 7. Resumed from a callback it gets 7 and waits.
        t.armedTick = t.armedAtPause && !updating_ ? clock_.tick() - 1 : clock_.tick();
        enqueue(handle.id, t);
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

    // The due timers in (due time, id) order; those armed at this tick wait.
    std::vector<std::pair<Millis, std::uint64_t>> due = std::move(due_);
    due.clear();
    std::vector<Queued> waiting;
    while (!queue_.empty() && queue_.front().due <= now) {
        std::pop_heap(queue_.begin(), queue_.end(), Later{});
        const Queued entry = queue_.back();
        queue_.pop_back();
        if (!isLive(entry)) continue;
        if (timers_.find(entry.id)->second.armedTick < tick) {
            due.emplace_back(entry.due, entry.id);
        } else {
            // Pushing it back inside this loop would pop it again without end.
            waiting.push_back(entry);
        }
    }
    for (const Queued& entry : waiting) {
        queue_.push_back(entry);
        std::push_heap(queue_.begin(), queue_.end(), Later{});
    }
    updating_ = true;
    // The destructor clears the flag even when a callback throws.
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
        // The timer is ended or queued again before its callback runs, so a cancel or pause from
        // inside acts on the next firing.
        if (last) {
            timers_.erase(it);
        } else {
            // Counting from the old due time keeps lateness from adding up: due at 1000 with delay
            // 100 but run at 1030, it is next due at 1100.
            t.due = dueTime + t.delay;
            enqueue(id, t);
        }
        if (callback) callback(event);
    }
    due_ = std::move(due);
}

}  // namespace platform
