// Float PCM to MP3 through LAME with fixed settings, so the same samples
// always give the same bytes (no ID3 tag, no dates).
#pragma once

#include <string>
#include <vector>

namespace sfxgen {

struct Mp3Settings {
    int channels = 1;  // 1 mono, 2 interleaved stereo
    int kbps = 112;    // constant bit rate
};

// The whole MP3 file, Info frame first; empty (with a message on stderr) when LAME fails.
std::vector<unsigned char> encodeMp3(const std::vector<float>& pcm, const Mp3Settings& settings);
// Highest absolute sample, 0..1, of the file as a decoder plays it back.
double decodedPeak(const std::vector<unsigned char>& mp3);
bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace sfxgen
