// The characters that come at the home: six goblins, the princess and her
// trickster double, and the curse that flares on an enemy hit by a cursed shot.
#include "Registry.h"
#include "characters_parts.h"

namespace artgen {

void registerCharacters(Registry& r) {
    chars::registerGoblins(r);
    chars::registerPrincesses(r);
    chars::registerCurse(r);
}

}  // namespace artgen
