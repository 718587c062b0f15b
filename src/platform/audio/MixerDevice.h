#pragma once

#include <string_view>

#include "platform/core/Log.h"

namespace platform {

// Opens SDL's audio and SDL_mixer's device in the mix bus's 16-bit stereo
// format; false, after one log line starting with `failure`, when either
// refuses. Each successful open is paired with one closeMixerDevice().
bool openMixerDevice(Log& log, std::string_view failure);
void closeMixerDevice();

}  // namespace platform
