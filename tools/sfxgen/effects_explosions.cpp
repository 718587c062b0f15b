// Goblin kills, the princess and the curse. Every goblin dies the same comic
// way, a pop and a squeak, pitched by its kind: A the lowest, C the highest;
// a fire-blast kill sizzles on after it.
#include <cmath>

#include "Effects.h"
#include "Impact.h"

namespace sfxgen {
namespace {

// The cartoon "pop" every kill starts with, so hits feel instant (the curse uses it too).
Buffer pop(std::uint64_t seed, double hz, double tau) {
    return noise(
        0.06, seed, Biquad::Type::BandPass, [hz](double) { return hz; }, 0.9,
        [tau](double t) { return 1.4 * expDecay(t, tau); });
}

struct Goblin {
    double squeakHz;  // where the "eek" starts
    double rise;      // how far it jumps up before it falls, as a ratio
    Formants vowel;   // already scaled to a goblin's small throat
    double crackHz;
    double bodyHz;  // the pop's punch glides down from here
    std::uint64_t seed;
};

const Goblin kKinds[3] = {
    {620.0, 1.35, {480, 2900, 4100}, 2600.0, 420.0, 701},   // A
    {840.0, 1.45, {520, 3200, 4400}, 3300.0, 520.0, 711},   // B
    {1120.0, 1.55, {560, 3500, 4700}, 4200.0, 620.0, 721},  // C
};

Buffer squeak(const Goblin& g, double seconds) {
    return voice(
        seconds, g.seed + 10,
        [&](double t) {
            const double up = expSweep(g.squeakHz, g.squeakHz * g.rise, t, 0.035);
            return t < 0.035 ? up
                             : expSweep(g.squeakHz * g.rise, g.squeakHz * 0.8, t - 0.035,
                                        seconds - 0.035);
        },
        [&](double t) {
            const double open = smoothstep(0.0, 0.05, t);  // "ee" opening a little to "ih"
            return Formants{g.vowel.f1 * (0.9 + 0.2 * open), g.vowel.f2 * (1.0 - 0.08 * open),
                            g.vowel.f3};
        },
        [&](double t) {
            return attackDecay(t, 0.006, seconds * 0.45) *
                   (1.0 - smoothstep(seconds - 0.03, seconds, t));
        },
        [&](double t) { return 0.06 * expDecay(t, 0.02); });
}

Buffer kill(const Goblin& g, bool fire) {
    const double seconds = fire ? 0.6 : 0.45;
    Buffer out = impact({.seconds = seconds,
                         .crackHz = g.crackHz,
                         .crackTau = 0.004,
                         .bodyFrom = g.bodyHz,
                         .bodyTo = g.bodyHz * 0.5,
                         .bodyTau = 0.045,
                         .bodyGrit = 0.35,
                         .subHz = 80.0,
                         .subGain = 0.15,
                         .debrisGain = 0.3,
                         .debrisTau = 0.07,
                         .crackles = 90.0,
                         .seed = g.seed});
    Buffer eek = squeak(g, 0.2);
    normalisePeak(eek, 0.0);
    mixInto(out, eek, 0.03, 0.55);
    if (fire) {
        // Sizzle: bright hiss flickering like a flame, and embers popping in it.
        Rng flicker(g.seed + 20);
        double wobble = 1.0, aim = 1.0;
        int sample = 0;
        Buffer hiss = noise(
            seconds, g.seed + 21, Biquad::Type::HighPass,
            [](double t) { return expSweep(3000.0, 5000.0, t, 0.5); }, 0.7,
            [&](double t) {
                if (sample++ % 441 == 0) aim = flicker.range(0.4, 1.0);
                wobble += 0.01 * (aim - wobble);
                return 0.5 * wobble * smoothstep(0.0, 0.04, t) *
                       (1.0 - smoothstep(0.25, seconds, t));
            });
        mixInto(out, hiss, 0.0);
        mixInto(out,
                crackle(seconds, g.seed + 22, 420.0,
                        [&](double t) {
                            return smoothstep(0.02, 0.08, t) * (1.0 - smoothstep(0.3, seconds, t));
                        }),
                0.0, 0.5);
        mixInto(out,
                noise(
                    seconds, g.seed + 23, Biquad::Type::BandPass,
                    [](double t) { return expSweep(1800.0, 700.0, t, 0.4); }, 1.0,
                    [](double t) { return 0.35 * attackDecay(t, 0.02, 0.12); }),
                0.0);
    }
    return out;
}

Buffer explosionA1() {
    return kill(kKinds[0], false);
}
Buffer explosionA2() {
    return kill(kKinds[1], false);
}
Buffer explosionA3() {
    return kill(kKinds[2], false);
}
Buffer explosionB1() {
    return kill(kKinds[0], true);
}
Buffer explosionB2() {
    return kill(kKinds[1], true);
}
Buffer explosionB3() {
    return kill(kKinds[2], true);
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
