/*
 * Turns key presses into tenth steps of the music or effects level and times the indicator that
 * answers them. A press sets the audio level, saves it when there is a preferences file, and notes
 * the group and time. Drawing reads that note but takes the level from the audio, and needs times
 * from the same clock.
 */
#include "platform/backend/VolumeKeys.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/Runtime.h"
#include "platform/system/Preferences.h"

namespace platform {
namespace {

struct VolumeKey {
    VolumeGroup group;
    int steps;  // -1 down, +1 up
};

std::optional<VolumeKey> volumeKey(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_LEFTBRACKET: return VolumeKey{VolumeGroup::Music, -1};
        case SDL_SCANCODE_RIGHTBRACKET: return VolumeKey{VolumeGroup::Music, +1};
        case SDL_SCANCODE_SEMICOLON: return VolumeKey{VolumeGroup::Effects, -1};
        case SDL_SCANCODE_APOSTROPHE: return VolumeKey{VolumeGroup::Effects, +1};
        default: return std::nullopt;
    }
}

}  // namespace

bool VolumeKeys::handle(const SDL_Event& event, std::uint64_t nowMs) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const auto key = volumeKey(event.key.keysym.scancode);
    if (!key || runtime_.textEntry().isActive()) return false;
    // A release changes nothing but is used up like its press, so the caller passes on neither.
    if (event.type == SDL_KEYUP) return true;

    Audio& audio = runtime_.audio();
    const bool music = key->group == VolumeGroup::Music;
    const double before = music ? audio.musicLevel() : audio.effectsLevel();
    // Whole tenths, so that the file holds 0.7 and not what adding 0.1 seven times gives.
    const long steps = std::clamp(std::lround(before * kSteps) + key->steps, 0L, long{kSteps});
    // A level between tenths snaps to one: 0.73 counts as 7, so up gives 0.8 and down 0.6.
    const double level = static_cast<double>(steps) / kSteps;
    shown_ = key->group;
    shownAt_ = nowMs;
    // At either end the press still shows the indicator again, but nothing is set or saved.
    if (level == before) return true;
    if (music) {
        audio.setMusicLevel(level);
    } else {
        audio.setEffectsLevel(level);
    }
    if (preferences_) {
        preferences_->update(
            [&](Preferences& p) { (music ? p.musicVolume : p.effectsVolume) = level; });
    }
    return true;
}

double VolumeKeys::opacity(std::uint64_t nowMs) const {
    // Nothing shows before the first press; a time earlier than the press counts as fully shown,
    // as the unsigned subtraction below would wrap.
    if (!shownAt_ || nowMs < *shownAt_) return shownAt_ ? 1 : 0;
    const std::uint64_t age = nowMs - *shownAt_;
    if (age >= kShowMs) return 0;
    if (age <= kShowMs - kFadeMs) return 1;
    // Full up to an age of 1200, then falling: at 1350 it is 150 / 300 = 0.5.
    return static_cast<double>(kShowMs - age) / kFadeMs;
}

void VolumeKeys::draw(SDL_Renderer* renderer, const Letterbox& box, std::uint64_t nowMs) const {
    const double shown = opacity(nowMs);
    if (shown <= 0) return;
    Audio& audio = runtime_.audio();
    drawVolumeIndicator(renderer, box, shown_,
                        shown_ == VolumeGroup::Music ? audio.musicLevel() : audio.effectsLevel(),
                        shown);
}

}  // namespace platform
