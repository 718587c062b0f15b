#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioSink.h"
#include "platform/audio/MixBus.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/timer/TimerService.h"

namespace platform {

class MixerDevice;

// The device's mix rendered on the virtual clock instead of a sound card, for
// hearing what a headless run would sound like: sounds decoded as SDL_mixer
// decodes them, summed as it sums 16-bit sound (clipping at every addition,
// music first, then the channels in order), then the live device's make-up
// gain and limiter. Plays end after their exact decoded length.
class OfflineMixSink final : public AudioSink {
public:
    // Receives the mixed interleaved stereo frames at 44.1 kHz, in order.
    using Output = std::function<void(const std::int16_t* frames, std::size_t frameCount)>;

    // Nothing, after a log line, when SDL_mixer cannot decode (no audio subsystem).
    // The timers and the clock must outlive the sink.
    static std::unique_ptr<OfflineMixSink> open(TimerService& timers, const Clock& clock, Log& log,
                                                Output output);
    ~OfflineMixSink() override;

    void attach(Finished finished, Post post) override;
    SinkLoad load(const std::filesystem::path& path, bool stream) override;
    void unload(SinkSound sound) override;
    void play(int channel, SinkSound sound, int loops, PlayToken token) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    void rewind(SinkSound stream) override;
    void setVolume(int channel, double level) override;

    // Mixes everything up to `now` on the virtual clock.
    void renderUntil(Millis now);
    std::size_t framesRendered() const { return rendered_; }
    // Samples where the 16-bit sum itself saturated, before the limiter.
    std::size_t saturatedSamples() const { return saturated_; }
    const MixLimiter& limiter() const { return limiter_; }

private:
    struct Sound {
        std::vector<std::int16_t> samples;  // interleaved stereo
        bool stream = false;
        std::size_t position = 0;  // frame where a halted stream goes on from
    };
    struct Playing {
        SinkSound sound;
        PlayToken token;
        std::size_t frame;  // the next one to mix
        int loopsLeft;      // -1 forever
        bool paused = false;
        TimerHandle timer;
    };

    OfflineMixSink(std::unique_ptr<MixerDevice> device, TimerService& timers, const Clock& clock,
                   Output output);
    static bool valid(int channel) { return channel >= 1 && channel <= kAudioChannels; }
    std::size_t frames(const Sound& s) const { return s.samples.size() / 2; }
    void ended(int channel);

    std::unique_ptr<MixerDevice> device_;  // decodes the loads
    TimerService& timers_;
    const Clock& clock_;
    Output output_;
    Finished finished_;
    std::map<SinkSound, Sound> sounds_;
    SinkSound nextSound_ = 1;
    std::array<std::optional<Playing>, kAudioChannels + 1> channels_;
    std::array<int, kAudioChannels + 1> volumes_;  // SDL_mixer's 0..128
    std::size_t rendered_ = 0;
    std::size_t saturated_ = 0;
    MixLimiter limiter_;
    std::vector<std::int16_t> buffer_;
};

}  // namespace platform
