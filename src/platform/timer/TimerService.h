#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"

namespace platform {

struct TimerHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TimerHandle&) const = default;
};

struct TimerEvent {
    TimerHandle source;
    int count;  // how many times this timer has fired, this one included
    Millis time;
};

using TimerCallback = std::function<void(const TimerEvent&)>;

struct TimerDef {
    Millis delay = 0;
    int iterations = 1;  // 1 = one-shot, n = counted, 0 or less = until cancelled
    TimerCallback onTimer;
};

// One-shot, counted and repeating timers on the virtual clock.
// A timer fires at the first tick at or after its due time, at most once per
// tick; due timers of one tick fire in due-time order (creation order on ties).
// A timer made during a tick first fires on a later tick.
class TimerService {
public:
    explicit TimerService(const Clock& clock) : clock_(clock) {}

    TimerHandle performWithDelay(Millis delay, TimerCallback onTimer, int iterations = 1);
    TimerHandle start(TimerDef def);

    // Cancel is final; it is safe from inside the timer's own callback.
    // Returns the time that was left, or nothing for an unknown or ended timer.
    std::optional<Millis> cancel(TimerHandle handle);
    // Pause keeps the remaining time; returns it.
    std::optional<Millis> pause(TimerHandle handle);
    // Resume restarts the timer with the time it had left when paused. Resumed
    // before the timers of a tick run, it may fire in that tick if it could when
    // it was paused, so a pause taken and undone between ticks shifts nothing;
    // resumed while timers run, it waits for a later tick like a new timer.
    std::optional<Millis> resume(TimerHandle handle);

    bool isActive(TimerHandle handle) const;
    bool isPaused(TimerHandle handle) const;
    std::size_t activeCount() const { return timers_.size(); }

    // Runs the timers that are due at the clock's current tick.
    void update();

private:
    struct Timer {
        Millis delay;
        int iterations;
        int count = 0;
        Millis due;
        long long armedTick;  // made or resumed at this tick: fires on a later one
        bool paused = false;
        bool armedAtPause = false;  // could fire at the tick it was paused
        Millis remaining = 0;
        std::uint64_t queued = 0;  // the stamp of its live entry in the queue
        TimerCallback onTimer;
    };
    // The queue holds one live entry per running timer, earliest due first and,
    // on equal due times, the oldest timer (the smallest id) first. Entries of
    // timers that were cancelled, paused or moved since stay until popped.
    struct Queued {
        Millis due;
        std::uint64_t id;
        std::uint64_t stamp;
    };
    struct Later {
        bool operator()(const Queued& x, const Queued& y) const {
            return x.due != y.due ? x.due > y.due : x.id > y.id;
        }
    };
    void enqueue(std::uint64_t id, Timer& t);
    bool isLive(const Queued& entry) const;

    const Clock& clock_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextStamp_ = 1;
    std::unordered_map<std::uint64_t, Timer> timers_;
    std::vector<Queued> queue_;  // a heap ordered by Later
    std::vector<std::pair<Millis, std::uint64_t>> due_;  // reused by every update
    bool updating_ = false;
};

}  // namespace platform
