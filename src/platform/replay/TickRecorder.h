#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/replay/Replay.h"

namespace platform {

class Runtime;

// Records tracks of a runtime's ticks: while a track is open, every batch of
// input the runtime handles and the state hash at the end of every tick.
// It takes the runtime's input filter and tick-end stage while it lives.
class TickRecorder {
public:
    using Hasher = std::function<std::uint64_t()>;
    using Finished = std::function<void(ReplayTrack track)>;

    // `isLive` says whether what the open track records still goes on; once it
    // does not (a game abandoned), the track is dropped at the end of the tick.
    TickRecorder(Runtime& runtime, Hasher hasher, std::function<bool()> isLive = nullptr);
    ~TickRecorder();
    TickRecorder(const TickRecorder&) = delete;
    TickRecorder& operator=(const TickRecorder&) = delete;

    // Opens a track at the tick now running; the input this tick began with is
    // its first. An open track is dropped.
    void begin(std::string start);
    // The open track ends with this tick: its hash is the last, then `done` has it.
    void finishWithThisTick(std::string end, Finished done);
    // Drops the open track.
    void abandon();
    bool isRecording() const { return track_.has_value(); }
    // The tick the open track began at.
    long long firstTick() const { return firstTick_; }

private:
    void onInput(const std::vector<Input>& batch, bool betweenTicks);
    void onTickEnd();
    std::vector<ReplayInput> inputsOf(const std::vector<Input>& batch);

    Runtime& runtime_;
    Hasher hasher_;
    std::function<bool()> isLive_;
    std::optional<ReplayTrack> track_;
    long long firstTick_ = 0;
    // The input of the tick now running, kept in case a track begins in it.
    ReplayFrame thisTick_;
    ScreenChange screen_;
    std::optional<std::string> end_;
    Finished done_;
};

}  // namespace platform
