// The scenery: skies, clouds, the far and near planes of every screen, the
// home wall with its hearts, the little critters, the dialog backdrops, the
// help picture and the credits roll.
#include "scenery_parts.h"

namespace artgen {

void registerScenery(Registry& r) {
    scenery::registerSkies(r);
    scenery::registerHome(r);
    scenery::registerCritters(r);
    scenery::registerScreens(r);
    scenery::registerCredits(r);
}

}  // namespace artgen
