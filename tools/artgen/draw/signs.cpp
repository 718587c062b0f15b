// The signs' domain: the buttons, the painted words of the HUD and the game's
// moments, the title, the digit strips the game cuts into glyphs, and the
// window icon.
#include "draw/signs_parts.h"

namespace artgen {
namespace signs {
void registerIcon(Registry& r);  // signsIcon.cpp
}  // namespace signs

void registerSigns(Registry& registry) {
    signs::registerCornerButtons(registry);
    signs::registerPauseButtons(registry);
    signs::registerPowerButtons(registry);
    signs::registerWords(registry);
    signs::registerTitle(registry);
    signs::registerDigits(registry);
    signs::registerIcon(registry);
}

}  // namespace artgen
