#pragma once

#include <nlohmann/json.hpp>

#include "Registry.h"
#include "Render.h"

namespace artgen {

// A sheet at one resolution: the packed image and its descriptor.
struct BuiltSheet {
    Surface image;
    nlohmann::ordered_json descriptor;
};

// Renders every frame of every set at `scale`, trims each to its visible
// pixels, stores identical pictures once, packs them into one image and
// describes the frames and sets. `unscaled` holds the sets' trimmed rectangles
// at double resolution, which both twins carry.
BuiltSheet buildSheet(const SheetEntry& sheet, double scale,
                      const std::vector<nlohmann::ordered_json>& unscaled);
// The sets' trimmed rectangles at double resolution (for `unscaled`).
std::vector<nlohmann::ordered_json> unscaledRects(const SheetEntry& sheet);

}  // namespace artgen
