/*
 * Resolves SDL_mixer's functions at run time into one table of pointers, handed out only when each
 * of them was found.
 */
#include "platform/audio/MixerLibrary.h"

#include <SDL.h>

namespace platform {

// Set by the build from the library it found (see src/platform/CMakeLists.txt).
const char* const MixerLibrary::kFile = VELLOMIRE_SDL2_MIXER_FILE;

std::unique_ptr<MixerLibrary> MixerLibrary::load(Log& log, std::string_view failure,
                                                 const std::string& file) {
    void* handle = SDL_LoadObject(file.c_str());
    if (!handle) {
        log.print("{} (cannot load {}: {})", failure, file, SDL_GetError());
        return nullptr;
    }
    MixerApi api;
    const char* missing = nullptr;
// Each pair of statements runs for every name in the table, and only the first missing name is
// kept for the log.
#define VELLOMIRE_MIXER_FIND(name)                                                           \
    api.name = reinterpret_cast<decltype(api.name)>(SDL_LoadFunction(handle, "Mix_" #name)); \
    if (!api.name && !missing) missing = "Mix_" #name;
    VELLOMIRE_MIXER_FUNCTIONS(VELLOMIRE_MIXER_FIND)
#undef VELLOMIRE_MIXER_FIND
    if (missing) {
        log.print("{} ({} has no {})", failure, file, missing);
        SDL_UnloadObject(handle);
        return nullptr;
    }
    // The handle is not kept, so nothing here can unload the library and the copied pointers stay
    // valid.
    return std::unique_ptr<MixerLibrary>(new MixerLibrary(api));
}

}  // namespace platform
