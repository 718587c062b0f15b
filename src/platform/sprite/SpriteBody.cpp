#include "platform/sprite/SpriteBody.h"

namespace platform {

std::optional<BodyDef> bodyFromSet(const SpriteSheet& sheet, const std::string& setName,
                                   double factor, BodyDef def) {
    const SpriteSetRecord* set = sheet.set(setName);
    if (!set || sheet.pixelsPerUnit() <= 0) return std::nullopt;
    // Pixels of the double-resolution twin per pixel of the loaded one.
    const double toDouble = 2 / sheet.pixelsPerUnit();
    def.shape = ShapeKind::Box;
    def.width = set->sourceWidth * toDouble * factor;
    def.height = set->sourceHeight * toDouble * factor;
    return def;
}

}  // namespace platform
