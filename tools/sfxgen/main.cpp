// sfxgen: synthesises every sound effect of the game and encodes it, with
// the music tracks, as MP3 into assets/sounds/.
//   sfxgen --out .                      regenerate everything under ./assets/sounds
//   sfxgen --out /tmp/try --only Explosion_a   just the files whose name starts so
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Effects.h"
#include "Loudness.h"
#include "Mp3.h"
#include "Synth.h"

#if !defined(SFXGEN_NO_MUSIC) && __has_include("music/Music.h")
#include "music/Music.h"
#define SFXGEN_HAS_MUSIC 1
#endif

namespace {

using namespace sfxgen;

// Effects share one measured loudness, so a goblin pop and a chime sit alike in
// the mix; the ceiling leaves headroom for several sounds at once.
constexpr double kEffectLoudness = -16.0;
constexpr double kEffectCeilingDb = -1.0;
constexpr int kEffectKbps = 112;
constexpr int kMusicKbps = 128;

bool wanted(const std::string& file, const std::vector<std::string>& only) {
    if (only.empty()) return true;
    for (const auto& name : only) {
        if (file == name || file.rfind(name, 0) == 0) return true;
    }
    return false;
}

// Effects start on their first sample: the attack is at sample 0 and the
// Info frame lets the decoder drop LAME's padding, so nothing is trimmed.
void finishEffect(Buffer& pcm, bool loops) {
    if (!loops) {
        fadeIn(pcm, 0.0005);
        fadeOut(pcm, 0.004);
    }
}

// The last step before the file: the level is set by loudness, peaks that would
// pass the ceiling are limited, and both are checked on what a decoder plays back
// (the encoder's low-pass and quantisation move peaks by up to ~2 dB).
std::vector<unsigned char> encodeAtLoudness(Buffer& pcm, const Mp3Settings& settings,
                                            double loudness) {
    const double ceiling = dbToGain(kEffectCeilingDb);
    double measured = loudnessOf(pcm);
    if (measured <= -150.0) return encodeMp3(pcm, settings);
    for (int round = 0; round < 4; ++round) {
        scale(pcm, dbToGain(loudness - measured));
        limitPeaks(pcm, 0.92 * ceiling);  // a margin for the encoder's overshoot
        measured = loudnessOf(pcm);
        if (std::fabs(measured - loudness) < 0.05) break;
    }
    std::vector<unsigned char> mp3 = encodeMp3(pcm, settings);
    for (int round = 0; round < 4 && !mp3.empty(); ++round) {
        int channels = 1;
        const Buffer played = decodeMp3(mp3, channels);
        const double error = loudness - loudnessOf(played);
        const double peak = peakOf(played);
        double gain = dbToGain(error);
        if (peak * gain > ceiling) gain = 0.995 * ceiling / peak;
        if (std::fabs(gain - 1.0) < 0.006 && peak <= ceiling) break;
        scale(pcm, gain);
        if (gain > 1.0) limitPeaks(pcm, 0.92 * ceiling);
        mp3 = encodeMp3(pcm, settings);
    }
    // Whatever the rounds left, the file never passes the ceiling.
    for (int round = 0; round < 3 && !mp3.empty(); ++round) {
        const double peak = decodedPeak(mp3);
        if (peak <= ceiling) break;
        scale(pcm, 0.99 * ceiling / peak);
        mp3 = encodeMp3(pcm, settings);
    }
    return mp3;
}

#ifdef SFXGEN_HAS_MUSIC
// Music keeps the levels it was mixed at; it is only pulled down if it would clip.
std::vector<unsigned char> encodeNoClip(Buffer& pcm, const Mp3Settings& settings) {
    std::vector<unsigned char> mp3 = encodeMp3(pcm, settings);
    const double ceiling = dbToGain(-0.3);
    for (int round = 0; round < 3 && !mp3.empty(); ++round) {
        const double peak = decodedPeak(mp3);
        if (peak <= ceiling) break;
        scale(pcm, 0.98 * ceiling / peak);
        mp3 = encodeMp3(pcm, settings);
    }
    return mp3;
}
#endif

bool save(const std::filesystem::path& path, const std::vector<unsigned char>& mp3) {
    return !mp3.empty() && writeFile(path.string(), mp3);
}

int usage() {
    std::fprintf(stderr, "usage: sfxgen --out DIR [--only NAME]... [--list]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir;
    std::vector<std::string> only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--only" && i + 1 < argc) {
            only.emplace_back(argv[++i]);
        } else if (arg == "--list") {
            list = true;
        } else {
            return usage();
        }
    }

    const std::vector<Effect> effects = allEffects();
    if (list) {
        for (const auto& e : effects) std::printf("%s\n", e.file.c_str());
        return 0;
    }
    if (outDir.empty()) return usage();

    const std::filesystem::path dir = std::filesystem::path(outDir) / "assets" / "sounds";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }

    int failures = 0;
    int written = 0;
    for (const auto& effect : effects) {
        if (!wanted(effect.file, only)) continue;
        Buffer pcm = effect.make();
        finishEffect(pcm, effect.loops);
        const Mp3Settings settings{.channels = 1, .kbps = kEffectKbps};
        const double loudness = kEffectLoudness + effect.levelDb;
        if (!save(dir / effect.file, encodeAtLoudness(pcm, settings, loudness))) ++failures;
        std::printf("%-26s %6.3f s\n", effect.file.c_str(), secondsOf(pcm.size()));
        ++written;
    }

#ifdef SFXGEN_HAS_MUSIC
    // The music is slow to make, so a narrowed run that matched effects skips it.
    if (only.empty() || written == 0) {
        for (auto& track : music::tracks()) {
            std::string file = track.file;
            while (!file.empty() && file.front() == '/') file.erase(file.begin());
            if (!wanted(file, only)) continue;
            const Mp3Settings settings{.channels = 2, .kbps = kMusicKbps};
            if (!save(dir / file, encodeNoClip(track.stereo, settings))) ++failures;
            std::printf("%-26s %6.3f s (stereo)\n", file.c_str(),
                        secondsOf(track.stereo.size() / 2));
            ++written;
        }
    }
#endif

    if (written == 0) {
        std::fprintf(stderr, "sfxgen: nothing matched\n");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
