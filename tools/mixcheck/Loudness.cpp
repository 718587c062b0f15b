/*
 * Measures interleaved 16-bit stereo: its length, sample peak, clipping and several kinds of
 * loudness. One pass over the frames filters each channel and stores one power per frame, and the
 * loudness figures all derive from those powers. Averages are taken on powers and only then turned
 * into decibels by lufs(), since averaging decibels would give another result.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace mixcheck {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The order matters: each older value must be saved before the newer one overwrites it.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two stages of the K-weighting (a high shelf near 1.7 kHz and a high-pass
// near 38 Hz), made for any sample rate by the bilinear transform.
Biquad shelf(int rate) {
    const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate), vh = std::pow(10.0, gain / 20);
    const double vb = std::pow(vh, 0.4996667741545416), a0 = 1 + k / q + k * k;
    // Everything is divided by a0, so run() needs no leading coefficient. Low frequencies pass at
    // gain 1, the highest at vh, about 1.58 for 4 dB.
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad highPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate), a0 = 1 + k / q + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset is filtered out.
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// A power of 1 gives -0.691 and 0.1 gives -10.691; zero has no logarithm, so -200 stands for
// silence.
double lufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -200;
}

}  // namespace

Levels measure(const std::vector<std::int16_t>& frames, int rate) {
    Levels levels;
    const std::size_t count = frames.size() / 2;
    levels.seconds = static_cast<double>(count) / rate;
    if (count == 0) return levels;

    // K-weighted power per frame, both channels summed as BS.1770 weighs stereo.
    std::vector<double> power(count);
    // Each channel needs its own pair, because a filter remembers its past samples.
    Biquad filters[2][2] = {{shelf(rate), highPass(rate)}, {shelf(rate), highPass(rate)}};
    int peak = 0;
    // Starting with first above last marks "nothing audible yet"; if that stays so, activeLufs
    // keeps its default.
    std::size_t first = count, last = 0;
    // 32768 × 0.001 is cut to 32, so a magnitude of 33 is the first to count as sound.
    const int quiet = static_cast<int>(32768 * std::pow(10.0, -60.0 / 20));
    for (std::size_t f = 0; f < count; ++f) {
        double sum = 0;
        for (int c = 0; c < 2; ++c) {
            const int sample = frames[2 * f + c];
            const int magnitude = std::abs(sample);
            peak = std::max(peak, magnitude);
            if (sample >= 32767 || sample <= -32768) ++levels.clippedSamples;
            if (magnitude > quiet) {
                first = std::min(first, f);
                last = std::max(last, f);
            }
            const double weighted = filters[c][1].run(filters[c][0].run(sample / 32768.0));
            sum += weighted * weighted;
        }
        power[f] = sum;
    }
    levels.peakDbfs = peak > 0 ? 20 * std::log10(peak / 32768.0) : -200;

    if (first <= last) {
        double sum = 0;
        for (std::size_t f = first; f <= last; ++f) sum += power[f];
        levels.activeLufs = lufs(sum / static_cast<double>(last - first + 1));
    }

    // prefix[i] is the sum of the first i powers, so any block's sum is one subtraction.
    std::vector<double> prefix(count + 1, 0);
    for (std::size_t f = 0; f < count; ++f) prefix[f + 1] = prefix[f] + power[f];
    // Mean powers of blocks of `block` frames, every quarter block.
    auto blocksOf = [&](std::size_t block) {
        std::vector<double> blocks;
        // Blocks under four frames would give a step of 0 and an endless loop.
        const std::size_t step = std::max<std::size_t>(1, block / 4);
        for (std::size_t start = 0; start + block <= count; start += step) {
            blocks.push_back((prefix[start + block] - prefix[start]) / static_cast<double>(block));
        }
        // A sound shorter than one block is one block.
        if (blocks.empty()) blocks.push_back(prefix[count] / static_cast<double>(count));
        return blocks;
    };
    auto gatedMean = [](const std::vector<double>& blocks, double gate) {
        double sum = 0;
        std::size_t n = 0;
        for (double b : blocks) {
            if (lufs(b) > gate) sum += b, ++n;
        }
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    auto gated = [&](const std::vector<double>& blocks) {
        // Gates twice: blocks above -70 set a mean, then only blocks within 10 below that mean
        // count. A first mean of -20 moves the gate to -30.
        const double absolute = gatedMean(blocks, -70);
        return absolute > 0 ? lufs(gatedMean(blocks, lufs(absolute) - 10)) : -200.0;
    };
    // Blocks of 0.4 s: at 48000 Hz, 19200 frames starting every 4800.
    const auto momentary = blocksOf(static_cast<std::size_t>(rate) * 4 / 10);
    double loudest = 0;
    for (double b : momentary) loudest = std::max(loudest, b);
    levels.maxMomentaryLufs = lufs(loudest);
    levels.integratedLufs = gated(momentary);
    levels.shortGatedLufs = gated(blocksOf(static_cast<std::size_t>(rate) / 10));
    return levels;
}

}  // namespace mixcheck
