/*
 * Does the arithmetic around the device's 16-bit sum: it scales sounds down beforehand, then
 * raises the summed frames and limits their peaks, carrying the limiter's gain from one buffer to
 * the next.
 */
#include "platform/audio/MixBus.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Music at level 1 gives 16 with headroom and 128 without; an effect at 0.5 gives 64 either way.
int deviceVolume(int channel, double level, bool headroom) {
    constexpr double maxVolume = 128;  // SDL_mixer's MIX_MAX_VOLUME
    const double scale = headroom && channel == kMusicChannel ? kMixHeadroom : 1.0;
    return static_cast<int>(std::lround(level * scale * maxVolume));
}

void applyHeadroom(std::int16_t* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<std::int16_t>(std::lround(samples[i] * kMixHeadroom));
    }
}

// The share of the remaining distance to unity recovered per frame, about 0.00028 for 3528 frames
// in 80 ms.
MixLimiter::MixLimiter() : release_(1 - std::exp(-1.0 / (0.080 * kMixRate))) {}

void MixLimiter::process(std::int16_t* frames, std::size_t frameCount) {
    constexpr double fullScale = 32767;
    for (std::size_t f = 0; f < frameCount; ++f) {
        std::int16_t* frame = frames + 2 * f;
        const double left = frame[0] / fullScale * kMixMakeUp;
        const double right = frame[1] / fullScale * kMixMakeUp;
        const double peak = std::max(std::abs(left), std::abs(right));
        // The gain eases back towards unity, and drops at once where a peak needs it.
        gain_ += (1.0 - gain_) * release_;
        // A full-scale input has a peak of 5.0 after make-up, so the gain drops to 0.891 / 5,
        // about 0.178. A zero peak never gets here, so nothing is divided by zero.
        if (peak * gain_ > kMixCeiling) gain_ = kMixCeiling / peak;
        deepest_ = std::min(deepest_, gain_);
        frame[0] = static_cast<std::int16_t>(std::lround(left * gain_ * fullScale));
        frame[1] = static_cast<std::int16_t>(std::lround(right * gain_ * fullScale));
    }
}

}  // namespace platform
