/*
 * Works out how the content is scaled and centred in a window, then converts points with the
 * result. The conversions and applyTo() rely on the sizes, scale and offsets that fit() sets.
 */
#include "platform/backend/Letterbox.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace platform {

Letterbox Letterbox::fit(double contentWidth, double contentHeight, int windowWidth,
                         int windowHeight, int drawableWidth, int drawableHeight) {
    Letterbox box;
    box.contentWidth = contentWidth;
    box.contentHeight = contentHeight;
    // At least 1, so that a window with no size causes no division by zero in the conversions.
    box.windowWidth = std::max(windowWidth, 1);
    box.windowHeight = std::max(windowHeight, 1);
    box.drawableWidth = std::max(drawableWidth, 1);
    box.drawableHeight = std::max(drawableHeight, 1);
    // The tighter side decides: 480 x 320 in 1000 x 640 pixels gives min(2.083, 2) = 2, with
    // offsets 20 and 0.
    box.scale = std::min(box.drawableWidth / contentWidth, box.drawableHeight / contentHeight);
    box.offsetX = (box.drawableWidth - contentWidth * box.scale) / 2;
    box.offsetY = (box.drawableHeight - contentHeight * box.scale) / 2;
    return box;
}

Point Letterbox::windowToContent(Point p) const {
    const double px = p.x * drawableWidth / windowWidth;
    const double py = p.y * drawableHeight / windowHeight;
    return {(px - offsetX) / scale, (py - offsetY) / scale};
}

Point Letterbox::contentToWindow(Point p) const {
    const double px = p.x * scale + offsetX;
    const double py = p.y * scale + offsetY;
    return {px * windowWidth / drawableWidth, py * windowHeight / drawableHeight};
}

void Letterbox::applyTo(Screen& screen) const {
    screen.contentWidth = contentWidth;
    screen.contentHeight = contentHeight;
    screen.originX = originX();
    screen.originY = originY();
    screen.scale = scale;
}

}  // namespace platform
