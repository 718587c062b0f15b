#pragma once

#include <limits>

namespace platform {

using Millis = long long;

// The virtual clock runs in ticks of 1000/30 ms. Tick n starts at n * 1000 / 30
// whole milliseconds, so 30 ticks are exactly one second and timers of round
// durations fire on predictable ticks.
inline constexpr int kTicksPerSecond = 30;

inline constexpr Millis tickTime(long long tick) {
    return tick * 1000 / kTicksPerSecond;
}

// The last tick whose time can be told: beyond it tick * 1000 overflows.
inline constexpr long long kLastTick = std::numeric_limits<long long>::max() / 1000;

class Clock {
public:
    // A clock may start at a later tick, as a replayed game's does (the tick its
    // recording began at, so every time it meets is the same).
    explicit Clock(long long startTick = 0) : tick_(startTick), now_(tickTime(startTick)) {}

    Millis now() const { return now_; }
    long long tick() const { return tick_; }

    // Moves to the next tick and returns its time.
    Millis advance() {
        ++tick_;
        now_ = tickTime(tick_);
        return now_;
    }

private:
    long long tick_ = 0;
    Millis now_ = 0;
};

}  // namespace platform
