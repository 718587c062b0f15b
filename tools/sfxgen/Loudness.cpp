/*
 * Measures how loud mono samples are, pulls down their peaks, and turns MP3 bytes back into
 * samples. The loudness path K-weights the input, cuts it into overlapping blocks and averages the
 * blocks that pass two gates; measureLevels adds peak, active RMS and two band figures from the
 * same samples. The filters are built for 44.1 kHz, so another rate would shift their corners.
 * Stereo from decodeMp3 has to go through downmix before it is measured. No state outlives a call.
 */
#include "Loudness.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sfxgen {
namespace {

constexpr double kFs = 44100.0;
constexpr double kPiD = 3.14159265358979323846;

// Direct form I in doubles: the measurement must not add its own noise.
struct Section {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The history shifts only after y is computed, older value first; writing x1 before x2
        // would lose a sample of delay.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

Section butterworth(bool high, double hz, double q) {
    const double w = 2.0 * kPiD * hz / kFs;
    const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
    Section s;
    // This k gives unity gain in the pass band. For the low-pass at 0 Hz the numerator sums to 4k
    // = 2(1 - cw) and the denominator to 2 - 2cw, so the ratio is 1.
    const double k = high ? (1.0 + cw) / 2.0 : (1.0 - cw) / 2.0;
    s.b0 = k / a0;
    s.b1 = (high ? -2.0 * k : 2.0 * k) / a0;
    s.b2 = k / a0;
    s.a1 = -2.0 * cw / a0;
    s.a2 = (1.0 - alpha) / a0;
    return s;
}

// Fourth order: two sections with the Butterworth Qs.
std::vector<double> filtered(const std::vector<float>& in, bool high, double hz) {
    // At the corner each section's gain equals its Q, and 0.541 * 1.307 = 0.707, so the pair
    // together is 3 dB down at hz.
    Section a = butterworth(high, hz, 0.54119610), b = butterworth(high, hz, 1.30656296);
    std::vector<double> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = b.run(a.run(in[i]));
    return out;
}

// The two BS.1770 pre-filters (high shelf for the head, RLB high-pass), made
// for 44.1 kHz from their analogue definitions.
std::vector<double> kWeighted(const std::vector<float>& in) {
    Section shelf, rlb;
    {
        const double f0 = 1681.974450955533, g = 3.999843853973347, q = 0.7071752369554196;
        // The tangent pre-warps the corner so the bilinear transform puts it at f0. The shelf's
        // gain is 1 at 0 Hz and rises to vh, about 1.58 or 4 dB, at the top.
        const double k = std::tan(kPiD * f0 / kFs), vh = std::pow(10.0, g / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416), a0 = 1.0 + k / q + k * k;
        shelf.b0 = (vh + vb * k / q + k * k) / a0;
        shelf.b1 = 2.0 * (k * k - vh) / a0;
        shelf.b2 = (vh - vb * k / q + k * k) / a0;
        shelf.a1 = 2.0 * (k * k - 1.0) / a0;
        shelf.a2 = (1.0 - k / q + k * k) / a0;
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(kPiD * f0 / kFs), a0 = 1.0 + k / q + k * k;
        // The numerator is not divided by a0, which leaves a pass-band gain of a0, about 1.005.
        rlb.b0 = 1.0;
        rlb.b1 = -2.0;
        rlb.b2 = 1.0;
        rlb.a1 = 2.0 * (k * k - 1.0) / a0;
        rlb.a2 = (1.0 - k / q + k * k) / a0;
    }
    std::vector<double> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = rlb.run(shelf.run(in[i]));
    return out;
}

double energy(const std::vector<double>& v) {
    double e = 0.0;
    for (double s : v) e += s * s;
    return e;
}

double toDb(double power) {
    // The logarithm of zero is minus infinity, so silence gets the same finite -200 that Levels
    // starts with.
    return power > 0.0 ? 10.0 * std::log10(power) : -200.0;
}

}  // namespace

double loudnessOf(const std::vector<float>& mono) {
    const std::vector<double> k = kWeighted(mono);
    const std::size_t n = k.size();
    // Without samples the block length would be 0 and the block average 0 / 0.
    if (n == 0) return -200.0;
    // 100 ms blocks every 25 ms; a sound shorter than a block is one block.
    const std::size_t block = std::min<std::size_t>(n, 4410), hop = 1102;
    std::vector<double> powers;
    auto add = [&](std::size_t start) {
        double e = 0.0;
        for (std::size_t i = start; i < start + block; ++i) e += k[i] * k[i];
        powers.push_back(e / static_cast<double>(block));
    };
    std::size_t start = 0;
    for (; start + block <= n; start += hop) add(start);
    // Since block <= n the loop ran at least once, so start - hop is the last start used and
    // cannot wrap below zero. With n = 5000 only start 0 fits; 0 + 4410 < 5000, so the extra block
    // starts at 590 and overlaps the first.
    if (start - hop + block < n) add(n - block);  // the tail gets its own block
    auto lufs = [](double p) { return -0.691 + toDb(p); };
    auto gatedMean = [&](double gate) {
        double sum = 0.0;
        int count = 0;
        for (double p : powers) {
            if (lufs(p) > gate) {
                sum += p;
                ++count;
            }
        }
        // Power is averaged, not decibels; zero means no block passed the gate.
        return count ? sum / count : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    if (ungated <= 0.0) return -200.0;
    // The second gate sits 10 dB under the first mean, so quiet stretches do not drag the figure
    // down. Blocks at -20 and -40 LUFS average about -23, the gate lands at -33, and the result is
    // -20.
    return lufs(gatedMean(lufs(ungated) - 10.0));
}

Levels measureLevels(const std::vector<float>& mono) {
    Levels l;
    l.seconds = static_cast<double>(mono.size()) / kFs;
    if (mono.empty()) return l;
    double peak = 0.0;
    for (float s : mono) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    l.peakDb = peak > 0.0 ? 20.0 * std::log10(peak) : -200.0;

    constexpr std::size_t slice = 441;
    std::vector<double> slices;
    for (std::size_t at = 0; at < mono.size(); at += slice) {
        double e = 0.0;
        const std::size_t end = std::min(mono.size(), at + slice);
        for (std::size_t i = at; i < end; ++i) e += double(mono[i]) * mono[i];
        // The last slice can be short, so it is divided by its own length.
        slices.push_back(e / static_cast<double>(end - at));
    }
    const double loudest = *std::max_element(slices.begin(), slices.end());
    double sum = 0.0;
    int count = 0;
    for (double p : slices) {
        // A power ratio of 1e-4 is 40 dB. The loudest slice passes its own test, and in silence
        // every slice passes with power 0, which toDb turns into -200.
        if (p >= loudest * 1e-4) {
            sum += p;
            ++count;
        }
    }
    l.activeRmsDb = toDb(count ? sum / count : 0.0);
    l.loudness = loudnessOf(mono);

    std::vector<double> whole(mono.begin(), mono.end());
    const double total = energy(whole);
    // Both figures are ratios to the whole, so silence keeps the defaults instead of dividing by
    // zero.
    if (total > 0.0) {
        l.lowShare = energy(filtered(mono, false, 150.0)) / total;
        l.above300Db = toDb(energy(filtered(mono, true, 300.0)) / total);
    }
    return l;
}

void limitPeaks(std::vector<float>& mono, double ceiling) {
    const std::size_t n = mono.size();
    if (n == 0 || ceiling <= 0.0) return;
    constexpr std::size_t ahead = 88;  // 2 ms: the gain is down before the peak arrives
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = std::fabs(mono[i]);
        // The gain that brings this sample exactly to the ceiling: 0.8 against a ceiling of 0.5
        // needs 0.625.
        need[i] = a > ceiling ? ceiling / a : 1.0;
    }
    // Lowest need over [i, i + ahead], then a 40 ms recovery.
    std::vector<double> hold(n);
    const double recover = std::exp(-1.0 / (0.040 * kFs));
    double g = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        double m = 1.0;
        for (std::size_t j = i; j < std::min(n, i + ahead + 1); ++j) m = std::min(m, need[j]);
        // The gain drops at once but recovers exponentially: from 0.5 it is back to about 0.82
        // after 40 ms, which is 1 - 0.5 / e.
        g = std::min(m, 1.0 - (1.0 - g) * recover);
        hold[i] = g;
    }
    // A moving average over the look-ahead turns the steps into ramps; each
    // averaged value covers i, so it never lets a sample past the ceiling.
    double run = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        run += hold[i];
        // Keeps run as the sum of the latest 89 holds at most, so the average costs the same
        // however long the window is.
        if (i > ahead) run -= hold[i - ahead - 1];
        const double count = static_cast<double>(std::min(i + 1, ahead + 1));
        // The first hold stands in for the samples before the start.
        const double before = static_cast<double>(ahead + 1) - count;
        const double gain = (run + before * hold[0]) / static_cast<double>(ahead + 1);
        mono[i] = static_cast<float>(mono[i] * gain);
    }
}

std::vector<float> decodeMp3(const std::vector<unsigned char>& mp3, int& channels) {
    // Set before anything can fail, so the caller gets a usable count even with an empty result.
    channels = 1;
    std::vector<float> out;
    hip_t hip = hip_decode_init();
    if (!hip) return out;
    std::vector<unsigned char> input(mp3);
    std::vector<short> left(1152 * 4), right(1152 * 4);
    mp3data_struct info{};
    std::size_t at = 0;
    for (int guard = 0; guard < 10000000; ++guard) {
        const std::size_t chunk = std::min<std::size_t>(512, input.size() - at);
        const int n =
            hip_decode1_headers(hip, input.data() + at, chunk, left.data(), right.data(), &info);
        at += chunk;
        // No samples while input remains only means a frame is incomplete; no samples after an
        // empty chunk means the decoder is drained.
        if (n < 0 || (chunk == 0 && n == 0)) break;
        // Has to come before the samples are stored, because the count decides whether right is
        // interleaved.
        if (info.header_parsed) channels = info.stereo == 2 ? 2 : 1;
        for (int i = 0; i < n; ++i) {
            out.push_back(left[i] / 32768.0f);
            if (channels == 2) out.push_back(right[i] / 32768.0f);
        }
    }
    hip_decode_exit(hip);
    return out;
}

std::vector<float> downmix(const std::vector<float>& interleaved, int channels) {
    if (channels != 2) return interleaved;
    // An unpaired last sample is dropped by the integer division.
    std::vector<float> out(interleaved.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = 0.5f * (interleaved[2 * i] + interleaved[2 * i + 1]);
    return out;
}

}  // namespace sfxgen
