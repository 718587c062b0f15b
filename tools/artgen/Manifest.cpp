/*
 * Copies the registry's images and sheets into ordered JSON, reading only names, sizes and counts
 * and calling no drawing, so it works without rendering.
 */
#include "Manifest.h"

namespace artgen {

nlohmann::ordered_json manifest(const Registry& registry) {
    nlohmann::ordered_json out;
    // Set before the loop, so that a registry without images still gives an empty array and not a
    // missing key.
    out["images"] = nlohmann::ordered_json::array();
    for (const ImageEntry& image : registry.images()) {
        out["images"].push_back(
            {{"path", image.path}, {"width", image.width}, {"height", image.height}});
    }
    out["sheets"] = nlohmann::ordered_json::array();
    for (const SheetEntry& sheet : registry.sheets()) {
        nlohmann::ordered_json sets = nlohmann::ordered_json::array();
        for (const SetEntry& set : sheet.sets) {
            sets.push_back({{"name", set.name},
                            {"frameCount", set.frameCount},
                            {"loopCount", set.loopCount},
                            {"width", set.width},
                            {"height", set.height}});
        }
        out["sheets"].push_back({{"path", sheet.path}, {"sets", std::move(sets)}});
    }
    return out;
}

}  // namespace artgen
