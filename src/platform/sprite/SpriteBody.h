#pragma once

#include <optional>
#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "platform/sprite/SpriteSheet.h"

namespace platform {

// A body outline for a sprite, derived from one of its sheet's sets: the set's
// untrimmed frame as a box around the anchor. `factor` maps the frame's pixels at
// double resolution to content units, so 0.5 gives the frame's size on screen
// whichever twin is loaded. Nothing for an unknown set.
std::optional<BodyDef> bodyFromSet(const SpriteSheet& sheet, const std::string& setName,
                                   double factor, BodyDef def = {});

}  // namespace platform
