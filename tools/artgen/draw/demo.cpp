// The demo scene's pictures: a smiling sun badge and a strip of four frames of
// a turning star. They go with the demo once the game has its own scenes.
#include <cmath>
#include <numbers>

#include "Registry.h"
#include "Style.h"

namespace artgen {
namespace {

void star(cairo_t* cr, double cx, double cy, double degrees) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 7.5 : 18;
        const double a = (degrees - 90 + i * 36) * std::numbers::pi / 180;
        points.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    polygonPath(cr, points);
    shadedFill(cr, Rgb::hex(0x7FC4E8), Rgb::hex(0x1F4E6B), 2);
    highlight(cr, cx - 4, cy - 6, 5, 3, 0.7);
}

}  // namespace

void registerDemo(Registry& r) {
    r.add(ImageEntry{"assets/demo/badge.png", 64, 64, [](cairo_t* cr, double) {
                         groundShadow(cr, 32, 58, 22, 4);
                         ellipsePath(cr, 32, 31, 27, 27);
                         shadedFill(cr, Rgb::hex(0xF7B542), palette::outlineUi, 2.5);
                         highlight(cr, 23, 20, 10, 6, 0.7);
                         for (double x : {23.0, 41.0}) {
                             ellipsePath(cr, x, 30, 3.5, 3.5);
                             flatFill(cr, palette::outlineUi, palette::outlineUi, 0);
                         }
                         cairo_move_to(cr, 20, 39);
                         cairo_curve_to(cr, 26, 47, 38, 47, 44, 39);
                         outline(cr, palette::outlineUi, 3);
                     }});
    // Four 40-unit cells side by side; the demo shows them in turn.
    r.add(ImageEntry{"assets/demo/spinner.png", 160, 40, [](cairo_t* cr, double) {
                         for (int i = 0; i < 4; ++i) star(cr, 20 + 40 * i, 21, i * 18);
                     }});
}

}  // namespace artgen
