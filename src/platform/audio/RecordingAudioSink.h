#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioSink.h"
#include "platform/core/Clock.h"
#include "platform/timer/TimerService.h"

namespace platform {

struct AudioRequest {
    enum class Kind { Load, Unload, Play, Pause, Resume, Halt, Rewind, Volume, AmbientMixing };
    Kind kind;
    int channel = 0;
    std::string path;  // the sound's, for load, unload, play and rewind
    bool stream = false;
    int loops = 0;
    double volume = 0;
    bool mix = false;  // ambient mixing
};

// One line, e.g. `play 2 "/game/assets/boom.wav" loops 1`, for test messages.
std::string describe(const AudioRequest& request);

// A silent device that keeps the time a real one would. Used headless, without
// a sound device, and in tests, which read what was asked of it. A play ends
// after the sound's length × (loops + 1) of virtual time; a sound whose length
// the file does not tell ends at the next tick. Loads read headers only: they
// refuse a file that is not a WAV, MP3 or Ogg file, and need no device.
// It keeps only the latest requests, so that a process playing game after game
// stays the same size; the running count covers every request ever made.
class RecordingAudioSink final : public AudioSink {
public:
    // Enough for what one test looks at: a start-up's loads and a game's worth of plays.
    static constexpr std::size_t kKeptRequests = 1024;

    // The timers must outlive the sink.
    explicit RecordingAudioSink(TimerService& timers) : timers_(timers) {}
    ~RecordingAudioSink() override;

    void attach(Finished finished, Post post) override;
    SinkLoad load(const std::filesystem::path& path, bool stream) override;
    void unload(SinkSound sound) override;
    void play(int channel, SinkSound sound, int loops, PlayToken token) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    void rewind(SinkSound stream) override;
    void setVolume(int channel, double level) override;
    void setAmbientMixing(bool mix) override;

    // Ends the play on a channel now, as if it had reached its end; false when idle.
    bool finish(int channel);

    // The latest requests, oldest first: at most kKeptRequests of them.
    const std::deque<AudioRequest>& requests() const { return requests_; }
    std::vector<AudioRequest> requests(AudioRequest::Kind kind) const;
    // Every request since the sink was made, the forgotten ones included.
    std::size_t requestCount() const { return requestCount_; }
    void clearRequests() { requests_.clear(); }
    // The last level sent to a channel.
    double level(int channel) const;
    // What the file told of a loaded sound's length.
    std::optional<Millis> length(SinkSound sound) const;

private:
    struct Sound {
        std::string path;
        bool stream;
        Millis length;
        Millis position = 0;  // where a stopped stream goes on from
    };
    struct Playing {
        SinkSound sound;
        PlayToken token;
        Millis from;   // where in the sound it started
        Millis total;  // of this play, every loop included
        TimerHandle timer;
    };

    void record(AudioRequest request);
    std::string pathOf(SinkSound sound) const;
    void ended(int channel);
    static bool valid(int channel) { return channel >= 1 && channel <= kAudioChannels; }

    TimerService& timers_;
    Finished finished_;
    std::map<SinkSound, Sound> sounds_;
    SinkSound nextSound_ = 1;
    std::array<std::optional<Playing>, kAudioChannels + 1> channels_;
    std::array<double, kAudioChannels + 1> levels_{};
    std::deque<AudioRequest> requests_;
    std::size_t requestCount_ = 0;
};

}  // namespace platform
