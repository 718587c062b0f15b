// The knight's shoulder cannon and the power-ups he fires with: a soft
// "thoop" with a pop; fiery during fire blast; hollow and wobbly when cursed.
#include <cmath>

#include "Effects.h"
#include "Impact.h"

namespace sfxgen {
namespace {

// Entries in kShots fill these fields by position, so reordering them silently changes the sounds.
// cannon draws noise from seed and from seed + 1.
struct ShotFlavour {
    double pitch;  // scales the whole tone
    double popHz;  // centre of the muzzle pop
    double air;    // share of breathy noise
    // Added to a fixed 0.12, so 0 still leaves a faint octave above the tone; 0.18 brings that
    // layer to 0.30.
    double overtone;
    std::uint64_t seed;
};

// Renders the pitched tone first, then mixes in the pop and the breath at time 0 and clips the
// sum. pitch moves only the tone: at 1.16 it glides from about 742 Hz to 267 Hz, while the pop
// stays at popHz.
Buffer cannon(const ShotFlavour& f, double seconds = 0.22) {
    // Each oscillator is given only a frequency and carries its phase from call to call, so every
    // layer needs its own, declared outside the lambda.
    Osc body, sub, over;
    Buffer out = render(seconds, [&](double t) {
        // The "thoop" sits in the low mids where a phone speaker still plays it;
        // the sub is a hint for headphones.
        const double hz = expSweep(640.0 * f.pitch, 230.0 * f.pitch, t, 0.08);
        return 0.8 * softClip(body.sine(hz), 1.8) * attackDecay(t, 0.001, 0.045) +
               0.3 * sub.sine(80.0 * f.pitch) * attackDecay(t, 0.002, 0.035) +
               (0.12 + f.overtone) * over.triangle(hz * 2.0) * expDecay(t, 0.025);
    });
    mixInto(out,
            noise(
                seconds, f.seed, Biquad::Type::BandPass, [&](double) { return f.popHz; }, 1.4,
                [](double t) { return 1.3 * expDecay(t, 0.004); }),
            0.0);
    mixInto(out,
            noise(
                seconds, f.seed + 1, Biquad::Type::LowPass,
                [](double t) { return expSweep(3500.0, 500.0, t, 0.1); }, 0.7,
                [&](double t) { return f.air * attackDecay(t, 0.002, 0.035); }),
            0.0);
    // Clipping comes after all three layers are mixed, so it also rounds off the peaks where they
    // add up at the start.
    for (float& s : out) s = static_cast<float>(softClip(s, 1.5));
    return out;
}

// Both the standard shots and fireBlast read this table, so a change to a row alters a pair of
// effects.
const ShotFlavour kShots[3] = {
    {1.0, 2800.0, 0.45, 0.0, 101},
    {1.16, 3400.0, 0.35, 0.18, 102},
    {0.86, 2100.0, 0.6, 0.06, 103},
};

Buffer standardFire1() {
    return cannon(kShots[0]);
}
Buffer standardFire2() {
    return cannon(kShots[1]);
}
Buffer standardFire3() {
    return cannon(kShots[2]);
}

// Flame: a band of noise that flares up and roars away, with crackle on top.
Buffer flame(double seconds, std::uint64_t seed, const Curve& centre, const Curve& env,
             double crackles) {
    // centre steers only this band. The low roar stays at 400 Hz, but env shapes all three layers,
    // so roar and crackle die with the flame. The seed offsets 0, 7 and 13 keep the three fire
    // blast variants, seeded 200 to 202, from sharing a noise stream.
    Buffer out = noise(seconds, seed, Biquad::Type::BandPass, centre, 0.9, env);
    Buffer low = noise(
        seconds, seed + 7, Biquad::Type::LowPass, [](double) { return 400.0; }, 0.7, env);
    mixInto(out, low, 0.0, 0.8);
    mixInto(out, crackle(seconds, seed + 13, crackles, env), 0.0, 0.5);
    return out;
}

// Lays a flame over the matching cannon shot, stretched to 0.42 s so both layers have the same
// length. variant indexes kShots directly and must be 0, 1 or 2; it also raises the crackle
// setting: 260, 320, 380.
Buffer fireBlast(int variant) {
    const ShotFlavour& f = kShots[variant];
    Buffer out = cannon(f, 0.42);
    const double peak = 1200.0 * f.pitch;
    mixInto(out,
            flame(
                0.42, 200 + variant,
                [peak](double t) {
                    // The two sweeps meet at peak * 2, so the centre doesn't jump at 0.05 s. For
                    // variant 1, peak is 1392: the band flares from 600 to 2784 Hz, then sinks
                    // towards about 974 Hz.
                    return t < 0.05 ? expSweep(600.0, peak * 2.0, t, 0.05)
                                    : expSweep(peak * 2.0, peak * 0.7, t - 0.05, 0.3);
                },
                [](double t) { return attackDecay(t, 0.006, 0.11); }, 260.0 + 60.0 * variant),
            0.0, 0.9);
    return out;
}

// The effect table takes functions without arguments, hence one small wrapper for each variant.
Buffer fireBlast1() {
    return fireBlast(0);
}
Buffer fireBlast2() {
    return fireBlast(1);
}
Buffer fireBlast3() {
    return fireBlast(2);
}

Buffer fireBlastOn() {
    // Ignition pop, then a flaring whoosh that climbs and roars.
    Buffer out = flame(
        0.95, 301, [](double t) { return expSweep(350.0, 3800.0, t, 0.55); },
        [](double t) {
            // Starts at 0.45 rather than 0 so the ignition is heard at once, reaches full level at
            // 0.42 s and is gone by 0.95 s, where the buffer ends.
            return (0.45 + 0.55 * smoothstep(0.0, 0.42, t)) * (1.0 - smoothstep(0.5, 0.95, t));
        },
        300.0);
    Osc rise;
    mixInto(out,
            render(0.9,
                   [&](double t) {
                       // Climbs over the same 0.55 s as the flame's centre, so tone and whoosh
                       // rise together.
                       return rise.triangle(expSweep(180.0, 900.0, t, 0.55)) * 0.35 *
                              (1.0 - smoothstep(0.45, 0.85, t));
                   }),
            0.0);
    mixInto(out, thump(0.2, 300.0, 90.0, 0.05, 0.04), 0.0, 0.8);
    mixInto(out,
            noise(
                0.05, 302, Biquad::Type::HighPass, [](double) { return 2500.0; }, 0.7,
                [](double t) { return expDecay(t, 0.006); }),
            0.0, 0.8);
    return out;
}

Buffer fireBlastOff() {
    // The flame gutters out: a falling whoosh ending in a little puff.
    Buffer out = flame(
        0.75, 311, [](double t) { return expSweep(3200.0, 220.0, t, 0.6); },
        [](double t) { return attackDecay(t, 0.004, 0.22); }, 220.0);
    Osc fall;
    mixInto(out,
            render(0.7,
                   [&](double t) {
                       return fall.triangle(expSweep(800.0, 150.0, t, 0.5)) * 0.3 *
                              expDecay(t, 0.2);
                   }),
            0.0);
    // The puff runs from 0.5 to 0.7 s, inside the 0.75 s flame, so it doesn't lengthen the effect.
    mixInto(out,
            noise(
                0.2, 312, Biquad::Type::LowPass, [](double) { return 900.0; }, 0.7,
                [](double t) { return 0.6 * attackDecay(t, 0.01, 0.05); }),
            0.5);
    return out;
}

struct CurseFlavour {
    double hz;
    double wobbleHz;
    // Crossfades sine into square: 0 is pure sine, and 0.55 gives 0.45 of sine and 0.33 of square
    // after the 0.6 trim.
    double squareMix;  // hollow odd harmonics
    double breath;
    std::uint64_t seed;
};

Buffer cursedShot(const CurseFlavour& f) {
    // Blowing over a bottle while the barrel sags: hollow, detuned, wobbling down.
    const double seconds = 0.45;
    Osc a, b, c, lfo;
    Biquad body;
    body.set(Biquad::Type::LowPass, 1400.0, 2.5);
    Buffer tone(samplesFor(seconds));
    for (std::size_t i = 0; i < tone.size(); ++i) {
        const double t = secondsOf(i);
        // Vibrato of 7% either way: around 520 Hz it swings between about 484 and 556 Hz. The lfo
        // advances once per call, so call it exactly once per sample.
        const double wob = 1.0 + 0.07 * lfo.sine(f.wobbleHz);
        const double hz = expSweep(f.hz, f.hz * 0.5, t, seconds) * wob;
        // The third voice sits about a semitone above the others, and its beating against them
        // makes the sour, detuned sound.
        double v = (1.0 - f.squareMix) * a.sine(hz) + f.squareMix * 0.6 * b.square(hz) +
                   0.4 * c.sine(hz * 1.059);
        v = body.process(static_cast<float>(v));
        // The envelope follows the filter, so it shapes the filter's ringing too, and the fade
        // reaches zero just as the buffer ends.
        tone[i] = static_cast<float>(v * attackDecay(t, 0.004, 0.12) *
                                     (1.0 - smoothstep(0.35, seconds, t)));
    }
    mixInto(tone,
            noise(
                seconds, f.seed, Biquad::Type::BandPass,
                [&](double t) { return expSweep(f.hz * 3.0, f.hz, t, 0.3); }, 3.0,
                [&](double t) { return f.breath * attackDecay(t, 0.01, 0.1); }),
            0.0);
    // A weak, muffled pop: the shot still fires, just badly.
    mixInto(tone,
            noise(
                0.03, f.seed + 1, Biquad::Type::BandPass, [](double) { return 900.0; }, 1.2,
                [](double t) { return 0.9 * expDecay(t, 0.005); }),
            0.0);
    mixInto(tone, thump(0.15, 240.0, 90.0, 0.06, 0.04), 0.0, 0.5);
    return tone;
}

Buffer cursedShot1() {
    return cursedShot({520.0, 8.0, 0.0, 0.25, 401});
}
Buffer cursedShot2() {
    return cursedShot({450.0, 10.5, 0.55, 0.15, 402});
}
Buffer cursedShot3() {
    return cursedShot({600.0, 6.5, 0.25, 0.45, 403});
}

Buffer megaBlast() {
    // The biggest boom of the game: crack, heavy punch, rolling rumble and debris.
    const double seconds = 2.0;
    Buffer out = impact({.seconds = seconds,
                         .crackHz = 1800.0,
                         .crackTau = 0.015,
                         .bodyFrom = 460.0,
                         .bodyTo = 200.0,
                         .bodyTau = 0.25,
                         .bodyGrit = 0.55,
                         .subHz = 42.0,
                         .subGain = 0.35,
                         .debrisGain = 0.75,
                         .debrisTau = 0.5,
                         .crackles = 160.0,
                         .seed = 501});
    // The rumble rolls on in the low mids, where a small speaker can carry it.
    mixInto(out,
            noise(
                seconds, 503, Biquad::Type::BandPass,
                [](double t) { return 420.0 + 80.0 * std::sin(kTwoPi * 3.0 * t); }, 1.2,
                [](double t) { return 0.7 * attackDecay(t, 0.02, 0.4); }),
            0.0);
    for (float& s : out) s = static_cast<float>(softClip(s, 1.6));
    // Fading after the clip keeps the clipper from reshaping the fade.
    fadeOut(out, 0.3);
    return out;
}

// Time bends: a detuned tone and a whoosh glide together like a tape slowing.
Buffer timeSweep(double fromHz, double toHz, double seconds, double cutFrom, double cutTo,
                 std::uint64_t seed) {
    Osc a, b, c;
    Biquad lp;
    Buffer out(samplesFor(seconds));
    // The glide takes 85% of the length, so it finishes inside the closing fade: for 1.1 s it ends
    // at 0.935 s, and the fade starts at 0.85 s.
    const double glide = seconds * 0.85;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const double hz = expSweep(fromHz, toHz, t, glide);
        // Retuning every 16th sample saves work, and the cutoff moves little in between. Sample 0
        // is included, so the filter is set before its first use.
        if (i % 16 == 0) lp.set(Biquad::Type::LowPass, expSweep(cutFrom, cutTo, t, glide), 1.8);
        // A root, a slightly sharp fifth and an octave below: at 720 Hz these are 720, about 1083
        // and 360 Hz.
        const double v =
            0.5 * a.saw(hz) + 0.5 * b.saw(hz * 1.5 * 1.003) + 0.4 * c.triangle(hz * 0.5);
        const double env =
            (0.7 + 0.3 * smoothstep(0.0, 0.1, t)) * (1.0 - smoothstep(seconds - 0.25, seconds, t));
        out[i] = static_cast<float>(lp.process(static_cast<float>(v)) * env);
    }
    // The whoosh follows the filter cutoff at 0.7 of its value, so noise and tone darken or
    // brighten together.
    mixInto(out,
            noise(
                seconds, seed, Biquad::Type::BandPass,
                [&](double t) { return expSweep(cutFrom * 0.7, cutTo * 0.7, t, glide); }, 1.5,
                [&](double t) { return 0.6 * (1.0 - smoothstep(seconds - 0.3, seconds, t)); }),
            0.0);
    return out;
}

Buffer slowMotionIn() {
    return timeSweep(720.0, 95.0, 1.1, 6000.0, 500.0, 601);
}
// Swaps the pitch and cutoff endpoints of slowMotionIn, so time speeds up again, in 0.9 s instead
// of 1.1 s.
Buffer slowMotionOut() {
    return timeSweep(95.0, 720.0, 0.9, 500.0, 6000.0, 602);
}

}  // namespace

// Registers each file name with the function that makes it; nothing is rendered here. Entries
// leave the remaining Effect fields at their defaults.
void addKnightEffects(std::vector<Effect>& out) {
    out.push_back({"Standard_fire1.mp3", standardFire1});
    out.push_back({"Standard_fire2.mp3", standardFire2});
    out.push_back({"Standard_fire3.mp3", standardFire3});
    out.push_back({"Fire_blast_on.mp3", fireBlastOn});
    out.push_back({"Fire_blast_off.mp3", fireBlastOff});
    out.push_back({"Fire_blast1.mp3", fireBlast1});
    out.push_back({"Fire_blast2.mp3", fireBlast2});
    out.push_back({"Fire_blast3.mp3", fireBlast3});
    out.push_back({"Cursed_shot (1).mp3", cursedShot1});
    out.push_back({"Cursed_shot (2).mp3", cursedShot2});
    out.push_back({"Cursed_shot (3).mp3", cursedShot3});
    out.push_back({"Mega_blast.mp3", megaBlast});
    out.push_back({"Slow_motion_in.mp3", slowMotionIn});
    out.push_back({"Slow_motion_out.mp3", slowMotionOut});
}

}  // namespace sfxgen
