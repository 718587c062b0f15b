#include "platform/audio/MixerDevice.h"

#include <SDL.h>

#include "platform/audio/MixBus.h"

namespace platform {

std::unique_ptr<MixerDevice> MixerDevice::open(Log& log, std::string_view failure) {
    auto library = MixerLibrary::load(log, failure);
    if (!library) return nullptr;
    const MixerApi& mix = library->api();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.print("{} ({})", failure, SDL_GetError());
        return nullptr;
    }
    // Decoders that fail to load here are tried again by each load, which then says why.
    mix.Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // 16-bit stereo: the headroom, the limiter and the disk driver's captures count on it.
    if (mix.OpenAudio(kMixRate, AUDIO_S16SYS, 2, 1024) != 0) {
        log.print("{} ({})", failure, Mix_GetError());
        mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<MixerDevice>(new MixerDevice(std::move(library)));
}

MixerDevice::~MixerDevice() {
    mix().CloseAudio();
    mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
