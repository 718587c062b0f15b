#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/backend/Letterbox.h"
#include "platform/backend/VolumeIndicator.h"

namespace platform {

class Runtime;
class PreferencesFile;

// The player's loudness keys, named by where they sit so that they stay under the
// same fingers on every layout: [ and ] turn the music down and up, ; and ' the
// effects, a tenth at a time (held, they go on). The level is heard at once, kept in
// the preferences, and shown for a moment. They belong to the window: the game never
// sees them, so no replay holds them, and while a name is typed they are letters.
class VolumeKeys {
public:
    static constexpr int kSteps = 10;
    // How long the indicator shows after the last press, its last part fading out.
    static constexpr std::uint64_t kShowMs = 1500, kFadeMs = 300;

    // `preferences` may be null: the levels then last as long as the window.
    VolumeKeys(Runtime& runtime, PreferencesFile* preferences)
        : runtime_(runtime), preferences_(preferences) {}

    // True when the event was one of the keys, pressed or released: it is used up.
    bool handle(const SDL_Event& event, std::uint64_t nowMs);

    // The indicator's opacity at that time: 1 after a press, down to 0 as it goes.
    double opacity(std::uint64_t nowMs) const;
    // Draws the indicator over the frame while it shows.
    void draw(SDL_Renderer* renderer, const Letterbox& box, std::uint64_t nowMs) const;

private:
    Runtime& runtime_;
    PreferencesFile* preferences_;
    std::optional<std::uint64_t> shownAt_;
    VolumeGroup shown_ = VolumeGroup::Music;
};

}  // namespace platform
