// The knight's domain: the hero sheet, his shots, pickups, bursts and banners.
#include "draw/knight_parts.h"

namespace artgen {

void registerKnight(Registry& registry) {
    kn::registerHero(registry);
    kn::registerBursts(registry);
    kn::registerItems(registry);
}

}  // namespace artgen
