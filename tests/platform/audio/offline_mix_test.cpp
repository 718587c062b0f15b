// The device's mix as the headless render makes it: summed as SDL_mixer sums
// 16-bit sound, with the headroom, make-up gain and limiter of the live device.
#include "platform/audio/OfflineMixSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "harness/Harness.h"
#include "platform/audio/Audio.h"
#include "platform/audio/MixBus.h"

namespace platform {
namespace {

// A stereo WAV at the mix rate holding one constant sample value: its sum is
// exact to check, as nothing is resampled.
void writeConstantWav(const std::filesystem::path& path, std::int16_t value, int millis) {
    const std::uint32_t frames = static_cast<std::uint32_t>(kMixRate * millis / 1000);
    const std::uint32_t data = frames * 4;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + data), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(2);
    u32(kMixRate), u32(kMixRate * 4), u16(4), u16(16), out.write("data", 4), u32(data);
    for (std::uint32_t f = 0; f < 2 * frames; ++f) out.write(reinterpret_cast<const char*>(&value), 2);
}

class OfflineMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeConstantWav(h.documents() / "quiet.wav", 4000, 200);
        writeConstantWav(h.documents() / "loud.wav", 30000, 100);
        auto sink = OfflineMixSink::open(h.rt().timers(), h.rt().clock(), h.rt().log(),
                                         [this](const std::int16_t* frames, std::size_t count) {
                                             mixed.insert(mixed.end(), frames, frames + 2 * count);
                                         });
        ASSERT_TRUE(sink);
        mix = sink.get();
        h.rt().audio().setSink(std::move(sink));
        quiet = h.rt().audio().loadSound((h.documents() / "quiet.wav").string());
        loud = h.rt().audio().loadSound((h.documents() / "loud.wav").string());
        ASSERT_TRUE(quiet && loud);
    }

    // The mixed samples from `fromMs` for `ms`, after rendering that far.
    std::vector<std::int16_t> window(Millis fromMs, Millis ms) {
        mix->renderUntil(h.rt().now());
        const auto begin = static_cast<std::size_t>(fromMs) * kMixRate / 1000 * 2;
        const auto end = std::min(mixed.size(), static_cast<std::size_t>(fromMs + ms) * kMixRate / 1000 * 2);
        return {mixed.begin() + static_cast<long>(begin), mixed.begin() + static_cast<long>(end)};
    }

    harness::Harness h;
    OfflineMixSink* mix = nullptr;
    std::vector<std::int16_t> mixed;
    SoundHandle quiet = 0, loud = 0;
};

TEST_F(OfflineMixTest, SumsLikeTheDeviceAndKeepsEveryPeakUnderTheCeiling) {
    Audio& audio = h.rt().audio();
    const Millis start = h.rt().now();
    // Each loses the headroom as it is loaded; the sum gets the make-up gain.
    const int q = static_cast<int>(std::lround(4000 * kMixHeadroom));
    const int l = static_cast<int>(std::lround(30000 * kMixHeadroom));
    audio.play(quiet, {.channel = 2});
    audio.play(loud, {.channel = 3});
    h.advance(60);
    ASSERT_LT((q + l) * kMixMakeUp, kMixCeiling * 32767);
    for (std::int16_t s : window(start + 10, 40)) EXPECT_EQ(s, std::lround((q + l) * kMixMakeUp));

    // Four loud ones and the quiet one, far over full scale after the make-up
    // gain: the limiter holds them at the ceiling, and nothing saturates in the sum.
    h.advance(60);  // the first loud one has ended
    const Millis crowd = h.rt().now();
    for (int channel = 4; channel <= 7; ++channel) audio.play(loud, {.channel = channel});
    h.advance(60);
    const auto limited = window(crowd + 5, 40);
    const int ceiling = static_cast<int>(kMixCeiling * 32767) + 1;
    EXPECT_TRUE(std::all_of(limited.begin(), limited.end(), [&](std::int16_t s) { return s <= ceiling; }));
    EXPECT_GT(*std::max_element(limited.begin(), limited.end()), ceiling - 50);
    EXPECT_EQ(mix->saturatedSamples(), 0u);

    EXPECT_LT(mix->limiter().deepestGain(), 0.5);

    // A second after the crowd, the gain is back: the quiet one sounds as before.
    h.advance(1000);
    const Millis later = h.rt().now();
    audio.play(quiet, {.channel = 2});
    h.advance(60);
    for (std::int16_t s : window(later + 10, 40)) EXPECT_EQ(s, std::lround(q * kMixMakeUp));
}

TEST_F(OfflineMixTest, PlaysEndAfterTheirDecodedLengthAndReportIt) {
    std::vector<bool> ends;
    Audio& audio = h.rt().audio();
    const Millis start = h.rt().now();
    audio.play(loud, {.channel = 2, .onComplete = [&](const AudioCompletion& c) { ends.push_back(c.completed); }});
    h.advance(80);
    EXPECT_TRUE(ends.empty());
    h.advance(60);
    EXPECT_EQ(ends, std::vector<bool>{true});
    // Silence after the sound's 100 ms.
    const auto after = window(start + 105, 30);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](std::int16_t s) { return s == 0; }));
}

}  // namespace
}  // namespace platform
