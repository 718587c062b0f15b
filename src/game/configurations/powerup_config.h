#pragma once

#include "platform/core/Clock.h"

// Power-up ids and durations. The ids 2 to 4 also order the home's power-up buttons.
namespace game::powerup_config {

inline constexpr int LIFE = 1;
inline constexpr int SLOW_MOTION = 2;
inline constexpr int MEGA_BLAST = 3;
inline constexpr int FIRE_BLAST = 4;

inline constexpr platform::Millis SLOW_MOTION_DELAY = 5000;
inline constexpr platform::Millis FIRE_BLAST_DELAY = 6000;

}  // namespace game::powerup_config
