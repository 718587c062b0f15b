#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mixcheck {

struct Levels {
    double seconds = 0;
    double peakDbfs = -200;         // of the loudest sample
    std::size_t clippedSamples = 0; // at full scale (either sign)
    double integratedLufs = -200;   // gated, as broadcast meters measure a programme
    double activeLufs = -200;       // ungated, over the part above -60 dBFS: for short effects
    double maxMomentaryLufs = -200; // the loudest 400 ms
    double shortGatedLufs = -200;   // gated as `integratedLufs`, in 100 ms blocks: for effects
};

// Interleaved 16-bit stereo at `rate`: K-weighted loudness after ITU-R BS.1770
// (pre-filter and high-pass, 400 ms blocks overlapping by 75 %, absolute gate
// at -70 LUFS and relative gate 10 LU under the ungated level).
Levels measure(const std::vector<std::int16_t>& frames, int rate);

}  // namespace mixcheck
