#pragma once

#include <array>
#include <optional>

#include "configurations/sound_config.h"

// The enemy types: 1 to 6 goblins, 7 the princess, 8 the falling kind drawn with
// the second princess art, 9 the boss fight's mini goblins.
namespace game::enemy_config {

// Where diagonal goblins start: zones beside and above the top corners, as
// fractions of the content size (W / leftWidthK wide, H / heightK high).
struct RedZone {
    double heightK = 4;
    double leftWidthK = 6;
    double rightWidthK = 6;
};

inline constexpr RedZone redZone{};

struct EnemyType {
    double density = 0.8;
    double friction = 0.5;
    double bounce = 0.1;
    double speed = 0;   // base speed, before the game's multiplier
    double points = 0;  // raw score of a kill; the princess's -1 is never scored
    // The wave of weaving goblins and princesses.
    std::optional<double> amplitude, frequency;
    // Only the diagonal goblins pick their start in the red zone.
    std::optional<RedZone> redZone;
    std::optional<int> explosionAevent;  // ordinary explosion
    std::optional<int> explosionBevent;  // fire-blast explosion
};

inline constexpr int firstType = 1;
inline constexpr int lastType = 9;

// By type, from 1: types[0] is type 1.
inline constexpr std::array<EnemyType, lastType> types{{
    {.speed = 5,
     .points = 10,
     .explosionAevent = sound_config::Explosion_a_A1,
     .explosionBevent = sound_config::Explosion_b_A1},
    {.speed = 5,
     .points = 10,
     .explosionAevent = sound_config::Explosion_a_A2,
     .explosionBevent = sound_config::Explosion_b_A2},
    {.speed = 5,
     .points = 25,
     .redZone = redZone,
     .explosionAevent = sound_config::Explosion_a_B1,
     .explosionBevent = sound_config::Explosion_b_B1},
    {.speed = 5,
     .points = 25,
     .redZone = redZone,
     .explosionAevent = sound_config::Explosion_a_B2,
     .explosionBevent = sound_config::Explosion_b_B2},
    {.speed = 0.8,
     .points = 50,
     .amplitude = 50,
     .frequency = 20,
     .explosionAevent = sound_config::Explosion_a_C1,
     .explosionBevent = sound_config::Explosion_b_C1},
    {.speed = 0.8,
     .points = 50,
     .amplitude = 50,
     .frequency = 20,
     .explosionAevent = sound_config::Explosion_a_C2,
     .explosionBevent = sound_config::Explosion_b_C2},
    {.speed = 1,
     .points = -1,
     .amplitude = 30,
     .frequency = 10,
     .explosionAevent = sound_config::Explosion_a_P1,
     .explosionBevent = sound_config::Explosion_b_P1},
    {.speed = 5,
     .points = 100,
     .explosionAevent = sound_config::Explosion_a_A3,
     .explosionBevent = sound_config::Explosion_b_A3},
    {.speed = 2, .points = 0},
}};

// The row of a type, or nothing outside 1 to 9.
constexpr const EnemyType* find(int type) {
    if (type < firstType || type > lastType) return nullptr;
    return &types[static_cast<std::size_t>(type - firstType)];
}

}  // namespace game::enemy_config
