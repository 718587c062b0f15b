#pragma once

#include <vector>

#include "platform/core/Clock.h"

namespace game {

// One level's mix. Spawns draw from the lists by position, so their order matters.
struct Level {
    std::vector<int> enemy_types;       // enemy types 1..8, one drawn per new enemy
    std::vector<int> princesses;        // types made by the princess spawner, alternated in order
    int enemies_max;                    // no new enemy while this many are alive
    platform::Millis princess_arrival;  // spawner period; 0 = no princesses
    std::vector<int> powerup_types;     // powerup_config ids, one drawn per due pickup
    int powerups_max;                   // most pickups of each kind in the level
    platform::Millis level_max_length;
};

// The ten levels in play order; level n is levels()[n - 1]. Shared, never copied.
const std::vector<Level>& levels();

// Level by its 1-based number; the number must lie in 1..levels().size().
const Level& level(int number);

}  // namespace game
