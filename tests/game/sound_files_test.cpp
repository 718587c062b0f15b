// Every file of the sound catalogue is there, decodes and makes a sound.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "configurations/sound_config.h"

namespace {

namespace ids = game::sound_config;

// The loudest sample of a decoded sound, 0..1.
double peakOf(const Mix_Chunk& chunk) {
    // Reading the bytes as signed 16-bit samples is right because the device is opened with
    // AUDIO_S16SYS and Mix_LoadWAV converts to the device's format.
    const auto* samples = reinterpret_cast<const Sint16*>(chunk.abuf);
    int peak = 0;
    // The length is in bytes, two per sample. Widening to int first lets abs turn -32768 into
    // 32768, a peak of exactly 1.
    for (Uint32 i = 0; i < chunk.alen / 2; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    return peak / 32768.0;
}

TEST(SoundFiles, EveryCatalogueFileExistsDecodesAndIsNotSilent) {
    // Has to be set before SDL starts its audio; the dummy driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    // A set, so a file listed under several ids is checked once.
    std::set<std::string> files(ids::eventFiles.begin(), ids::eventFiles.end());
    files.insert(ids::musicFiles.begin(), ids::musicFiles.end());
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        const auto path =
            std::filesystem::path(VELLOMIRE_SOURCE_DIR) / (std::string(ids::folder) + file);
        ASSERT_TRUE(std::filesystem::is_regular_file(path));
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_GT(chunk->alen, 0u);
        // A peak above 0.05 needs a sample of at least 1639 out of 32768.
        EXPECT_GT(peakOf(*chunk), 0.05);
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
