// The loudness meter against the reference levels that broadcast meters agree on.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Loudness.h"

namespace {

std::vector<std::int16_t> sine(double amplitude, double seconds, double silenceAround = 0) {
    const int rate = 44100;
    std::vector<std::int16_t> frames;
    auto push = [&](double v) {
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 32767.0 / 32768) * 32768));
        frames.push_back(s), frames.push_back(s);
    };
    for (int i = 0; i < silenceAround * rate; ++i) push(0);
    for (int i = 0; i < seconds * rate; ++i) push(amplitude * std::sin(2 * M_PI * 997 * i / rate));
    for (int i = 0; i < silenceAround * rate; ++i) push(0);
    return frames;
}

TEST(Loudness, MeasuresSinesAsBroadcastMetersDo) {
    struct Case {
        double amplitude, seconds, silenceAround;
        double lufs;  // integrated, and the active part's
    };
    // A 997 Hz sine at full scale in both channels is 0 LUFS; every 20 dB less is 20 LU less.
    const Case cases[] = {{0.5, 3, 0, -6.02}, {0.1, 3, 0, -20.0}, {0.01, 2, 1, -40.0}, {0.5, 0.15, 0.5, -6.02}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amplitude);
        const auto levels = mixcheck::measure(sine(c.amplitude, c.seconds, c.silenceAround), 44100);
        EXPECT_NEAR(levels.activeLufs, c.lufs, 0.1);
        if (c.silenceAround == 0) {  // blocks across the edges count in the gated figure
            EXPECT_NEAR(levels.integratedLufs, c.lufs, 0.1);
        }
        EXPECT_NEAR(levels.peakDbfs, 20 * std::log10(c.amplitude), 0.05);
        EXPECT_EQ(levels.clippedSamples, 0u);
    }
    // Driven past full scale, the flat tops are counted, both signs.
    const auto clipped = mixcheck::measure(sine(1.5, 0.1), 44100);
    EXPECT_GT(clipped.clippedSamples, 1000u);
    const auto silent = mixcheck::measure(std::vector<std::int16_t>(44100 * 2, 0), 44100);
    EXPECT_EQ(silent.integratedLufs, -200);
}

}  // namespace
