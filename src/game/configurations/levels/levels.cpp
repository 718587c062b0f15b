#include "configurations/levels/levels.h"

#include <cassert>

#include "configurations/powerup_config.h"

namespace game {

const std::vector<Level>& levels() {
    using namespace powerup_config;
    // Function-local so the table is built on first use, after every static it needs.
    static const std::vector<Level> table = {
        {{1, 2}, {}, 4, 0, {MEGA_BLAST}, 1, 20000},
        {{1, 2, 3, 4}, {7}, 4, 50000, {SLOW_MOTION}, 1, 30000},
        {{1, 2, 3, 4, 5}, {7}, 6, 20000, {FIRE_BLAST, MEGA_BLAST}, 2, 30000},
        {{1, 2, 3, 4}, {8}, 7, 20000, {SLOW_MOTION, FIRE_BLAST}, 2, 45000},
        {{1, 2, 3, 4, 5}, {7}, 7, 20000, {MEGA_BLAST, FIRE_BLAST}, 2, 45000},
        {{1, 2, 3, 4, 5, 6}, {7, 8}, 8, 15000, {SLOW_MOTION, MEGA_BLAST, FIRE_BLAST}, 3, 45000},
        {{1, 2, 3}, {7}, 9, 5000, {SLOW_MOTION}, 3, 50000},
        {{1, 2, 3, 4, 6}, {7, 8}, 9, 15000, {MEGA_BLAST, FIRE_BLAST}, 1, 50000},
        {{1, 2, 3, 4, 5, 6}, {7, 8}, 10, 15000, {FIRE_BLAST}, 2, 60000},
        // The last level outlasts any game: play stays here until it is lost.
        {{1, 2, 3, 4, 5, 6}, {7, 8}, 12, 15000, {MEGA_BLAST}, 1, 1000000},
    };
    return table;
}

const Level& level(int number) {
    assert(number >= 1 && number <= static_cast<int>(levels().size()));
    return levels()[static_cast<std::size_t>(number - 1)];
}

}  // namespace game
