#pragma once

#include <vector>

#include "platform/display/Matrix.h"

namespace platform {

// The outline of a rectangle with rounded corners, clockwise from the top
// left corner's arc, moved inwards by `inset` (outwards when negative). Every
// call with the same `segments` gives the same number of points, so that a
// stroke can be drawn as a band between two outlines.
std::vector<Point> roundedOutline(const Bounds& box, double radius, double inset, int segments);

// Segments per corner arc that look round at this size in pixels.
int arcSegments(double radiusInPixels);

}  // namespace platform
