// A small synth toolkit for sfxgen: everything the effects are built from.
// All state is explicit (phase accumulators, seeded noise) so two runs of the
// generator produce the same samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace sfxgen {

// polyBLEP residual: smooths the step of a saw or square over one sample
// (t is the phase 0..1, dt the phase step per sample).
double polyBlep(double t, double dt);

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

inline std::size_t samplesFor(double seconds) {
    return static_cast<std::size_t>(seconds * kRate + 0.5);
}
inline double secondsOf(std::size_t index) {
    return static_cast<double>(index) / kRate;
}
double dbToGain(double db);
double midiHz(double note);  // 69 = A4 = 440 Hz

// xorshift64*: cheap, seeded, identical everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next();
    double uniform();  // [0, 1)
    double bipolar() { return uniform() * 2.0 - 1.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t state_;
};

// Phase accumulator oscillator; each call advances by one sample at `hz`.
// Saw and square use polyBLEP so bright sweeps do not alias into hiss.
class Osc {
public:
    explicit Osc(double phase = 0.0) : phase_(phase) {}
    double sine(double hz);
    double triangle(double hz);
    double saw(double hz);
    double square(double hz, double duty = 0.5);
    double phase() const { return phase_; }

private:
    double step(double hz);  // returns phase before advancing
    double phase_;
};

// Envelopes, all in seconds. They return 0..1.
double adsr(double t, double attack, double decay, double sustain, double release, double gate);
double expDecay(double t, double tau);
double attackDecay(double t, double attack, double tau);  // linear rise then exponential fall
double expSweep(double from, double to, double t, double duration);  // clamps after `duration`
double linSweep(double from, double to, double t, double duration);
double smoothstep(double edge0, double edge1, double x);

class OnePole {
public:
    void lowpass(double hz);
    void highpass(double hz);
    float process(float x);

private:
    double a_ = 1.0, z_ = 0.0;
    bool high_ = false;
};

// RBJ cookbook biquad; the band-pass keeps 0 dB at its centre.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass, Peak };
    void set(Type type, double hz, double q, double gainDb = 0.0);
    float process(float x);
    void reset() { x1_ = x2_ = y1_ = y2_ = 0.0; }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double softClip(double x,
                double drive);  // tanh, gain-compensated so small signals keep their level

// Renders `seconds` of sound from f(t) with t in seconds.
Buffer render(double seconds, const std::function<double(double)>& f);
void mixInto(Buffer& dst, const Buffer& src, double atSeconds, double gain = 1.0);
void scale(Buffer& buf, double gain);
void normalisePeak(Buffer& buf, double dbfs);
void fadeIn(Buffer& buf, double seconds);
void fadeOut(Buffer& buf, double seconds);
double peakOf(const Buffer& buf);

// A struck bell / chime: inharmonic partials decaying at their own rates.
Buffer chime(double hz, double seconds, double brightness = 1.0, double detuneCents = 0.0);

// Formant voice: a glottal pulse train plus breath noise through parallel
// formant band-passes. pitch(t) in Hz, formants(t) fills F1..F3 in Hz,
// amp(t) and breath(t) in 0..1 shape the voiced and noisy parts.
struct Formants {
    double f1, f2, f3;
};
Buffer voice(double seconds, std::uint64_t seed, const std::function<double(double)>& pitch,
             const std::function<Formants(double)>& formants,
             const std::function<double(double)>& amp, const std::function<double(double)>& breath);

// Building blocks shared by many effects.
using Curve = std::function<double(double)>;  // a value over time t in seconds

// A kick-like sine thump: pitch glides from `from` to `to` over `glide`, amplitude decays with
// `tau`.
Buffer thump(double seconds, double from, double to, double glide, double tau);
// White noise through a filter whose cutoff/centre follows hz(t), shaped by env(t).
Buffer noise(double seconds, std::uint64_t seed, Biquad::Type type, const Curve& hz, double q,
             const Curve& env);
// Sparse crackle: `perSecond` random clicks on average, weighted by density(t).
Buffer crackle(double seconds, std::uint64_t seed, double perSecond, const Curve& density);

}  // namespace sfxgen
