// mixcheck: how loud the game's mix and its sounds are, and whether anything clips.
//   mixcheck FILE.raw          a mix as `vellomire --headless --audio-out` writes it
//   mixcheck --sounds DIR      every sound file in DIR, decoded as the game decodes it
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Loudness.h"

namespace {

namespace fs = std::filesystem;
// Both modes use this rate. A raw file has no header to name its own, so `mix` takes it as given,
// and `sounds` opens the mixer at it so that decoded data matches.
constexpr int kRate = 44100;

void print(const std::string& name, const mixcheck::Levels& l) {
    std::printf("%-28s %7.2f s  peak %6.2f dBFS  clipped %zu  integrated %6.2f LUFS  "
                "active %6.2f LUFS  short-gated %6.2f LUFS  loudest 400 ms %6.2f LUFS\n",
                name.c_str(), l.seconds, l.peakDbfs, l.clippedSamples, l.integratedLufs,
                l.activeLufs, l.shortGatedLufs, l.maxMomentaryLufs);
}

// Reads the file whole: its length comes from seeking to the end, and the second seek goes back to
// the start before reading. Returns 1 as exit status when the file cannot be opened.
int mix(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mixcheck: cannot read %s\n", path.c_str());
        return 1;
    }
    in.seekg(0, std::ios::end);
    const auto bytes = static_cast<std::size_t>(in.tellg());
    in.seekg(0);
    std::vector<std::int16_t> frames(bytes / sizeof(std::int16_t));
    in.read(reinterpret_cast<char*>(frames.data()), static_cast<std::streamsize>(bytes));
    print(fs::path(path).filename().string(), mixcheck::measure(frames, kRate));
    return 0;
}

// "Explosion_a1" and "Cursed_shot (2)" belong to "Explosion_a" and "Cursed_shot".
std::string family(std::string name) {
    // Strips from the end only, so digits inside a name stay. A name made of nothing but digits,
    // such as "123", ends up empty, and such files share one family. The cast is needed because
    // std::isdigit is undefined for negative char values.
    while (!name.empty() && (std::isdigit(static_cast<unsigned char>(name.back())) ||
                             name.back() == ')' || name.back() == '(' || name.back() == ' ')) {
        name.pop_back();
    }
    return name;
}

int sounds(const std::string& folder) {
    // The hint has to be set before the audio subsystem starts, which is when SDL picks its
    // driver. With the dummy driver no sound device is needed.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // Mix_LoadWAV converts to the format opened here, so signed 16-bit stereo at kRate is what
    // makes the cast of `abuf` below and the call to `measure` valid.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "mixcheck: cannot decode: %s\n", SDL_GetError());
        return 1;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    std::vector<fs::path> files;
    // Looks at the folder itself, not its subfolders, and compares extensions by case: "a.WAV" is
    // passed over.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".mp3" || entry.path().extension() == ".ogg" ||
            entry.path().extension() == ".wav") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes two runs print their lines in the same order.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::vector<double>> families;
    int status = 0;
    for (const fs::path& file : files) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        // A file that fails to decode is reported and left out of its family, but the others are
        // still measured. The exit status then becomes 1.
        if (!chunk) {
            std::fprintf(stderr, "mixcheck: %s: %s\n", file.c_str(), Mix_GetError());
            status = 1;
            continue;
        }
        const auto* data = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        // The samples are copied before the chunk that owns them is freed. `alen` counts bytes, so
        // 4000 bytes are 2000 samples, or 1000 stereo frames.
        const std::vector<std::int16_t> frames(data, data + chunk->alen / sizeof(std::int16_t));
        Mix_FreeChunk(chunk);
        const auto levels = mixcheck::measure(frames, kRate);
        const std::string name = file.stem().string();
        print(name, levels);
        families[family(name)].push_back(levels.shortGatedLufs);
    }
    std::printf("\nfamily                        sounds  loudness, gated in 100 ms blocks (LUFS)\n");
    for (const auto& [name, values] : families) {
        // A family exists only once a value was pushed into it, so neither iterator can be the
        // end.
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        std::printf("%-28s %6zu  %6.2f .. %6.2f\n", name.c_str(), values.size(), *low, *high);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--sounds") return sounds(argv[2]);
    // A lone argument starting with "-" is taken for a mistyped option and gets the usage text
    // with status 2, apart from the 1 of failed work.
    if (argc == 2 && argv[1][0] != '-') return mix(argv[1]);
    std::fputs("usage: mixcheck FILE.raw | mixcheck --sounds DIR\n", stderr);
    return 2;
}
