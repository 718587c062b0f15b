#include "platform/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/MixBus.h"

namespace platform {

bool openMixerDevice(Log& log, std::string_view failure) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.print("{} ({})", failure, SDL_GetError());
        return false;
    }
    // Decoders that fail to load here are tried again by each load, which then says why.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // 16-bit stereo: the headroom, the limiter and the disk driver's captures count on it.
    if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, 2, 1024) != 0) {
        log.print("{} ({})", failure, Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void closeMixerDevice() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
