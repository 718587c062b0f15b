// The signs' domain: the buttons, the painted words of the HUD and the game's
// moments, the title, and the digit strips the game cuts into glyphs.
#include "draw/signs_parts.h"

namespace artgen {

void registerSigns(Registry& registry) {
    signs::registerCornerButtons(registry);
    signs::registerPauseButtons(registry);
    signs::registerPowerButtons(registry);
    signs::registerWords(registry);
    signs::registerTitle(registry);
    signs::registerDigits(registry);
}

}  // namespace artgen
