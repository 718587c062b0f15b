/*
 * Builds a rounded rectangle's outline from four corner arcs and chooses how finely to divide
 * them.
 */
#include "platform/backend/Outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

std::vector<Point> roundedOutline(const Bounds& box, double radius, double inset, int segments) {
    const double halfMin = std::min(box.width(), box.height()) / 2;
    // Half the shorter side is the limit, or neighbouring arcs would overlap.
    const double r = std::clamp(radius, 0.0, std::max(halfMin, 0.0));
    // An inset beyond the radius stops at the corner centres: radius 5 with inset 8 gives 0.
    const double ri = std::max(r - inset, 0.0);
    // Corner centres stay put; only the arcs' radius changes with the inset.
    const Point centres[4] = {{box.xMin + r, box.yMin + r},
                              {box.xMax - r, box.yMin + r},
                              {box.xMax - r, box.yMax - r},
                              {box.xMin + r, box.yMax - r}};
    // Where the arc would have no radius, the inset still moves the straight edges.
    const double edge = r > 0 ? 0 : inset;
    const double signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    std::vector<Point> out;
    out.reserve(4 * (segments + 1));
    for (int corner = 0; corner < 4; ++corner) {
        const double start = std::numbers::pi * (1 + corner * 0.5);  // 180°, 270°, 0°, 90°
        // Both arc ends are included, giving segments + 1 points per corner even when they
        // coincide, so two outlines can be paired point by point.
        for (int i = 0; i <= segments; ++i) {
            const double a = start + (std::numbers::pi / 2) * i / segments;
            out.push_back({centres[corner].x + std::cos(a) * ri + signs[corner][0] * edge,
                           centres[corner].y + std::sin(a) * ri + signs[corner][1] * edge});
        }
    }
    return out;
}

// 20 pixels give 8 segments, 100 stop at 16, and 0 still gives 1.
int arcSegments(double radiusInPixels) {
    return std::clamp(static_cast<int>(std::ceil(radiusInPixels / 2.5)), 1, 16);
}

}  // namespace platform
