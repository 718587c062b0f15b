// The goblin airship: propellers, wind, trapdoors, hits, and the goblins'
// squeaky laughter (comic, never scary).
#include <algorithm>
#include <cmath>

#include "Effects.h"
#include "Impact.h"

namespace sfxgen {
namespace {

void clip(Buffer& b, double drive) {
    for (float& s : b) s = static_cast<float>(softClip(s, drive));
}

// --- propeller loop ---------------------------------------------------------

Buffer propeller() {
    // Every part repeats a whole number of times in the loop, and the noise
    // is filtered circularly, so the end runs straight into the start.
    const std::size_t n = samplesFor(1.2);  // 52920 samples
    const double loop = static_cast<double>(n);
    auto cycles = [&](double k, std::size_t i) {
        return kTwoPi * k * static_cast<double>(i) / loop;
    };

    Rng rng(801);
    Buffer white(n);
    for (float& s : white) s = static_cast<float>(rng.bipolar());
    Biquad lp, bp;
    lp.set(Biquad::Type::LowPass, 1400.0, 0.7);
    bp.set(Biquad::Type::BandPass, 650.0, 1.2);
    Buffer air(n), whirr(n);
    for (int pass = 0; pass < 2; ++pass) {  // the first pass only warms the filters up
        for (std::size_t i = 0; i < n; ++i) {
            air[i] = lp.process(white[i]);
            whirr[i] = bp.process(white[i]);
        }
    }

    Buffer out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double blade = 0.5 + 0.5 * std::cos(cycles(24, i));  // 20 blade passes a second
        const double chop = 0.25 + 0.75 * std::pow(blade, 3.0);
        const double sway = 1.0 + 0.15 * std::sin(cycles(6, i));  // 5 Hz flutter
        const double motor = 0.5 * std::sin(cycles(120, i)) + 0.3 * std::sin(cycles(240, i)) +
                             0.15 * std::sin(cycles(360, i) + 0.5) +
                             0.08 * std::sin(cycles(600, i));
        const double thud = std::sin(cycles(72, i)) * std::pow(blade, 2.0);
        out[i] = static_cast<float>(1.4 * air[i] * chop * sway + 0.9 * whirr[i] * chop +
                                    0.22 * motor + 0.35 * thud);
    }

    // Start on a rising zero crossing close to 0 so the loop point is silent-smooth.
    std::size_t best = 0;
    double bestValue = 1e9;
    for (std::size_t i = 1; i < n; ++i) {
        if (out[i - 1] < 0.0f && out[i] >= 0.0f && out[i] < bestValue) {
            bestValue = out[i];
            best = i;
        }
    }
    std::rotate(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(best), out.end());
    return out;
}

Buffer bossWind() {
    // A gust over the deck: a broad band breathing in and out with a faint whistle.
    const double seconds = 2.2;
    auto swell = [seconds](double t) {
        return (0.45 + 0.55 * std::sin(kPi * std::min(1.0, t / 1.3))) *
               (1.0 - smoothstep(seconds - 0.6, seconds, t));
    };
    Buffer out = noise(
        seconds, 811, Biquad::Type::BandPass,
        [](double t) {
            return 500.0 + 450.0 * std::sin(kPi * std::min(1.0, t / 1.5)) +
                   80.0 * std::sin(kTwoPi * 1.7 * t);
        },
        1.2, swell);
    mixInto(out,
            noise(
                seconds, 812, Biquad::Type::BandPass,
                [](double t) { return 1300.0 + 500.0 * std::sin(kTwoPi * 0.6 * t); }, 9.0,
                [&](double t) { return 0.9 * swell(t) * smoothstep(0.1, 0.8, t); }),
            0.0);
    mixInto(out,
            noise(
                seconds, 813, Biquad::Type::LowPass, [](double) { return 220.0; }, 0.7, swell),
            0.0, 0.8);
    return out;
}

// --- trapdoors --------------------------------------------------------------

// Stick-slip friction: a jittery train of clicks rung through wooden resonances.
Buffer creak(double seconds, std::uint64_t seed, const Curve& rate, const Curve& env) {
    Rng rng(seed);
    Biquad res[3];
    const double hz[3] = {380.0, 820.0, 1650.0};
    const double q[3] = {9.0, 11.0, 13.0};
    for (int k = 0; k < 3; ++k) res[k].set(Biquad::Type::BandPass, hz[k], q[k]);
    Buffer out(samplesFor(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        phase += rate(t) * (1.0 + 0.35 * rng.bipolar()) / kRate;
        double x = 0.0;
        if (phase >= 1.0) {
            phase -= 1.0;
            x = rng.range(0.6, 1.0);
        }
        double v = 0.0;
        for (int k = 0; k < 3; ++k)
            v += (k == 0 ? 1.0 : 0.7) * res[k].process(static_cast<float>(x));
        out[i] = static_cast<float>(v * 6.0 * env(t));
    }
    return out;
}

// The hatch hitting the hull: a wooden knock, not a kick drum.
Buffer thunk(double weight, std::uint64_t seed) {
    return impact({.seconds = 0.3,
                   .crackHz = 1900.0 / weight,
                   .crackTau = 0.003,
                   .bodyFrom = 420.0 / weight,
                   .bodyTo = 210.0,
                   .bodyTau = 0.05 * weight,
                   .bodyGrit = 0.5,
                   .subHz = 75.0,
                   .subGain = 0.18,
                   .debrisGain = 0.2,
                   .debrisTau = 0.05,
                   .crackles = 60.0,
                   .seed = seed});
}

Buffer latch(std::uint64_t seed) {
    return noise(
        0.03, seed, Biquad::Type::BandPass, [](double) { return 3200.0; }, 2.0,
        [](double t) { return expDecay(t, 0.003); });
}

Buffer trapdoorOn() {
    // The latch snaps, the hatch creaks open and bangs against the hull.
    Buffer out = latch(821);
    mixInto(out,
            creak(
                0.5, 822, [](double t) { return linSweep(45.0, 130.0, t, 0.45); },
                [](double t) {
                    return (0.6 + 0.4 * smoothstep(0.0, 0.2, t)) * (1.0 - smoothstep(0.4, 0.5, t));
                }),
            0.0, 0.8);
    mixInto(out, thunk(1.0, 823), 0.45, 1.0);
    return out;
}

Buffer trapdoorOff() {
    // It swings shut: a short creak down, a heavier thud and the latch.
    Buffer out = creak(
        0.32, 831, [](double t) { return linSweep(140.0, 55.0, t, 0.3); },
        [](double t) { return 1.0 - smoothstep(0.22, 0.32, t); });
    scale(out, 0.8);
    mixInto(out, latch(834), 0.0, 0.5);  // the hinge gives first, so it starts at once
    mixInto(out, thunk(1.25, 832), 0.28, 1.1);
    mixInto(out, latch(833), 0.33, 0.7);
    return out;
}

// --- hits -------------------------------------------------------------------

// The hull rings a little: wood and iron bands.
Buffer clang(double hz, double tau) {
    static constexpr double kRatio[] = {1.0, 2.49, 4.13, 5.9};
    Osc osc[4];
    return render(tau * 5.0, [&](double t) {
        double v = 0.0;
        for (int k = 0; k < 4; ++k)
            v += osc[k].sine(hz * kRatio[k]) * expDecay(t, tau / (1.0 + k)) / (1.0 + 0.5 * k);
        return v * std::min(1.0, t / 0.001);
    });
}

Buffer bossImpact() {
    // A shot lands on the hull: a crack, a wooden-iron knock and splinters.
    Buffer out = impact({.seconds = 0.6,
                         .crackHz = 2400.0,
                         .crackTau = 0.006,
                         .bodyFrom = 420.0,
                         .bodyTo = 200.0,
                         .bodyTau = 0.08,
                         .bodyGrit = 0.4,
                         .subHz = 60.0,
                         .subGain = 0.25,
                         .debrisGain = 0.55,
                         .debrisTau = 0.12,
                         .crackles = 150.0,
                         .seed = 841});
    mixInto(out, clang(340.0, 0.12), 0.0, 0.35);
    clip(out, 1.4);
    return out;
}

Buffer bossFinalImpact() {
    // The ship breaks up: a double boom, clanging bits and a long fall of debris.
    const double seconds = 2.4;
    Buffer out = impact({.seconds = seconds,
                         .crackHz = 2000.0,
                         .crackTau = 0.012,
                         .bodyFrom = 380.0,
                         .bodyTo = 200.0,
                         .bodyTau = 0.22,
                         .bodyGrit = 0.5,
                         .subHz = 45.0,
                         .subGain = 0.3,
                         .debrisGain = 0.6,
                         .debrisTau = 0.55,
                         .crackles = 170.0,
                         .seed = 851});
    Buffer second = impact({.seconds = 1.4,
                            .crackHz = 1500.0,
                            .crackTau = 0.01,
                            .bodyFrom = 320.0,
                            .bodyTo = 200.0,
                            .bodyTau = 0.18,
                            .bodyGrit = 0.6,
                            .subHz = 40.0,
                            .subGain = 0.25,
                            .debrisGain = 0.5,
                            .debrisTau = 0.35,
                            .crackles = 140.0,
                            .seed = 856});
    mixInto(out, second, 0.28, 0.8);
    mixInto(out, clang(290.0, 0.2), 0.0, 0.3);
    mixInto(out, clang(410.0, 0.15), 0.5, 0.25);
    mixInto(out, clang(230.0, 0.18), 0.85, 0.2);
    mixInto(out, clang(520.0, 0.1), 1.2, 0.15);
    out.resize(samplesFor(seconds), 0.0f);
    clip(out, 1.6);
    fadeOut(out, 0.4);
    return out;
}

// --- laughs -----------------------------------------------------------------

struct Laugh {
    int syllables;
    double syllableSeconds;     // one "he"
    double pitchFrom, pitchTo;  // across the laugh
    double fall;                // pitch drop inside each syllable, as a ratio
    Formants vowel;
    double formantScale;  // >1 makes the throat small: squeakier
    double lastStretch;   // the last syllable lasts this many times longer
    std::uint64_t seed;
};

Buffer laugh(const Laugh& l) {
    std::vector<double> starts;
    double at = 0.0;
    for (int k = 0; k < l.syllables; ++k) {
        starts.push_back(at);
        at += l.syllableSeconds * (k == l.syllables - 1 ? l.lastStretch : 1.0);
    }
    const double total = at + 0.05;
    // Where in which syllable t lies: index and phase 0..1.
    auto where = [&](double t, double& u) {
        int k =
            static_cast<int>(std::upper_bound(starts.begin(), starts.end(), t) - starts.begin()) -
            1;
        k = std::clamp(k, 0, l.syllables - 1);
        const double len = l.syllableSeconds * (k == l.syllables - 1 ? l.lastStretch : 1.0);
        u = (t - starts[static_cast<std::size_t>(k)]) / len;
        return k;
    };
    const double hPart = 0.22;  // the breathy "h" at the head of each syllable
    Rng jitter(l.seed + 5);
    std::vector<double> wobble;
    for (int k = 0; k < l.syllables; ++k) wobble.push_back(1.0 + 0.05 * jitter.bipolar());
    return voice(
        total, l.seed,
        [&](double t) {
            double u;
            const int k = where(t, u);
            const double across = l.pitchFrom * std::pow(l.pitchTo / l.pitchFrom, t / at);
            return across * wobble[static_cast<std::size_t>(k)] *
                   (1.0 + l.fall * (1.0 - std::min(1.0, u))) *
                   (1.0 + 0.02 * std::sin(kTwoPi * 11.0 * t));
        },
        [&](double) {
            return Formants{l.vowel.f1 * l.formantScale, l.vowel.f2 * l.formantScale,
                            l.vowel.f3 * l.formantScale};
        },
        [&](double t) {
            double u;
            where(t, u);
            if (u > 1.0) return 0.0;
            return smoothstep(hPart, hPart + 0.12, u) * (1.0 - smoothstep(0.75, 1.0, u));
        },
        [&](double t) {
            double u;
            where(t, u);
            if (u > 1.0) return 0.0;
            const double h =
                smoothstep(0.0, 0.05, u) * (1.0 - smoothstep(hPart - 0.05, hPart + 0.05, u));
            return 0.35 * h + 0.04 * (1.0 - smoothstep(0.75, 1.0, u));
        });
}

// Vowels (adult formants; the goblins scale them up).
constexpr Formants kEh{530, 1850, 2500}, kEe{300, 2300, 3000}, kAh{750, 1250, 2500},
    kOh{500, 900, 2400};

Buffer bossLaugh() {
    // The captain: a bigger goblin, so lower, but still a cartoon "ho-ho-ha-HAA".
    Buffer out = laugh({6, 0.19, 330.0, 250.0, 0.18, kOh, 1.2, 2.2, 861});
    Buffer tail = laugh({3, 0.12, 420.0, 360.0, 0.2, kAh, 1.25, 1.6, 862});
    mixInto(out, tail, secondsOf(out.size()) - 0.12, 0.9);
    return out;
}

Buffer minionsLaugh1() {
    return laugh({6, 0.115, 660.0, 560.0, 0.15, kEh, 1.5, 1.6, 871});
}
Buffer minionsLaugh2() {
    return laugh({7, 0.095, 900.0, 980.0, 0.12, kEe, 1.45, 1.5, 872});
}
Buffer minionsLaugh3() {
    return laugh({5, 0.13, 600.0, 760.0, 0.2, kAh, 1.35, 2.0, 873});
}

}  // namespace

void addBossEffects(std::vector<Effect>& out) {
    // The propeller and the wind are a bed under the fight, not events in it.
    out.push_back({"Propeller.mp3", propeller, true, -6.0});
    out.push_back({"Boss_wind.mp3", bossWind, false, -3.0});
    out.push_back({"Trapdoor_on.mp3", trapdoorOn});
    out.push_back({"Trapdoor_off.mp3", trapdoorOff});
    out.push_back({"Boss_impact.mp3", bossImpact});
    out.push_back({"Boss_final_impact.mp3", bossFinalImpact});
    out.push_back({"Boss_laught.mp3", bossLaugh});
    out.push_back({"Minions_laught1.mp3", minionsLaugh1});
    out.push_back({"Minions_laught2.mp3", minionsLaugh2});
    out.push_back({"Minions_laught3.mp3", minionsLaugh3});
}

}  // namespace sfxgen
