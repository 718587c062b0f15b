// sfxmeasure: level figures of sound files, to check sfxgen's output by numbers.
//   sfxmeasure FILE.mp3|FILE.wav...        one line per file
//   sfxmeasure --env FILE                  its 10 ms RMS envelope, to see where words fall
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Loudness.h"

namespace {

using namespace sfxgen;

// A file that cannot be opened gives an empty vector, which load() then turns into a failure.
std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 16-bit PCM WAV at 44.1 kHz, mono or stereo; empty when it is anything else.
std::vector<float> readWav(const std::vector<unsigned char>& d, int& channels) {
    // WAV numbers are little-endian, so the bytes 44 AC 00 00 (hex) read as 0xAC44, or 44100.
    auto u16 = [&](std::size_t at) { return unsigned(d[at]) | unsigned(d[at + 1]) << 8; };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    std::vector<float> out;
    if (d.size() < 44 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4))
        return out;
    // Zero means no format has been seen yet: a data chunk that comes before "fmt " fails the
    // 16-bit test and is stepped over like an unknown chunk.
    int bits = 0;
    channels = 1;
    for (std::size_t at = 12; at + 8 <= d.size();) {
        const std::size_t size = u32(at + 4), body = at + 8;
        if (!std::memcmp(d.data() + at, "fmt ", 4)) {
            channels = static_cast<int>(u16(body + 2));
            bits = static_cast<int>(u16(body + 14));
            if (u32(body + 4) != 44100) return out;  // the figures assume sfxgen's rate
        } else if (!std::memcmp(d.data() + at, "data", 4) && bits == 16) {
            // The declared size is capped at the bytes really present, so a cut-off file still
            // yields its samples. Stereo stays interleaved here; load() mixes it down.
            for (std::size_t p = body; p + 2 <= std::min(d.size(), body + size); p += 2)
                out.push_back(static_cast<std::int16_t>(u16(p)) / 32768.0f);
            return out;
        }
        // Chunks are padded to an even length: a 5-byte body moves on by 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1);
    }
    return out;
}

// Only a lowercase ".wav" ending selects the WAV reader; any other name goes to the MP3 decoder.
// Success is judged by whether samples came out.
bool load(const std::string& path, std::vector<float>& mono) {
    const std::vector<unsigned char> bytes = readAll(path);
    int channels = 1;
    const bool wav = path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
    const std::vector<float> pcm = wav ? readWav(bytes, channels) : decodeMp3(bytes, channels);
    mono = downmix(pcm, channels);
    return !mono.empty();
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: sfxmeasure [--env] FILE...\n");
        return 2;
    }
    // The flag counts only as the first argument; later on it would be taken for a file name.
    const bool envelope = std::strcmp(argv[1], "--env") == 0;
    int failures = 0;
    if (!envelope)
        std::printf("%-26s %6s %7s %7s %7s %6s %7s\n", "file", "sec", "peak", "rms", "LUFS", "<150",
                    ">300dB");
    for (int i = envelope ? 2 : 1; i < argc; ++i) {
        std::vector<float> mono;
        if (!load(argv[i], mono)) {
            std::fprintf(stderr, "sfxmeasure: cannot read %s\n", argv[i]);
            ++failures;
            continue;
        }
        if (envelope) {
            // 441 samples are 10 ms at 44.1 kHz. The last window may be shorter, so the mean
            // divides by its real length.
            for (std::size_t at = 0; at < mono.size(); at += 441) {
                double e = 0.0;
                const std::size_t end = std::min(mono.size(), at + 441);
                for (std::size_t k = at; k < end; ++k) e += double(mono[k]) * mono[k];
                // The mean square needs 10 * log10, not 20. A steady 0.1 gives 0.01, so -20 dB and
                // a bar of about 40 marks; digital silence gets -120 to avoid log of zero.
                const double db = e > 0.0 ? 10.0 * std::log10(e / double(end - at)) : -120.0;
                // One mark per dB above -60; the clamp keeps quieter windows from turning into a
                // negative length.
                std::printf(
                    "%6.2f %7.1f %s\n", at / 44100.0, db,
                    std::string(static_cast<std::size_t>(std::max(0.0, db + 60.0)), '#').c_str());
            }
            continue;
        }
        const Levels l = measureLevels(mono);
        std::printf("%-26s %6.3f %7.1f %7.1f %7.1f %5.0f%% %7.1f\n", nameOf(argv[i]).c_str(),
                    l.seconds, l.peakDb, l.activeRmsDb, l.loudness, 100.0 * l.lowShare,
                    l.above300Db);
    }
    // An unreadable file does not stop the others, but it makes the exit status 1.
    return failures == 0 ? 0 : 1;
}
