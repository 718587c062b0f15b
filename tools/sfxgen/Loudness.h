// Level figures for sfxgen's effects: a K-weighted loudness (the ITU BS.1770
// filters, gated over short blocks so a 40 ms blip is measured like a 2 s boom),
// peaks, and how much of a sound a small phone speaker can actually play.
#pragma once

#include <vector>

namespace sfxgen {

struct Levels {
    double seconds = 0.0;
    double peakDb = -200.0;       // highest absolute sample, dBFS
    double activeRmsDb = -200.0;  // RMS over the 10 ms slices within 40 dB of the loudest one
    double loudness = -200.0;     // K-weighted, 100 ms blocks, gated like BS.1770 ("LUFS")
    double lowShare = 0.0;        // share of the energy below 150 Hz, 0..1
    double above300Db = -200.0;   // energy left after a 300 Hz high-pass, dB re the whole
};

// Mono samples at 44.1 kHz.
Levels measureLevels(const std::vector<float>& mono);
double loudnessOf(const std::vector<float>& mono);

// Pulls peaks above `ceiling` (linear) down with a short look-ahead and a
// smooth recovery, so a loud transient does not decide the level of the whole sound.
void limitPeaks(std::vector<float>& mono, double ceiling);

// The samples a decoder plays back from an MP3 (interleaved when stereo).
std::vector<float> decodeMp3(const std::vector<unsigned char>& mp3, int& channels);
// Stereo to what one phone speaker plays: (L + R) / 2.
std::vector<float> downmix(const std::vector<float>& interleaved, int channels);

}  // namespace sfxgen
