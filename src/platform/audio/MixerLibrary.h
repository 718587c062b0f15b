#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace platform {

// The SDL_mixer functions the platform calls. SDL_mixer pulls some thirty
// libraries of its own (MIDI, MOD, JACK, glib, ...), so it is loaded only when
// a sound device opens, rather than with the program.
#define VELLOMIRE_MIXER_FUNCTIONS(X)                                                          \
    X(Init)                                                                                   \
    X(Quit) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(ChannelFinished)    \
        X(HookMusicFinished) X(SetPostMix) X(LoadWAV_RW) X(LoadMUS) X(FreeChunk) X(FreeMusic) \
            X(GetChunk) X(PlayChannel) X(PlayMusic) X(FadeInMusicPos) X(Pause) X(Resume)      \
                X(PauseMusic) X(ResumeMusic) X(HaltChannel) X(HaltMusic) X(PlayingMusic)      \
                    X(GetMusicPosition) X(Volume) X(VolumeMusic)

// Each member has the type of the function of the same name with "Mix_" in front.
struct MixerApi {
#define VELLOMIRE_MIXER_MEMBER(name) decltype(&Mix_##name) name = nullptr;
    VELLOMIRE_MIXER_FUNCTIONS(VELLOMIRE_MIXER_MEMBER)
#undef VELLOMIRE_MIXER_MEMBER
};

// SDL_mixer, loaded, with every function of the table found. It stays loaded
// when the table goes: its decoders (FluidSynth, glib, ...) keep process-wide
// state from when they load, which unloading would leave dangling. Loading it
// again finds it there.
class MixerLibrary {
public:
    // The SDL_mixer the build was configured with, by its shared-object name.
    static const char* const kFile;

    // Nothing, after one log line starting with `failure`, when the file does not
    // load or lacks one of the functions.
    static std::unique_ptr<MixerLibrary> load(Log& log, std::string_view failure,
                                              const std::string& file = kFile);
    MixerLibrary(const MixerLibrary&) = delete;
    MixerLibrary& operator=(const MixerLibrary&) = delete;

    const MixerApi& api() const { return api_; }

private:
    explicit MixerLibrary(const MixerApi& api) : api_(api) {}
    MixerApi api_;
};

}  // namespace platform
