#include "Impact.h"

#include <cmath>

namespace sfxgen {

Buffer impact(const ImpactShape& s) {
    // The crack: a band of noise a few milliseconds long, with a sharper click on top.
    Buffer out = noise(
        s.seconds, s.seed, Biquad::Type::BandPass, [&](double) { return s.crackHz; }, 0.8,
        [&](double t) { return 1.6 * expDecay(t, s.crackTau); });
    mixInto(out,
            noise(
                0.03, s.seed + 1, Biquad::Type::HighPass, [](double) { return 4000.0; }, 0.7,
                [](double t) { return 0.9 * expDecay(t, 0.0015); }),
            0.0);

    // The body: a falling tone driven into a little distortion, so it has
    // overtones a small speaker can play, mixed with a band of noise around it.
    Osc body;
    const double glide = 0.6 * s.bodyTau;
    Buffer tone = render(s.seconds, [&](double t) {
        const double hz = expSweep(s.bodyFrom, s.bodyTo, t, glide);
        return softClip(1.6 * body.sine(hz), 2.2) * attackDecay(t, 0.001, s.bodyTau);
    });
    mixInto(out, tone, 0.0, 0.9 * (1.0 - 0.5 * s.bodyGrit));
    mixInto(out,
            noise(
                s.seconds, s.seed + 2, Biquad::Type::BandPass,
                [&](double t) { return expSweep(s.bodyFrom * 1.2, s.bodyTo, t, glide); }, 1.3,
                [&](double t) { return 2.2 * s.bodyGrit * attackDecay(t, 0.002, s.bodyTau); }),
            0.0);

    // Debris: dust falling through the mids, and crackle that thins out.
    mixInto(out,
            noise(
                s.seconds, s.seed + 3, Biquad::Type::BandPass,
                [&](double t) { return expSweep(2600.0, 700.0, t, s.debrisTau * 2.0); }, 0.9,
                [&](double t) {
                    return s.debrisGain * smoothstep(0.0, 0.02, t) * expDecay(t, s.debrisTau);
                }),
            0.0);
    mixInto(out,
            crackle(s.seconds, s.seed + 4, s.crackles,
                    [&](double t) {
                        return smoothstep(0.01, 0.05, t) * expDecay(t, 0.8 * s.debrisTau);
                    }),
            0.0, 0.45 * s.debrisGain);

    if (s.subGain > 0.0)
        mixInto(out, thump(s.seconds, s.subHz * 1.6, s.subHz, 0.08, s.bodyTau * 1.3), 0.0,
                s.subGain);
    for (float& v : out) v = static_cast<float>(softClip(v, 1.4));
    return out;
}

}  // namespace sfxgen
