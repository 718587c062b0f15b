#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/MixerLibrary.h"
#include "platform/core/Log.h"

namespace platform {

// SDL's audio and SDL_mixer's device, open in the mix bus's 16-bit stereo
// format, over SDL_mixer loaded for it. Destroying it closes both.
class MixerDevice {
public:
    // Nothing, after one log line starting with `failure`, when SDL_mixer does
    // not load or SDL's audio or the device refuses.
    static std::unique_ptr<MixerDevice> open(Log& log, std::string_view failure);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    const MixerApi& mix() const { return library_->api(); }

private:
    explicit MixerDevice(std::unique_ptr<MixerLibrary> library) : library_(std::move(library)) {}
    std::unique_ptr<MixerLibrary> library_;
};

}  // namespace platform
