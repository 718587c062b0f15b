#pragma once

#include <cstdint>

namespace game {

struct App;

// The 64-bit hash of the whole state of play (platform::StateHash, FNV-1a 64),
// fed in this order: the tick; the game's state word, level, pace, boss number,
// shots, kills, score, accuracy, clock, balance, power-ups set off, whether a
// fight is on; each goblin, princess and mini goblin as listed (name, place,
// life, state), each rocket (place, state), the hero's place, the lives left,
// during a fight the boss ship's phase, place and life; the random streams (the seed sown,
// then each stream by name with its state); every body of the world, oldest
// first (place, angle, velocities, awake, sensor). A replay compares it tick by
// tick; a change here changes every stored hash, as a change of play does.
std::uint64_t playStateHash(const App& app);

}  // namespace game
