#pragma once

#include <array>
#include <cstddef>

#include "platform/core/Clock.h"

// The boss fights after levels 3, 6 and 9: how tough each ship is, where its
// trapdoors open and its mini goblins fall, and the beat of the fight.
namespace game::bossConfiguration {

inline constexpr double W = 480, H = 320;

struct BossRow {
    double lives = 0;     // of the hull
    int miniGoblins = 0;  // dropped per wave
};

inline constexpr int firstBoss = 1;
inline constexpr int lastBoss = 3;

// By boss number, from 1.
inline constexpr std::array<BossRow, lastBoss> bosses{{
    {.lives = 20, .miniGoblins = 10},
    {.lives = 30, .miniGoblins = 17},
    {.lives = 40, .miniGoblins = 25},
}};

// The row of a boss, or nothing outside 1 to 3.
constexpr const BossRow* find(int bossNumber) {
    if (bossNumber < firstBoss || bossNumber > lastBoss) return nullptr;
    return &bosses[static_cast<std::size_t>(bossNumber - firstBoss)];
}

// A trapdoor inside the ship group, placed by its top left corner; the right
// pair is mirrored (scale -1) and swings the other way.
struct Trapdoor {
    double x = 0, y = 0;
    double scale = 1;
    double openRotation = 0, closeRotation = 0;
};

inline constexpr std::array<Trapdoor, 4> trapdoor{{
    {.x = 75, .y = 80, .scale = 1, .openRotation = 90, .closeRotation = 0},
    {.x = 180, .y = 100, .scale = 1, .openRotation = 90, .closeRotation = 0},
    {.x = 300, .y = 100, .scale = -1, .openRotation = -90, .closeRotation = 0},
    {.x = 405, .y = 80, .scale = -1, .openRotation = -90, .closeRotation = 0},
}};

// Where a mini goblin appears in the play layer and the point of the home it heads for.
struct SpawnPoint {
    double x = 0, y = 0;
    double aimX = 0, aimY = 0;
};

inline constexpr std::array<SpawnPoint, 4> spawnPoints{{
    {.x = 90, .y = H / 4, .aimX = 50, .aimY = H},
    {.x = 190, .y = H / 4, .aimX = 160, .aimY = H},
    {.x = 300, .y = H / 4, .aimX = 350, .aimY = H},
    {.x = 400, .y = H / 4, .aimX = 450, .aimY = H},
}};

// A wind gust blows twice at each of its steps, at the hero's height.
inline constexpr double windGustY = H - H / 5.5;
inline constexpr std::array<std::array<double, 2>, 3> windGusts{{
    {180, 290},
    {150, 360},
    {90, 120},
}};

// The beat of the fight, in ms.
namespace timing {
// Far away: the distant ship crosses the sky before the real one comes.
inline constexpr platform::Millis farAwayMove = 5000;
// Arriving: the descent, and the clock of the warning flashes and GO.
inline constexpr platform::Millis descent = 5000;
inline constexpr platform::Millis arrivalBeat = 500;
inline constexpr int firstFlashBeat = 5;  // 2500 ms
inline constexpr int goBeat = 8;          // 4000 ms, the fourth flash
inline constexpr int fightBeat = 12;      // 6000 ms: GO has shown for 2000 ms
// A wind gust: two blasts at each of three steps.
inline constexpr platform::Millis windStep = 200;
inline constexpr int windSteps = 3;
// Fighting: a mini goblin every beat of a wave, then a rest before the next.
inline constexpr platform::Millis waveBeat = 500;
inline constexpr platform::Millis waveRest = 2500;
inline constexpr platform::Millis trapdoorSwing = 500;
inline constexpr platform::Millis hullFlash = 100;  // up, then as long down
// Destroyed: five blasts along the hull, then the points rise.
inline constexpr platform::Millis destructionBlast = 500;
inline constexpr int destructionBlasts = 5;
inline constexpr platform::Millis pointsRise = 500;
inline constexpr double pointsRiseBy = 30;
// Leaving: the climb out, with blasts at the propellers on the way.
inline constexpr platform::Millis climb = 5000;
inline constexpr platform::Millis departureBlast = 500;
inline constexpr int departureBlasts = 6;  // the propellers 2, 1, 3, twice over
}  // namespace timing

// What the hull loses per rocket.
inline constexpr double classicRocketDamage = 1;
inline constexpr double fireBlastRocketDamage = 1.4;
// The score of a wrecked ship.
inline constexpr double destroyedPoints = 1000;

}  // namespace game::bossConfiguration
