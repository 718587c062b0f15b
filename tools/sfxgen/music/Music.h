#pragma once
#include <vector>
namespace sfxgen::music {
struct Track {
    const char* file;
    std::vector<float> stereo;
};                            // interleaved L,R at 44100 Hz, -1..1
std::vector<Track> tracks();  // the three tracks below, in this order
}  // namespace sfxgen::music
