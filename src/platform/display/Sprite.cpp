/*
 * Lays a sprite out by its untrimmed frame and finds the trimmed picture inside it, turning sheet
 * pixels into content units on the way.
 */
#include "platform/display/Sprite.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::create(const SpriteDef& def) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->sheetPath = def.sheetPath;
    // Both bounds divide by this, so zero or less becomes 1.
    s->pixelsPerUnit = def.pixelsPerUnit > 0 ? def.pixelsPerUnit : 1;
    s->frame_ = def.frame;
    s->x = def.x;
    s->y = def.y;
    return s;
}

Bounds Sprite::localBounds() const {
    const double w = frame_.sourceWidth / pixelsPerUnit;
    const double h = frame_.sourceHeight / pixelsPerUnit;
    const double left = -anchorX * w + referenceX, top = -anchorY * h + referenceY;
    return {left, top, left + w, top + h};
}

Bounds Sprite::pictureBounds() const {
    const Bounds frame = localBounds();
    // A 10 pixel offset on a sheet with 2 pixels per unit moves the picture 5 units in.
    const double left = frame.xMin + frame_.offsetX / pixelsPerUnit;
    const double top = frame.yMin + frame_.offsetY / pixelsPerUnit;
    return {left, top, left + frame_.width / pixelsPerUnit, top + frame_.height / pixelsPerUnit};
}

}  // namespace platform
