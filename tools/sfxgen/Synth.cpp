/*
 * Generates sound sample by sample and mixes it. Oscillators, filters and the random source carry
 * state from one sample to the next, while envelopes and sweeps are pure functions of time. The
 * builders at the end combine the two, walking a buffer in time order, and mixInto layers the
 * results. Since state advances with each call, an extra or missing call changes the samples that
 * follow. Sums are not limited here, so callers must manage the level.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

double polyBlep(double t, double dt) {
    // A standing oscillator has no step to smooth, and dt divides below.
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        // Equals -(1 - t)^2, running from -1 at the jump to 0 one sample later; the branch before
        // the wrap mirrors it from 0 up to 1. A saw at phase 0 becomes -1 - (-1) = 0, the middle
        // of its jump.
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

std::uint64_t Rng::next() {
    // The shifts never turn a non-zero state into zero, and the constructor replaces a zero seed,
    // so the sequence cannot get stuck at 0.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

double Rng::uniform() {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53, so the
    // largest result stays just below 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Osc::step(double hz) {
    const double p = phase_;
    // Accumulating phase instead of computing hz * t keeps the wave continuous while hz changes.
    // At 441 Hz the step is 0.01, and 0.995 wraps to 0.005; floor also wraps a negative hz
    // correctly.
    phase_ += hz / kRate;
    phase_ -= std::floor(phase_);
    return p;
}

double Osc::sine(double hz) {
    return std::sin(kTwoPi * step(hz));
}

double Osc::triangle(double hz) {
    const double p = step(hz);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double Osc::saw(double hz) {
    const double dt = std::fabs(hz) / kRate;
    const double p = step(hz);
    return 2.0 * p - 1.0 - polyBlep(p, dt);
}

double Osc::square(double hz, double duty) {
    const double dt = std::fabs(hz) / kRate;
    const double p = step(hz);
    double v = p < duty ? 1.0 : -1.0;
    v += polyBlep(p, dt);
    // Phase measured from the falling edge, wrapped into 0..1 so that edge gets its own
    // correction. With duty 0.25 and p = 0.1, q is -0.15 and becomes 0.85.
    double q = p - duty;
    q -= std::floor(q);
    v -= polyBlep(q, dt);
    return v;
}

double adsr(double t, double attack, double decay, double sustain, double release, double gate) {
    auto held = [&](double u) {
        if (u < 0.0) return 0.0;
        // A zero attack or decay makes its test fail, so neither is ever used as a divisor.
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < gate) return held(t);
    const double r = t - gate;
    if (r >= release) return 0.0;
    // Release starts from the level reached at the gate, not from sustain, so a short note does
    // not jump. With attack 0.1 and gate 0.05 it falls from 0.5.
    return held(gate) * (1.0 - r / release);
}

double expDecay(double t, double tau) {
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}

double attackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

double expSweep(double from, double to, double t, double duration) {
    const double u = std::clamp(t / duration, 0.0, 1.0);
    // Equal times give equal ratios, so pitch glides evenly: 200 to 800 Hz passes 400 halfway,
    // where linSweep gives 500. Both ends must be non-zero with the same sign, and duration above
    // zero.
    return from * std::pow(to / from, u);
}

double linSweep(double from, double to, double t, double duration) {
    const double u = std::clamp(t / duration, 0.0, 1.0);
    return from + (to - from) * u;
}

double smoothstep(double edge0, double edge1, double x) {
    const double u = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return u * u * (3.0 - 2.0 * u);
}

void OnePole::lowpass(double hz) {
    high_ = false;
    // Only the coefficient changes; z_ carries over, so retuning does not restart the filter. At
    // 2500 Hz a_ is about 0.30.
    a_ = 1.0 - std::exp(-kTwoPi * hz / kRate);
}

void OnePole::highpass(double hz) {
    high_ = true;
    a_ = 1.0 - std::exp(-kTwoPi * hz / kRate);
}

float OnePole::process(float x) {
    z_ += a_ * (x - z_);
    // The high-pass is what remains of the input once the smoothed part is taken away.
    return static_cast<float>(high_ ? x - z_ : z_);
}

void Biquad::set(Type type, double hz, double q, double gainDb) {
    // The upper limit, 21609 Hz, stays below half the sample rate, where alpha would reach zero
    // and the filter would stop decaying. The delay history is left alone, so the filter can be
    // retuned while it runs.
    hz = std::clamp(hz, 10.0, kRate * 0.49);
    const double w = kTwoPi * hz / kRate;
    const double cw = std::cos(w), sw = std::sin(w);
    const double alpha = sw / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
        case Type::LowPass:
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = (1 - cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case Type::HighPass:
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = (1 + cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case Type::BandPass:
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case Type::Peak: {
            // Dividing by 40 makes a the square root of the wanted gain, since the centre gain is
            // a * a: +6 dB gives a = 1.41 and about 2.0 at the centre.
            const double a = std::pow(10.0, gainDb / 40.0);
            b0 = 1 + alpha * a;
            b1 = -2 * cw;
            b2 = 1 - alpha * a;
            a0 = 1 + alpha / a;
            a1 = -2 * cw;
            a2 = 1 - alpha / a;
            break;
        }
    }
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

double softClip(double x, double drive) {
    // Maps 1 to 1 for any non-zero drive. At drive 1.4 small inputs are raised about 1.58 times
    // and large ones level off near 1.13, so the result can pass 1.
    return std::tanh(x * drive) / std::tanh(drive);
}

Buffer render(double seconds, const std::function<double(double)>& f) {
    Buffer out(samplesFor(seconds));
    // f is called once per sample in rising time order, which callbacks that hold an Osc depend
    // on.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(f(secondsOf(i)));
    return out;
}

void mixInto(Buffer& dst, const Buffer& src, double atSeconds, double gain) {
    const std::size_t at = samplesFor(atSeconds);
    // The destination grows with silence when the source runs past its end, so a layer is never
    // cut short.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(src[i] * gain);
}

void scale(Buffer& buf, double gain) {
    for (float& s : buf) s = static_cast<float>(s * gain);
}

double peakOf(const Buffer& buf) {
    double p = 0.0;
    for (float s : buf) p = std::max(p, static_cast<double>(std::fabs(s)));
    return p;
}

void normalisePeak(Buffer& buf, double dbfs) {
    const double p = peakOf(buf);
    // A silent buffer stays as it is, because its peak would be the divisor.
    if (p > 0.0) scale(buf, dbToGain(dbfs) / p);
}

void fadeIn(Buffer& buf, double seconds) {
    const std::size_t n = std::min(buf.size(), samplesFor(seconds));
    for (std::size_t i = 0; i < n; ++i) buf[i] = static_cast<float>(buf[i] * (double(i) / n));
}

void fadeOut(Buffer& buf, double seconds) {
    const std::size_t n = std::min(buf.size(), samplesFor(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        // Counts back from the end, so the last sample is 0. The gain is squared: halfway through
        // the fade it is 0.25. A buffer shorter than the fade is faded over its whole length.
        const double g = double(i) / n;
        buf[buf.size() - 1 - i] = static_cast<float>(buf[buf.size() - 1 - i] * g * g);
    }
}

Buffer chime(double hz, double seconds, double brightness, double detuneCents) {
    // Tubular-bell-ish ratios; upper partials die first so the ring settles on the note.
    static constexpr double kRatio[] = {1.0, 2.0, 2.76, 4.07, 5.40};
    static constexpr double kAmp[] = {1.0, 0.45, 0.35, 0.2, 0.12};
    Osc osc[5], shimmer;
    const double detune = std::pow(2.0, detuneCents / 1200.0);
    const double tau = seconds * 0.3;
    return render(seconds, [&](double t) {
        double v = 0.0;
        for (int k = 0; k < 5; ++k) {
            const double amp = kAmp[k] * (k == 0 ? 1.0 : brightness);
            // Higher partials get a shorter time constant: the one at ratio 2.0 decays 2^0.8 =
            // 1.74 times as fast as the fundamental.
            v += amp * osc[k].sine(hz * kRatio[k]) * expDecay(t, tau / std::pow(kRatio[k], 0.8));
        }
        // A copy detuned by a few cents beats slowly against the fundamental; 5 cents at 440 Hz
        // gives about 1.3 beats per second.
        v += 0.35 * shimmer.sine(hz * detune) * expDecay(t, tau);
        const double attack = std::min(1.0, t / 0.0015);
        // At 85% of the length the fundamental is still near 6%, so the last stretch is faded to
        // avoid a click at the end.
        const double tail = 1.0 - smoothstep(seconds * 0.85, seconds, t);
        return v * attack * tail;
    });
}

Buffer voice(double seconds, std::uint64_t seed, const std::function<double(double)>& pitch,
             const std::function<Formants(double)>& formants,
             const std::function<double(double)>& amp,
             const std::function<double(double)>& breath) {
    Rng rng(seed);
    Osc glottis;
    OnePole tilt;
    tilt.lowpass(2500.0);
    // Voice and breath need separate filters because each keeps its own history; the breath set
    // uses half the Q for wider bands.
    Biquad bank[3], noiseBank[3];
    static constexpr double kGain[3] = {1.0, 0.55, 0.3};
    static constexpr double kQ[3] = {5.0, 9.0, 12.0};
    Buffer out(samplesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        // Formants are refreshed every 32 samples, about 0.7 ms, to save work; i = 0 qualifies, so
        // the filters are tuned before their first sample.
        if (i % 32 == 0) {
            const Formants f = formants(t);
            const double hz[3] = {f.f1, f.f2, f.f3};
            for (int k = 0; k < 3; ++k) {
                bank[k].set(Biquad::Type::BandPass, hz[k], kQ[k]);
                noiseBank[k].set(Biquad::Type::BandPass, hz[k], kQ[k] * 0.5);
            }
        }
        const double src = tilt.process(static_cast<float>(glottis.saw(pitch(t)))) * amp(t);
        const double noise = rng.bipolar() * breath(t);
        double v = 0.0;
        for (int k = 0; k < 3; ++k) {
            v += kGain[k] * bank[k].process(static_cast<float>(src));
            v += kGain[k] * noiseBank[k].process(static_cast<float>(noise));
        }
        out[i] = static_cast<float>(v);
    }
    return out;
}

}  // namespace sfxgen

namespace sfxgen {

Buffer thump(double seconds, double from, double to, double glide, double tau) {
    Osc osc;
    return render(seconds, [&](double t) {
        return osc.sine(expSweep(from, to, t, glide)) * attackDecay(t, 0.001, tau);
    });
}

Buffer noise(double seconds, std::uint64_t seed, Biquad::Type type, const Curve& hz, double q,
             const Curve& env) {
    Rng rng(seed);
    Biquad filter;
    Buffer out(samplesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        if (i % 16 == 0) filter.set(type, hz(t), q);
        // The envelope is applied after the filter, so filter ringing is shaped by it too. env
        // runs on every sample, hz only on each sixteenth.
        out[i] = static_cast<float>(filter.process(static_cast<float>(rng.bipolar())) * env(t));
    }
    return out;
}

Buffer crackle(double seconds, std::uint64_t seed, double perSecond, const Curve& density) {
    Rng rng(seed);
    Biquad bright;
    bright.set(Biquad::Type::HighPass, 1500.0, 0.7);
    Buffer out(samplesFor(seconds));
    double level = 0.0, sign = 1.0, tau = 1.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        // The chance of a click in this one sample: 441 per second at density 1 gives 0.01. The
        // order of the random draws is part of the result for a given seed.
        if (rng.uniform() < perSecond * density(t) / kRate) {
            // A new click replaces whatever is left of the previous one; they do not add up.
            level = rng.range(0.3, 1.0);
            sign = rng.uniform() < 0.5 ? -1.0 : 1.0;
            tau = rng.range(0.0004, 0.002) * kRate;
        }
        // The noise factor stays between 0.2 and 1, so it roughens the click without flipping its
        // sign.
        const double v = level * sign * (0.6 + 0.4 * rng.bipolar());
        level *= std::exp(-1.0 / tau);
        out[i] = bright.process(static_cast<float>(v));
    }
    return out;
}

}  // namespace sfxgen
