#pragma once

namespace game {

// The hero's power state as a rocket reads it when it is fired.
struct HeroFlags {
    // Rockets are fire-blast rockets (this wins over punishment).
    bool hasFireBlast = false;
    // Rockets are cursed: half size, half power, slower.
    bool isPunished = false;
};

}  // namespace game
