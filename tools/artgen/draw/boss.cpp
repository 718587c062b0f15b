#include "boss_parts.h"

namespace artgen {

// The goblin airship: its hull and fittings, its crew, and the words and
// blasts of the fight.
void registerBoss(Registry& r) {
    boss::registerShip(r);
    boss::registerCrew(r);
    boss::registerEffects(r);
}

}  // namespace artgen
