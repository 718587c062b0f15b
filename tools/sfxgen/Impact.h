// Booms and thuds built to survive a phone speaker: a bright crack carries
// the hit, a body at a few hundred hertz gives it weight, a noisy tail of
// debris lets it settle; the sub-bass is only a seasoning a big speaker adds.
#pragma once

#include <cstdint>

#include "Synth.h"

namespace sfxgen {

struct ImpactShape {
    double seconds;
    double crackHz;           // centre of the first snap, 1-5 kHz
    double crackTau;          // its decay, s
    double bodyFrom, bodyTo;  // the punch glides down between these, 200-600 Hz
    double bodyTau;           // s
    double bodyGrit;          // 0..1 share of noise in the body (wood and dust, not a drum)
    double subHz, subGain;    // a low sine under it all
    double debrisGain;        // the noisy tail
    double debrisTau;         // s
    double crackles;          // clicks per second in the tail
    std::uint64_t seed;
};

Buffer impact(const ImpactShape& s);

}  // namespace sfxgen
