#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audio/AudioSink.h"

namespace platform {

// How the device sums the game's sounds without clipping. Every effect is
// scaled by `kMixHeadroom` as it is loaded and the music's level likewise, so
// that 16-bit summing (which clips at every addition) only saturates when
// more than 1 / kMixHeadroom sounds peak together; after the sum, the
// make-up gain brings the level back and a limiter keeps the peaks under the
// ceiling, so the output itself never clips.
inline constexpr double kMixHeadroom = 0.125;  // -18 dB before the sum
inline constexpr double kMixMakeUp = 5.0;      // +14 dB after it
inline constexpr double kMixCeiling = 0.891;   // -1 dBFS
inline constexpr int kMixRate = 44100;

// SDL_mixer's volume (0..128) for a channel's level. Effects took their headroom
// when loaded; the music stream cannot, so its headroom is in its volume.
int deviceVolume(int channel, double level, bool headroom = true);

// Scales 16-bit samples by the headroom, rounding to nearest.
void applyHeadroom(std::int16_t* samples, std::size_t count);

// A stereo-linked peak limiter: the gain drops at once to keep the loudest
// channel of a frame under the ceiling and recovers over about 80 ms.
class MixLimiter {
public:
    MixLimiter();
    // Interleaved stereo frames, in place: make-up gain, then limiting.
    void process(std::int16_t* frames, std::size_t frameCount);
    // How far below unity the gain has been pulled, at most, since the start (linear).
    double deepestGain() const { return deepest_; }

private:
    double gain_ = 1;
    double release_;
    double deepest_ = 1;
};

}  // namespace platform
