// Goblin kills, the princess and the curse. Each goblin kind pops its own
// way: A is boomy, B airy and whooshy, C a bubbly balloon pop.
#include <cmath>

#include "Effects.h"

namespace sfxgen {
namespace {

void clip(Buffer& b, double drive) {
    for (float& s : b) s = static_cast<float>(softClip(s, drive));
}

// The cartoon "pop" every kill starts with, so hits feel instant.
Buffer pop(std::uint64_t seed, double hz, double tau) {
    return noise(
        0.06, seed, Biquad::Type::BandPass, [hz](double) { return hz; }, 0.9,
        [tau](double t) { return 1.4 * expDecay(t, tau); });
}

Buffer explosionA1() {
    Buffer out = thump(0.55, 150.0, 45.0, 0.15, 0.14);
    mixInto(out, pop(701, 2200.0, 0.005), 0.0);
    mixInto(out,
            noise(
                0.55, 702, Biquad::Type::LowPass,
                [](double t) { return expSweep(3000.0, 200.0, t, 0.35); }, 0.8,
                [](double t) { return 1.0 * attackDecay(t, 0.002, 0.11); }),
            0.0);
    clip(out, 1.8);
    return out;
}

Buffer explosionB1() {
    // A's second flavour: a deeper boom that crackles off.
    Buffer out = thump(0.65, 120.0, 38.0, 0.18, 0.17);
    mixInto(out, pop(711, 1600.0, 0.006), 0.0);
    mixInto(out,
            noise(
                0.65, 712, Biquad::Type::BandPass,
                [](double t) { return expSweep(1200.0, 300.0, t, 0.4); }, 0.9,
                [](double t) { return 0.9 * attackDecay(t, 0.003, 0.13); }),
            0.0);
    mixInto(out,
            crackle(0.65, 713, 180.0,
                    [](double t) { return smoothstep(0.03, 0.12, t) * expDecay(t, 0.18); }),
            0.0, 0.5);
    clip(out, 1.8);
    return out;
}

Buffer explosionA2() {
    // Airy "fwoosh": a bright band of noise falling fast, barely any low end.
    Buffer out = noise(
        0.5, 721, Biquad::Type::BandPass, [](double t) { return expSweep(4500.0, 600.0, t, 0.3); },
        0.8, [](double t) { return 1.6 * attackDecay(t, 0.003, 0.16); });
    mixInto(out,
            noise(
                0.5, 722, Biquad::Type::HighPass, [](double) { return 5000.0; }, 0.7,
                [](double t) { return 0.4 * attackDecay(t, 0.002, 0.06); }),
            0.0);
    mixInto(out, thump(0.3, 260.0, 120.0, 0.08, 0.05), 0.0, 0.45);
    mixInto(out, pop(723, 3200.0, 0.003), 0.0, 0.3);
    clip(out, 3.0);  // tames the noise peaks so the whoosh is as loud as a boom
    return out;
}

Buffer explosionB2() {
    // B's second flavour: a swish up and back down, ending in a soft puff.
    Buffer out = noise(
        0.55, 731, Biquad::Type::BandPass,
        [](double t) {
            return t < 0.08 ? expSweep(900.0, 3800.0, t, 0.08)
                            : expSweep(3800.0, 700.0, t - 0.08, 0.3);
        },
        1.1, [](double t) { return (0.55 + 0.45 * smoothstep(0.0, 0.07, t)) * expDecay(t, 0.14); });
    mixInto(out,
            noise(
                0.25, 732, Biquad::Type::LowPass, [](double) { return 700.0; }, 0.7,
                [](double t) { return 0.6 * attackDecay(t, 0.01, 0.05); }),
            0.12);
    mixInto(out, pop(733, 2600.0, 0.004), 0.0, 0.5);
    clip(out, 3.0);
    return out;
}

// Bubbles: short sine "bloops" whose pitch jumps up as they burst.
void bubbles(Buffer& out, std::uint64_t seed, int count, double from, double to, double lo,
             double hi) {
    Rng rng(seed);
    for (int k = 0; k < count; ++k) {
        const double at = rng.range(from, to);
        const double hz = rng.range(lo, hi);
        Osc osc;
        mixInto(out,
                render(0.05,
                       [&](double t) {
                           return osc.sine(expSweep(hz, hz * 1.8, t, 0.035)) *
                                  attackDecay(t, 0.002, 0.012);
                       }),
                at, rng.range(0.25, 0.5));
    }
}

Buffer explosionA3() {
    // Balloon pop: a sharp snap, a rubbery "bwip" and a fizz of bubbles.
    Buffer out = noise(
        0.05, 741, Biquad::Type::HighPass, [](double) { return 1800.0; }, 0.7,
        [](double t) { return 0.9 * expDecay(t, 0.0025); });
    Osc bwip;
    mixInto(out,
            render(0.15,
                   [&](double t) {
                       return bwip.sine(expSweep(320.0, 1000.0, t, 0.07)) *
                              attackDecay(t, 0.002, 0.05);
                   }),
            0.0, 0.8);
    bubbles(out, 742, 14, 0.03, 0.32, 500.0, 1500.0);
    bubbles(out, 743, 6, 0.05, 0.25, 300.0, 600.0);
    out.resize(samplesFor(0.45), 0.0f);
    return out;
}

Buffer explosionB3() {
    // C's second flavour: pop, then the balloon flutters off with a squeak.
    Buffer out = noise(
        0.05, 751, Biquad::Type::HighPass, [](double) { return 2200.0; }, 0.7,
        [](double t) { return 1.5 * expDecay(t, 0.002); });
    Osc reed, flutter;
    Biquad lp;
    lp.set(Biquad::Type::LowPass, 2500.0, 1.0);
    Buffer squeak = render(0.38, [&](double t) {
        const double hz = expSweep(950.0, 480.0, t, 0.34) * (1.0 + 0.06 * flutter.sine(32.0));
        return lp.process(static_cast<float>(reed.square(hz, 0.3))) *
               adsr(t, 0.01, 0.05, 0.7, 0.1, 0.28);
    });
    mixInto(out, squeak, 0.02, 0.45);
    bubbles(out, 752, 4, 0.02, 0.2, 700.0, 1800.0);
    out.resize(samplesFor(0.45), 0.0f);
    return out;
}

Buffer alliedShooted() {
    // The princess is hit: a falling minor chime, the last note sagging.
    Buffer out;
    const double notes[] = {88, 84, 81};  // E6 C6 A5
    for (int k = 0; k < 2; ++k)
        mixInto(out, chime(midiHz(notes[k]), 0.6, 0.8, 5.0), 0.13 * k, 0.45);
    Osc a, b;
    const double hz = midiHz(notes[2]);
    mixInto(out,
            render(0.9,
                   [&](double t) {
                       const double f = hz * std::pow(2.0, -0.6 / 12.0 * smoothstep(0.1, 0.6, t));
                       return (a.sine(f) + 0.3 * b.sine(f * 2.76)) * attackDecay(t, 0.0015, 0.3) *
                              (1.0 - smoothstep(0.75, 0.9, t));
                   }),
            0.26, 0.5);
    mixInto(out, chime(hz, 0.9, 0.6, -8.0), 0.26, 0.3);
    return out;
}

Buffer alliedOut() {
    // She flies off safe: a twinkling run up a pentatonic scale.
    Buffer out;
    const double notes[] = {84, 86, 88, 91, 93, 96, 98, 100};
    for (int k = 0; k < 8; ++k)
        mixInto(out, chime(midiHz(notes[k]), 0.35, 0.7, 6.0), 0.055 * k, 0.3);
    mixInto(out,
            noise(
                0.8, 761, Biquad::Type::HighPass, [](double) { return 8000.0; }, 0.7,
                [](double t) {
                    return 0.12 * (0.5 + 0.5 * std::sin(kTwoPi * 18.0 * t)) *
                           (1.0 - smoothstep(0.4, 0.8, t));
                }),
            0.0);
    out.resize(samplesFor(0.85), 0.0f);
    return out;
}

Buffer cursedExplosion() {
    // A dark, wobbling poof: resonant noise sinking under two clashing tones.
    Buffer out = noise(
        0.8, 771, Biquad::Type::BandPass,
        [](double t) {
            return expSweep(1600.0, 250.0, t, 0.5) * (1.0 + 0.25 * std::sin(kTwoPi * 7.0 * t));
        },
        4.0, [](double t) { return 1.5 * attackDecay(t, 0.003, 0.2); });
    Osc a, b;
    mixInto(out,
            render(0.8,
                   [&](double t) {
                       const double hz = expSweep(420.0, 160.0, t, 0.7) *
                                         (1.0 + 0.04 * std::sin(kTwoPi * 6.0 * t));
                       return (a.triangle(hz) + b.triangle(hz * 1.06)) * attackDecay(t, 0.01, 0.22);
                   }),
            0.0, 0.35);
    mixInto(out, thump(0.3, 180.0, 60.0, 0.1, 0.07), 0.0, 0.6);
    mixInto(out, pop(772, 1200.0, 0.004), 0.0, 0.6);
    return out;
}

Buffer punishment() {
    // A curse sting: a sour stab, then a wobbling slide down into the gloom.
    Buffer out;
    const double stab[] = {59, 65, 72};  // B3, F4, C5: tritone and minor ninth
    for (double note : stab) {
        Osc a, b;
        Biquad lp;
        const double hz = midiHz(note);
        mixInto(out,
                render(0.45,
                       [&](double t) {
                           const double env = adsr(t, 0.004, 0.1, 0.6, 0.15, 0.28);
                           lp.set(Biquad::Type::LowPass, 500.0 + 3000.0 * env, 1.2);
                           return lp.process(static_cast<float>(0.6 * a.saw(hz) +
                                                                0.4 * b.saw(hz * 1.007))) *
                                  env;
                       }),
                0.0, 0.35);
    }
    Osc slide, under;
    mixInto(out,
            render(0.95,
                   [&](double t) {
                       const double hz = expSweep(midiHz(71), midiHz(47), t, 0.8) *
                                         (1.0 + 0.05 * std::sin(kTwoPi * 7.0 * t));
                       return (0.7 * slide.triangle(hz) + 0.3 * under.sine(hz * 0.5)) *
                              adsr(t, 0.02, 0.2, 0.7, 0.3, 0.65);
                   }),
            0.3, 0.6);
    mixInto(out,
            noise(
                1.25, 781, Biquad::Type::BandPass,
                [](double t) { return expSweep(2000.0, 300.0, t, 1.0); }, 2.0,
                [](double t) { return 0.35 * attackDecay(t, 0.02, 0.4); }),
            0.0);
    return out;
}

}  // namespace

void addExplosionEffects(std::vector<Effect>& out) {
    out.push_back({"Explosion_a1.mp3", explosionA1});
    out.push_back({"Explosion_a2.mp3", explosionA2});
    out.push_back({"Explosion_a3.mp3", explosionA3});
    out.push_back({"Explosion_b1.mp3", explosionB1});
    out.push_back({"Explosion_b2.mp3", explosionB2});
    out.push_back({"Explosion_b3.mp3", explosionB3});
    out.push_back({"Allied_shooted.mp3", alliedShooted});
    out.push_back({"Allied_out.mp3", alliedOut});
    out.push_back({"Cursed_explosion.mp3", cursedExplosion});
    out.push_back({"Punishement.mp3", punishment});
}

}  // namespace sfxgen
