#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/replay/Replay.h"

namespace platform {

class Runtime;

// Plays a track back into a runtime whose clock is where the recording's was:
// at the track's ticks its recorded input takes the place of what arrived live,
// and at the end of each of its ticks the state hash is checked.
//
// Live touches, keys and application events are dropped (the recording drives
// the game), except the application's exit, and the back key, which ends the
// watching. Work posted during the replay runs where the recording says posted
// work ran, in its order; what is left over runs after the batch. A device's
// reports run as they come.
class TickPlayer {
public:
    using Hasher = std::function<std::uint64_t()>;

    // `firstTick` is the runtime tick of the track's tick 0.
    TickPlayer(Runtime& runtime, const ReplayTrack& track, long long firstTick, Hasher hasher);
    ~TickPlayer();
    TickPlayer(const TickPlayer&) = delete;
    TickPlayer& operator=(const TickPlayer&) = delete;

    // Every tick of the track has been played and checked.
    bool isFinished() const { return checked_ >= track_.ticks(); }
    long long ticksChecked() const { return checked_; }
    // The first tick (counted from the track's start) whose state differed.
    std::optional<long long> firstDifference() const { return firstDifference_; }
    // What was computed there, and what the recording holds when it kept the whole hash.
    std::uint64_t differingHash() const { return differingHash_; }
    // Recorded input that has not been played yet (frames after the last tick
    // checked, or between-ticks frames still waiting).
    bool hasPendingFrames() const { return next_ < track_.frames.size(); }
    // The batches to hand in after `tick` while time stands still.
    bool hasBetweenTicksFrame() const;

private:
    void onInput(std::vector<Input>& batch, bool betweenTicks);
    void onTickEnd();
    void play(const ReplayFrame& frame, std::vector<Input>& live, std::vector<Input>& out);

    Runtime& runtime_;
    const ReplayTrack& track_;
    long long firstTick_;
    Hasher hasher_;
    std::size_t next_ = 0;  // the next frame to play
    long long checked_ = 0;
    std::optional<long long> firstDifference_;
    std::uint64_t differingHash_ = 0;
};

}  // namespace platform
