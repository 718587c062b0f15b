#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/input/InputQueue.h"

namespace platform {

inline constexpr int kAudioChannels = 32;
inline constexpr int kMusicChannel = 1;  // backed by the device's single music stream

// A sink's own name for a loaded sound; 0 is none.
using SinkSound = std::uint32_t;
// Names one play, so that a report about a play that has since been stopped or
// replaced is recognised as stale.
using PlayToken = std::uint64_t;

struct SinkLoad {
    SinkSound sound = 0;
    std::string error;  // why it failed, when sound is 0
};

// The device the Audio drives. Channels are the Audio's (1..32; 1 is music and
// gets streams only). The Audio keeps the channel model: it halts a busy channel
// before playing on it, and sends the level heard on a channel (master × channel).
class AudioSink {
public:
    // A play that ended by itself: called on the game thread only, and never from
    // inside one of the sink's own methods called by the Audio.
    using Finished = std::function<void(int channel, PlayToken token)>;
    using Post = std::function<void(PostedWork)>;

    virtual ~AudioSink() = default;

    // Given once, before anything is loaded. A sink whose device reports from
    // another thread hands the report to the game thread through `post`.
    virtual void attach(Finished finished, Post post) = 0;

    // A whole decoded sound, or a stream (music) opened to be read as it plays.
    virtual SinkLoad load(const std::filesystem::path& path, bool stream) = 0;
    virtual void unload(SinkSound sound) = 0;

    // loops: extra repetitions, -1 forever. A stream continues from where it was
    // halted unless it has been rewound since.
    virtual void play(int channel, SinkSound sound, int loops, PlayToken token) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    // Ends a play without a report.
    virtual void halt(int channel) = 0;
    // The stream's next play starts at its beginning; it is not playing.
    virtual void rewind(SinkSound stream) = 0;
    virtual void setVolume(int channel, double level) = 0;

    // Phones mix with or silence the player's own music; a desktop only notes it.
    virtual void setAmbientMixing(bool /*mix*/) {}
    virtual bool otherAudioIsPlaying() const { return false; }
};

}  // namespace platform
