// Instruments, mixing, a short stereo reverb and the limiter of the music.
// Every note is rendered on its own, so the only shared state is the reverb,
// which runs around the loop twice to be periodic.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "MusicKit.h"
#include "Synth.h"

namespace sfxgen::music {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDt = 1.0 / kSampleRate;

double hz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

struct Noise {
    // Xorshift state, which must not be 0, because the shifts would then yield 0 forever. The
    // multiplier spreads the small consecutive seeds from render() over the 32 bits.
    std::uint32_t s;
    explicit Noise(std::uint32_t seed) : s(seed * 2654435761u + 0x6D2B79F5u) {
        if (s == 0) s = 1;
    }
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s * (2.0 / 4294967296.0) - 1.0;
    }
};

// Rational tanh look-alike, cheap and smooth for |x| < 3.
double softClip(double x) {
    // The curve reaches exactly 1 at x = 3 (3 * 36 / 108) and is flat there, so the clamp joins on
    // without a corner. Further out the formula would rise past 1.
    x = std::clamp(x, -3.0, 3.0);
    return x * (27.0 + x * x) / (27.0 + 9.0 * x * x);
}

// Band-limited saw from a 0..1 phase.
double saw(double ph, double dt) {
    // `dt` has to be the step by which `ph` advances per sample, since polyBlep smooths the jump
    // at the wrap over a width measured in it.
    return 2.0 * ph - 1.0 - polyBlep(ph, dt);
}

// Phase increments stay far below one cycle per sample, so one subtraction wraps.
double wrap(double ph) {
    return ph >= 1.0 ? ph - 1.0 : ph;
}

// Zero-delay state-variable filter; cutoff may change every block.
struct Svf {
    double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
    // Call this before run(): the coefficients start at 0 and the low-pass would stay silent. The
    // state in ic1 and ic2 is left alone, so the sound carries on through a cutoff change. The
    // clamp keeps the tangent away from its pole at half the sample rate.
    void set(double cutoff, double q) {
        double g = std::tan(kPi * std::clamp(cutoff, 20.0, 0.45 * kSampleRate) / kSampleRate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Returns low-pass; band- and high-pass are left in the members below.
    double bp = 0, hp = 0;
    double run(double v0) {
        double v3 = v0 - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        bp = v1;
        // What remains of the input without the damped band-pass and the low-pass. Snare, hats and
        // crash read this and ignore the return value.
        hp = v0 - k * v1 - v2;
        return v2;
    }
};

// Attack, exponential fall to sustain while held, then a linear release.
struct Adsr {
    // Attack and release are lengths in seconds and s is a level, but d is a time constant: after
    // d seconds 37% of the fall towards s is still to come. r is a divisor and must not be 0.
    double a, d, s, r;
};

// Steps an Adsr one sample at a time; the decay is a running product, not exp().
class Env {
public:
    Env(const Adsr& p, double gate)
        : p_(p),
          gateSamples_(static_cast<std::size_t>(gate * kSampleRate)),
          k_(std::exp(-kDt / p.d)) {}
    double next() {
        double t = i_ * kDt;
        double held;
        if (t < p_.a) {
            held = t / p_.a;
        } else {
            held = p_.s + (1.0 - p_.s) * fall_;
            fall_ *= k_;
        }
        double out = held;
        // The release starts from whatever level was reached, even during the attack: a pad held
        // for half of its 0.35 s attack lets go at about 0.5. It reaches 0 after r seconds, which
        // is why the voices using an Env allocate gate + r.
        if (i_ == gateSamples_) releaseFrom_ = held;
        if (i_ >= gateSamples_)
            out = std::max(0.0, releaseFrom_ * (1.0 - (i_ - gateSamples_) * kDt / p_.r));
        ++i_;
        return out;
    }

private:
    Adsr p_;
    std::size_t gateSamples_;
    double k_;
    double fall_ = 1.0;
    double releaseFrom_ = 0.0;
    std::size_t i_ = 0;
};

// Vibrato that only fades in once a note is held, like a singer's. Updated every
// 32 samples: a 5 Hz wobble needs no finer steps.
class Vibrato {
public:
    Vibrato(double depth, double rate = 5.3) : depth_(depth), rate_(rate) {}
    double next() {
        if (i_ % 32 == 0) {
            double t = i_ * kDt;
            // There is no wobble before 0.18 s and full depth from 0.48 s on, so short notes stay
            // straight. A depth of 0.005 bends the pitch by about 9 cents either way.
            double fade = std::clamp((t - 0.18) / 0.3, 0.0, 1.0);
            value_ = 1.0 + depth_ * fade * std::sin(kTwoPi * rate_ * t);
        }
        ++i_;
        return value_;
    }

private:
    double depth_, rate_, value_ = 1.0;
    std::size_t i_ = 0;
};

struct Voice {
    std::vector<float> left, right;  // right empty = mono
    double send = 0.2;               // reverb send
};

Voice lead(const Note& n, double gate) {
    Adsr env{0.004, 0.22, 0.55, 0.12};
    std::size_t len = static_cast<std::size_t>((gate + env.r) * kSampleRate);
    Voice v{std::vector<float>(len), {}, 0.28};
    Env e(env, gate);
    Vibrato vib(0.005);
    double f = hz(n.pitch), ph = 0;
    // Upper harmonics die first: a pluck that settles into a soft flute-like tone.
    double h2 = 0.55, h3 = 0.35, h5 = 0.15;
    double k2 = std::exp(-kDt / 0.2), k3 = std::exp(-kDt / 0.09), k5 = std::exp(-kDt / 0.04);
    for (std::size_t i = 0; i < len; ++i) {
        ph = wrap(ph + f * vib.next() * kDt);
        // Harmonics by the multiple-angle formulas: one sin and one cos per sample.
        double s1 = std::sin(kTwoPi * ph), c1 = std::cos(kTwoPi * ph);
        double s2 = 2.0 * s1 * c1, c2 = 1.0 - 2.0 * s1 * s1;
        double s3 = s1 * (3.0 - 4.0 * s1 * s1), c3 = c1 * (4.0 * c1 * c1 - 3.0);
        double s5 = s3 * c2 + c3 * s2;
        double x = s1 + (h2 + 0.11) * s2 + 0.036 * c2 + h3 * s3 + h5 * s5;
        // The second harmonic falls to a floor of 0.12, which with the fixed 0.11 leaves 0.23 of
        // it, while the third and fifth fade out completely.
        h2 = 0.12 + (h2 - 0.12) * k2;
        h3 *= k3;
        h5 *= k5;
        v.left[i] = static_cast<float>(0.42 * n.vel * e.next() * x);
    }
    return v;
}

Voice squareLead(const Note& n, double gate) {
    Adsr env{0.005, 0.18, 0.7, 0.08};
    std::size_t len = static_cast<std::size_t>((gate + env.r) * kSampleRate);
    Voice v{std::vector<float>(len), {}, 0.22};
    double f = hz(n.pitch);
    double d1 = std::pow(2.0, 0.06 / 12.0), d2 = 1.0 / d1;
    double p1 = 0, p2 = 0.37;
    Svf lp;
    Env e(env, gate);
    Vibrato vib(0.006);
    for (std::size_t i = 0; i < len; ++i) {
        double t = i * kDt;
        // The cutoff falls from 5400 Hz towards 1600 Hz, so the attack is bright and the held note
        // duller. Updating every 32 samples avoids a tan() and an exp() per sample.
        if (i % 32 == 0) lp.set(1600.0 + 3800.0 * std::exp(-t / 0.1), 0.8);
        double fv = f * vib.next();
        double dt1 = fv * d1 * kDt, dt2 = fv * d2 * kDt;
        p1 = wrap(p1 + dt1);
        p2 = wrap(p2 + dt2);
        // Pulses as the difference of two saws: 50% and 30% duty for a hollow-but-bright mix.
        double a = saw(p1, dt1) - saw(wrap(p1 + 0.5), dt1);
        // Subtracting the saws cancels their ramps and leaves two levels, here -0.6 for 70% of the
        // cycle and 1.4 for 30%. That averages 0, so the narrow pulse adds no constant offset.
        double b = saw(p2, dt2) - saw(wrap(p2 + 0.3), dt2);
        double x = lp.run(0.5 * a + 0.4 * b);
        v.left[i] = static_cast<float>(0.57 * n.vel * e.next() * x);
    }
    return v;
}

Voice sawLead(const Note& n, double gate) {
    Adsr env{0.012, 0.3, 0.75, 0.12};
    std::size_t len = static_cast<std::size_t>((gate + env.r) * kSampleRate);
    Voice v{std::vector<float>(len), {}, 0.3};
    double f = hz(n.pitch);
    double d1 = std::pow(2.0, 0.09 / 12.0), d2 = 1.0 / d1;
    double p1 = 0, p2 = 0.5, ps = 0;
    Svf lp;
    Env e(env, gate);
    Vibrato vib(0.008, 5.8);
    for (std::size_t i = 0; i < len; ++i) {
        double t = i * kDt;
        if (i % 32 == 0) lp.set(1500.0 + 2800.0 * std::exp(-t / 0.18), 1.1);
        double fv = f * vib.next();
        double dt1 = fv * d1 * kDt, dt2 = fv * d2 * kDt;
        p1 = wrap(p1 + dt1);
        p2 = wrap(p2 + dt2);
        // Half the phase step gives a sine one octave down. It is added after the filter, so the
        // cutoff sweep does not touch it.
        ps = wrap(ps + 0.5 * fv * kDt);
        double x = lp.run(0.5 * saw(p1, dt1) + 0.5 * saw(p2, dt2)) + 0.3 * std::sin(kTwoPi * ps);
        v.left[i] = static_cast<float>(0.6 * n.vel * e.next() * x);
    }
    return v;
}

Voice bell(const Note& n, double gate) {
    // The bell rings for one second past the gate, and the linear fade in the loop brings it to 0
    // just as the buffer ends.
    double ring = gate + 1.0;
    std::size_t len = static_cast<std::size_t>(ring * kSampleRate);
    Voice v{std::vector<float>(len), {}, 0.45};
    double f = hz(n.pitch), pc = 0, pm = 0;
    double bright = 1.0, kb = std::exp(-kDt / 0.12), ring0 = 1.0, kr = std::exp(-kDt / 0.7);
    for (std::size_t i = 0; i < len; ++i) {
        double t = i * kDt;
        pc = wrap(pc + f * kDt);
        // A modulator at twice the carrier frequency produces odd harmonics. The index falls from
        // 1.85 to 0.25, so the strike is bright and the ring close to a pure sine.
        pm = wrap(pm + 2.0 * f * kDt);
        double index = 0.25 + 1.6 * bright;
        double amp = std::min(1.0, t / 0.002) * ring0;
        bright *= kb;
        ring0 *= kr;
        if (t > gate) amp *= std::max(0.0, 1.0 - (t - gate) / 1.0);
        double x = std::sin(kTwoPi * pc + index * std::sin(kTwoPi * pm));
        v.left[i] = static_cast<float>(0.37 * n.vel * amp * x);
    }
    return v;
}

Voice pluck(const Note& n, double gate) {
    Adsr env{0.002, 0.12, 0.2, 0.1};
    std::size_t len = static_cast<std::size_t>((gate + env.r) * kSampleRate);
    Voice v{std::vector<float>(len), {}, 0.32};
    double f = hz(n.pitch), ph = 0, dt = f * kDt;
    Svf lp;
    Env e(env, gate);
    for (std::size_t i = 0; i < len; ++i) {
        double t = i * kDt;
        // Louder notes open the filter further: 440 Hz at velocity 0.5 starts at 660 + 2100 = 2760
        // Hz. The floor of 1.5 * f follows the pitch, so the fundamental of high notes still gets
        // through.
        if (i % 16 == 0) lp.set(f * 1.5 + 4200.0 * n.vel * std::exp(-t / 0.05), 0.9);
        ph = wrap(ph + dt);
        double x = lp.run(saw(ph, dt));
        v.left[i] = static_cast<float>(0.42 * n.vel * e.next() * x);
    }
    return v;
}

Voice pad(const Note& n, double gate, double cutoff) {
    Adsr env{0.35, 1.2, 0.8, 0.5};
    std::size_t len = static_cast<std::size_t>((gate + env.r) * kSampleRate);
    Voice v{std::vector<float>(len), std::vector<float>(len), 0.4};
    double f = hz(n.pitch);
    // Each side gets its own detuned pair: the chords open up across the stereo field.
    const std::array<double, 4> detune{-0.11, 0.05, 0.1, -0.04};
    std::array<double, 4> ph{0.0, 0.31, 0.62, 0.17};
    std::array<Svf, 2> lp;
    lp[0].set(cutoff, 0.7);
    lp[1].set(cutoff, 0.7);
    std::array<double, 4> inc;
    // The detuning is in semitones. Oscillators 0 and 1 feed the left side, 2 and 3 the right;
    // their spreads of 0.16 and 0.14 make the sides beat at different rates.
    for (int k = 0; k < 4; ++k) inc[k] = f * std::pow(2.0, detune[k] / 12.0) * kDt;
    Env en(env, gate);
    for (std::size_t i = 0; i < len; ++i) {
        double s[4];
        for (int k = 0; k < 4; ++k) {
            ph[k] = wrap(ph[k] + inc[k]);
            s[k] = saw(ph[k], inc[k]);
        }
        double e = 0.072 * n.vel * en.next();
        v.left[i] = static_cast<float>(e * lp[0].run(s[0] + s[1]));
        v.right[i] = static_cast<float>(e * lp[1].run(s[2] + s[3]));
    }
    return v;
}

Voice bassNote(const Note& n, double gate, double grit) {
    Adsr env{0.004, 0.25, 0.75, 0.05};
    std::size_t len = static_cast<std::size_t>((gate + env.r) * kSampleRate);
    Voice v{std::vector<float>(len), {}, 0.0};
    double f = hz(n.pitch), ph = 0, dt = f * kDt;
    Svf lp;
    lp.set(f * 5.0, 0.8);
    Env e(env, gate);
    for (std::size_t i = 0; i < len; ++i) {
        ph = wrap(ph + dt);
        double s1 = std::sin(kTwoPi * ph), c1 = std::cos(kTwoPi * ph);
        // As sin(2a) = 2 sin(a) cos(a), the middle term is 0.3 of the second harmonic; the last is
        // 0.12 of the third.
        double x = s1 + 0.6 * s1 * c1 + 0.12 * s1 * (3.0 - 4.0 * s1 * s1);
        if (grit > 0) x += grit * 0.6 * lp.run(saw(ph, dt));
        // Dividing by softClip(1.4), about 0.91, maps an x of 1 back to 1, so the drive reshapes
        // the wave without raising such a peak.
        x = softClip(1.4 * x) / softClip(1.4);  // warm, rounded edges
        v.left[i] = static_cast<float>(0.3 * n.vel * e.next() * x);
    }
    return v;
}

Voice kick(const Note& n) {
    std::size_t len = static_cast<std::size_t>(0.42 * kSampleRate);
    Voice v{std::vector<float>(len), {}, 0.04};
    double ph = 0, sweep = 1.0, body = 1.0, click = 0.3;
    const double ks = std::exp(-kDt / 0.03), kb = std::exp(-kDt / 0.22),
                 kc = std::exp(-kDt / 0.003);
    for (std::size_t i = 0; i < len; ++i) {
        double t = i * kDt;
        // The pitch drops from 163 Hz towards 48 Hz and is near 90 Hz after 0.03 s. Because f
        // changes, the phase has to be accumulated; sin(2 pi f t) would give other pitches.
        double f = 48.0 + 115.0 * sweep;
        ph = wrap(ph + f * kDt);
        // The last factor reaches 0 at 0.42 s, where the buffer ends, so the drum is not cut off
        // with a click.
        double amp = std::min(1.0, t / 0.001) * body * std::min(1.0, (0.42 - t) / 0.05);
        sweep *= ks;
        body *= kb;
        click *= kc;
        v.left[i] = static_cast<float>(
            0.52 * n.vel * (amp * std::sin(kTwoPi * ph) + click * std::sin(kTwoPi * 1800 * t)));
    }
    return v;
}

Voice snare(const Note& n, std::uint32_t seed) {
    std::size_t len = static_cast<std::size_t>(0.3 * kSampleRate);
    Voice v{std::vector<float>(len), {}, 0.25};
    Noise rng(seed);
    Svf hp;
    hp.set(1400.0, 0.7);
    double eb = 1.0, en = 1.0;
    const double kb = std::exp(-kDt / 0.045), kn = std::exp(-kDt / 0.09);
    for (std::size_t i = 0; i < len; ++i) {
        double t = i * kDt;
        hp.run(rng.next());
        double body = (std::sin(kTwoPi * 185.0 * t) + 0.5 * std::sin(kTwoPi * 330.0 * t)) * eb;
        double tail = std::min(1.0, (0.3 - t) / 0.05);
        // The two tones decay with 45 ms and the noise with 90 ms, so the hit starts with body and
        // ends as hiss.
        double x = 0.55 * body + 0.8 * hp.hp * en;
        eb *= kb;
        en *= kn;
        v.left[i] = static_cast<float>(0.32 * n.vel * x * tail);
    }
    return v;
}

Voice clap(const Note& n, std::uint32_t seed) {
    std::size_t len = static_cast<std::size_t>(0.3 * kSampleRate);
    Voice v{std::vector<float>(len), {}, 0.35};
    Noise rng(seed);
    Svf bp;
    bp.set(1500.0, 1.2);
    for (std::size_t i = 0; i < len; ++i) {
        double t = i * kDt;
        bp.run(rng.next());
        // Three quick hands, then the room.
        double env = 0;
        // Taking the maximum instead of the sum lets each hand start again at exactly 1; just
        // before the second one the first is down to about 0.16.
        for (double at : {0.0, 0.011, 0.022})
            if (t >= at) env = std::max(env, std::exp(-(t - at) / 0.006));
        if (t >= 0.022) env = std::max(env, 0.6 * std::exp(-(t - 0.022) / 0.07));
        double tail = std::min(1.0, (0.3 - t) / 0.04);
        v.left[i] = static_cast<float>(0.63 * n.vel * bp.bp * env * tail);
    }
    return v;
}

Voice hat(const Note& n, std::uint32_t seed, bool open) {
    double dur = open ? 0.4 : 0.09, tau = open ? 0.14 : 0.022;
    std::size_t len = static_cast<std::size_t>(dur * kSampleRate);
    Voice v{std::vector<float>(len), {}, 0.1};
    Noise rng(seed);
    Svf hp;
    hp.set(7500.0, 0.8);
    double e = 1.0;
    const double k = std::exp(-kDt / tau);
    for (std::size_t i = 0; i < len; ++i) {
        double t = i * kDt;
        hp.run(rng.next());
        double tail = std::min(1.0, (dur - t) / 0.02);
        v.left[i] = static_cast<float>(0.25 * n.vel * hp.hp * e * tail);
        e *= k;
    }
    return v;
}

Voice crash(const Note& n, std::uint32_t seed) {
    double dur = 1.4;
    std::size_t len = static_cast<std::size_t>(dur * kSampleRate);
    Voice v{std::vector<float>(len), std::vector<float>(len), 0.2};
    // Separate noise streams and slightly different cutoffs keep the two sides unlike each other,
    // which makes the crash wide.
    Noise rl(seed), rr(seed + 77);
    Svf hl, hr;
    hl.set(5000.0, 0.7);
    hr.set(5200.0, 0.7);
    for (std::size_t i = 0; i < len; ++i) {
        double t = i * kDt;
        hl.run(rl.next());
        hr.run(rr.next());
        double e = 0.21 * n.vel * std::min(1.0, t / 0.002) * std::exp(-t / 0.45) *
                   std::min(1.0, (dur - t) / 0.2);
        v.left[i] = static_cast<float>(e * hl.hp);
        v.right[i] = static_cast<float>(e * hr.hp);
    }
    return v;
}

Voice tom(const Note& n) {
    std::size_t len = static_cast<std::size_t>(0.45 * kSampleRate);
    Voice v{std::vector<float>(len), {}, 0.2};
    double base = hz(n.pitch), ph = 0;
    for (std::size_t i = 0; i < len; ++i) {
        double t = i * kDt;
        // The pitch starts at 1.6 times the note and settles onto it: note 57 is 220 Hz and begins
        // at 352 Hz.
        ph = wrap(ph + base * (1.0 + 0.6 * std::exp(-t / 0.03)) * kDt);
        double amp =
            std::min(1.0, t / 0.001) * std::exp(-t / 0.16) * std::min(1.0, (0.45 - t) / 0.05);
        v.left[i] = static_cast<float>(0.42 * n.vel * amp * std::sin(kTwoPi * ph));
    }
    return v;
}

// The drums ignore `gate` and use lengths of their own. `seed` goes only to the voices built on
// noise.
Voice voiceFor(const Note& n, double gate, const Song& song, std::uint32_t seed) {
    switch (n.inst) {
        case Inst::Lead: return lead(n, gate);
        case Inst::SquareLead: return squareLead(n, gate);
        case Inst::SawLead: return sawLead(n, gate);
        case Inst::Bell: return bell(n, gate);
        case Inst::Pluck: return pluck(n, gate);
        case Inst::Pad: return pad(n, gate, song.padCutoff);
        case Inst::Bass: return bassNote(n, gate, song.bassGrit);
        case Inst::Kick: return kick(n);
        case Inst::Snare: return snare(n, seed);
        case Inst::Clap: return clap(n, seed);
        case Inst::Hat: return hat(n, seed, false);
        case Inst::OpenHat: return hat(n, seed, true);
        case Inst::Crash: return crash(n, seed);
        case Inst::Tom: return tom(n);
    }
    return {};
}

// Freeverb-style room: parallel damped combs into series allpasses, a few
// samples apart per side so the tail is wide. Short on purpose: music for a phone.
class Reverb {
public:
    Reverb() {
        // Unequal delays keep the echoes from falling on the same samples. Each line on the right
        // is 23 samples longer than its partner on the left.
        const int combs[4] = {1116, 1188, 1277, 1356};
        const int aps[2] = {556, 441};
        for (int s = 0; s < 2; ++s) {
            for (int k = 0; k < 4; ++k) comb_[s][k].buf.assign(combs[k] + 23 * s, 0.0f);
            for (int k = 0; k < 2; ++k) ap_[s][k].buf.assign(aps[k] + 23 * s, 0.0f);
        }
    }
    void process(float inL, float inR, float& outL, float& outR) {
        float in[2] = {inL, inR};
        float out[2];
        for (int s = 0; s < 2; ++s) {
            float acc = 0;
            for (auto& c : comb_[s]) {
                float y = c.buf[c.pos];
                // A one-pole low-pass in the feedback path. Its weights add up to 1, so low tones
                // pass unchanged and high ones lose more on every round. The factor 0.8 below
                // keeps the loop gain under 1, which makes the tail die away.
                c.store = y * 0.72f + c.store * 0.28f;
                c.buf[c.pos] = in[s] + c.store * 0.8f;
                if (++c.pos == c.buf.size()) c.pos = 0;
                acc += y;
            }
            for (auto& a : ap_[s]) {
                float b = a.buf[a.pos];
                // Store this before acc is replaced: the buffer needs the incoming value, and acc
                // then becomes the input of the next allpass.
                a.buf[a.pos] = acc + b * 0.5f;
                if (++a.pos == a.buf.size()) a.pos = 0;
                acc = b - acc;
            }
            out[s] = acc;
        }
        // This is the wet signal alone, since the combs output only delayed samples; render() adds
        // it to the dry mix.
        outL = out[0];
        outR = out[1];
    }

private:
    struct Line {
        std::vector<float> buf;
        std::size_t pos = 0;
        float store = 0;
    };
    Line comb_[2][4];
    Line ap_[2][2];
};

}  // namespace

// Mixes the voices into a dry and a send buffer, folds the overhang back, adds the reverb, then
// limits and scales. The fold has to precede the reverb so that the room hears the folded tails
// too. Rounding to whole sixteenths can shift the tempo a little: at 44100 Hz, 110 BPM would give
// 4 * 6014 = 24056 samples per beat instead of 24054.5.
std::vector<float> render(const Song& song) {
    // A whole, even number of samples per beat makes every bar (and the loop) exact.
    const std::size_t perBeat =
        static_cast<std::size_t>(std::lround(60.0 * kSampleRate / song.bpm() / 4.0)) * 4;
    const std::size_t perBar = perBeat * kBeatsPerBar;
    const std::size_t loop = perBar * song.bars();
    // Capped at the length of the song, so that folding the tail stays inside the loop even for a
    // single bar.
    const std::size_t tail =
        std::min<std::size_t>(2, song.bars()) * perBar;  // catches the ringing tails
    const std::size_t total = loop + tail;
    std::vector<float> dl(total), dr(total), sl(total), sr(total);

    std::uint32_t seed = 1;
    for (const Note& n : song.notes()) {
        std::size_t start = static_cast<std::size_t>(std::llround(n.beat * perBeat));
        if (start >= total) continue;
        double gate = n.len * perBeat / kSampleRate;
        // A new seed per note keeps repeated snares and hats from being identical, and counting
        // from 1 makes each render of a song come out the same.
        Voice v = voiceFor(n, gate, song, seed++);
        // Equal-power panning: the squares of the two gains add up to 2. A pan of 0 gives 1 on
        // both sides, a pan of 1 gives 0 left and 1.41 right.
        double angle = (std::clamp(n.pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
        float gl = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
        float gr = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
        float send = static_cast<float>(v.send * song.reverbSend);
        std::size_t count = std::min(v.left.size(), total - start);
        for (std::size_t i = 0; i < count; ++i) {
            float l = v.left[i] * gl;
            float r = (v.right.empty() ? v.left[i] : v.right[i]) * gr;
            dl[start + i] += l;
            dr[start + i] += r;
            sl[start + i] += l * send;
            sr[start + i] += r * send;
        }
    }

    // Fold whatever rang past the end onto the start: the loop joins without a gap.
    for (std::size_t i = 0; i < tail; ++i) {
        dl[i] += dl[loop + i];
        dr[i] += dr[loop + i];
        sl[i] += sl[loop + i];
        sr[i] += sr[loop + i];
    }

    // Two laps of the reverb: the second starts with the first lap's tail, so the
    // echo of the last bar sounds over the first one exactly as it will in the game.
    Reverb verb;
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = 0; i < loop; ++i) {
            float wl, wr;
            verb.process(sl[i], sr[i], wl, wr);
            // The first lap only fills the delay lines. Adding its output as well would count the
            // room twice.
            if (lap == 1) {
                dl[i] += 0.35f * wl;
                dr[i] += 0.35f * wr;
            }
        }
    }

    // Gentle limiter: peaks above the threshold are pulled down by a gain that
    // ramps in over a few milliseconds and recovers slowly. Windows wrap around
    // the loop, so the gain at the join matches on both sides.
    const std::size_t n = loop;
    float peak = 1e-9f;
    for (std::size_t i = 0; i < n; ++i) peak = std::max({peak, std::fabs(dl[i]), std::fabs(dr[i])});
    const double threshold = 0.5 * peak;  // at most 6 dB of reduction on the loudest hits
    std::vector<float> want(n);
    for (std::size_t i = 0; i < n; ++i) {
        double x = std::max(std::fabs(dl[i]), std::fabs(dr[i]));
        // The loudest sample gets 0.5, and one at 0.8 of the peak gets 0.5 / 0.8 = 0.625. Both
        // sides share one gain, so the stereo image does not move.
        want[i] = static_cast<float>(x > threshold ? threshold / x : 1.0);
    }
    // Sliding minimum over +-w, then a moving average over +-w/2: never above `want`, yet smooth.
    const std::ptrdiff_t w = 128, h = w / 2;
    const std::ptrdiff_t len = static_cast<std::ptrdiff_t>(n);
    // Entry k holds loop sample k - 2w. The window of 2w + 1 entries ending at k is therefore
    // centred on sample k - 3w, and the last centre, len - 1, needs exactly len + 3w entries.
    std::vector<float> ext(
        static_cast<std::size_t>(len + 3 * w));  // want[], wrapped by 2w before and w after
    for (std::ptrdiff_t k = 0; k < len + 3 * w; ++k)
        ext[static_cast<std::size_t>(k)] =
            want[static_cast<std::size_t>(((k - 2 * w) % len + len) % len)];
    std::vector<float> held(n);
    std::vector<std::size_t> dq(ext.size());  // monotone queue of indices into ext
    // The live entries are dq[qh] up to dq[qt - 1], with rising indices and values, so the front
    // is the window's minimum. Older entries that are not smaller than the new one can no longer
    // be the minimum and leave at the back; the front leaves once it is more than 2w behind. Each
    // index is pushed once, so the queue never outgrows its buffer.
    std::size_t qh = 0, qt = 0;
    for (std::size_t k = 0; k < ext.size(); ++k) {
        while (qt > qh && ext[dq[qt - 1]] >= ext[k]) --qt;
        dq[qt++] = k;
        while (dq[qh] + 2 * w < k) ++qh;
        std::ptrdiff_t centre = static_cast<std::ptrdiff_t>(k) - 3 * w;
        if (centre >= 0 && centre < len) held[static_cast<std::size_t>(centre)] = ext[dq[qh]];
    }
    std::vector<double> gain(n);
    double sum = 0;
    for (std::ptrdiff_t k = -h; k <= h; ++k)
        sum += held[static_cast<std::size_t>(((k % len) + len) % len)];
    for (std::ptrdiff_t i = 0; i < len; ++i) {
        // A running mean of 2h + 1 = 129 values: each step adds the one entering the window and
        // drops the one leaving. As h is smaller than w, each averaged minimum was taken over a
        // window containing sample i, so the mean cannot exceed want[i].
        gain[static_cast<std::size_t>(i)] = sum / (2 * h + 1);
        sum += held[static_cast<std::size_t>((i + h + 1) % len)];
        sum -= held[static_cast<std::size_t>(((i - h) % len + len) % len)];
    }
    // Slow release, run round the loop twice so it is periodic.
    const double rel = 1.0 - std::exp(-1.0 / (0.12 * kSampleRate));
    double g = 1.0;
    for (int lap = 0; lap < 2; ++lap)
        for (std::size_t i = 0; i < n; ++i) {
            // Drops are followed at once, as they are already ramped. Rises close in with a time
            // constant of 0.12 s: from 0.5 the gain is back at about 0.82 after that time.
            g = std::min(gain[i], g + (1.0 - g) * rel);
            // The first lap only finds the level at which the loop ends. Writing then would feed
            // the second lap released values instead of the smoothed ones.
            if (lap == 1) gain[i] = g;
        }
    double outPeak = 1e-9;
    for (std::size_t i = 0; i < n; ++i)
        outPeak = std::max({outPeak, std::fabs(dl[i] * gain[i]), std::fabs(dr[i] * gain[i])});
    // The loudest sample ends up at about 0.355 of full scale whatever the mix level was, so
    // scaling all voices alike changes nothing.
    const double target =
        std::pow(10.0, -9.0 / 20.0) / outPeak;  // sit at -9 dBFS under the effects
    // Left and right samples alternate. Only the loop itself is written, as the tail has already
    // been folded into its start.
    std::vector<float> out(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = static_cast<float>(target * gain[i] * dl[i]);
        out[2 * i + 1] = static_cast<float>(target * gain[i] * dr[i]);
    }
    return out;
}

}  // namespace sfxgen::music
