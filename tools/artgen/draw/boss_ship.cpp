// The airship itself: hull, hit flash, rigging, trapdoors, the painted eye,
// the propellers, the patch it wears when wrecked and the distant ship.
#include <cmath>
#include <functional>

#include "boss_parts.h"

namespace artgen::boss {

namespace {

// The hull's outline in its own 360 × 158 picture: a fat cartoon gondola whose
// ends curl up; the deck rail runs at y 70, the belly sags to y 150. The belly
// is deep enough at the ends to hide the closed trapdoors behind it.
double hullTop(double x) {
    if (x < 66) return 70 - 48 * std::pow((66 - x) / 60, 1.7);
    if (x > 294) return 70 - 48 * std::pow((x - 294) / 60, 1.7);
    return 70;
}
double hullBottom(double x) {
    const double u = std::min(1.0, std::abs(x - 180) / 168);
    return 150 - 26 * u * u * u;
}

void hullPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 6, 22);
    cairo_curve_to(cr, 16, 45, 34, 68, 66, 70);
    cairo_line_to(cr, 294, 70);
    cairo_curve_to(cr, 326, 68, 344, 45, 354, 22);
    cairo_curve_to(cr, 362, 50, 360, 100, 348, 124);
    cairo_curve_to(cr, 340, 136, 290, 150, 180, 150);
    cairo_curve_to(cr, 70, 150, 20, 136, 12, 124);
    cairo_curve_to(cr, 0, 100, -2, 50, 6, 22);
    cairo_close_path(cr);
}

// A strip that follows the hull's curve, between two functions of x.
void bandPath(cairo_t* cr, const std::function<double(double)>& y0,
              const std::function<double(double)>& y1, double x0, double x1) {
    const int n = 48;
    std::vector<Point> top, bottom;
    for (int i = 0; i <= n; ++i) {
        const double x = mix(x0, x1, double(i) / n);
        top.push_back({x, y0(x)});
        bottom.push_back({x1 - (x - x0), y1(x1 - (x - x0))});
    }
    cairo_new_sub_path(cr);
    smoothPath(cr, top);
    cairo_line_to(cr, bottom.front().first, bottom.front().second);
    for (std::size_t i = 1; i < bottom.size(); ++i) {
        cairo_line_to(cr, bottom[i].first, bottom[i].second);
    }
    cairo_close_path(cr);
}

double strake(double x, double t) {
    return mix(hullTop(x), hullBottom(x), t);
}

void nail(cairo_t* cr, double x, double y, double r = 1.3) {
    ellipsePath(cr, x, y, r, r);
    setColor(cr, kIron.lighter(-0.35));
    cairo_fill(cr);
    ellipsePath(cr, x - r * 0.3, y - r * 0.3, r * 0.4, r * 0.4);
    setColor(cr, palette::white, 0.6);
    cairo_fill(cr);
}

void porthole(cairo_t* cr, double x, double y, double r, bool eyesInside) {
    ellipsePath(cr, x, y, r + 2.5, r + 2.5);
    shadedFill(cr, kBrass, kOutline, 1.8);
    ellipsePath(cr, x, y, r, r);
    setLinearGradient(cr, x - r, y - r, x + r, y + r,
                      {{0, Rgb::hex(0x3C5A78)}, {1, Rgb::hex(0x1C2A3A)}});
    cairo_fill_preserve(cr);
    outline(cr, kOutline, 1.4);
    if (eyesInside) {
        // Someone below deck is watching.
        for (int s : {-1, 1}) {
            ellipsePath(cr, x + s * 3, y + 1, 2.2, 1.6);
            setColor(cr, Rgb::hex(0xFFE066));
            cairo_fill(cr);
            ellipsePath(cr, x + s * 3 + 0.4, y + 1.3, 0.8, 0.9);
            setColor(cr, kPupil);
            cairo_fill(cr);
        }
    }
    // The glass gleam.
    cairo_move_to(cr, x - r * 0.6, y - r * 0.1);
    cairo_curve_to(cr, x - r * 0.55, y - r * 0.5, x - r * 0.3, y - r * 0.65, x + r * 0.05,
                   y - r * 0.7);
    strokeOnly(cr, palette::white, 1.6, 0.7);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4 + 0.3;
        nail(cr, x + std::cos(a) * (r + 1.3), y + std::sin(a) * (r + 1.3), 0.7);
    }
}

void ironPlate(cairo_t* cr, double cx, double cy, double w, double h, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    roundedRectPath(cr, -w / 2, -h / 2, w, h, 3);
    shadedFill(cr, kIron, kOutline, 1.6);
    highlight(cr, -w * 0.2, -h * 0.2, w * 0.3, h * 0.25, 0.35);
    for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) nail(cr, sx * (w / 2 - 3), sy * (h / 2 - 3), 1.2);
    }
    cairo_restore(cr);
}

// A scroll curling up at each end of the hull.
void endCurl(cairo_t* cr, double x, double y, int side) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, -3, 10);
    cairo_curve_to(cr, -8, 2, -5, -8, 3, -8);
    cairo_curve_to(cr, 10, -8, 12, 2, 6, 4);
    cairo_curve_to(cr, 2, 5, 1, 0, 4, -1);
    strokeOnly(cr, kOutline, 8.5);
    cairo_move_to(cr, -3, 10);
    cairo_curve_to(cr, -8, 2, -5, -8, 3, -8);
    cairo_curve_to(cr, 10, -8, 12, 2, 6, 4);
    cairo_curve_to(cr, 2, 5, 1, 0, 4, -1);
    strokeOnly(cr, palette::woodLight, 4.5);
    cairo_move_to(cr, -4.5, 4);
    cairo_curve_to(cr, -5, -2, -2, -6, 3, -6.4);
    strokeOnly(cr, palette::woodLight.lighter(0.45), 1.3, 0.8);
    cairo_restore(cr);
}

void drawHull(cairo_t* cr) {
    const Rgb woodDark = palette::wood.lighter(-0.22);
    // The body, lighter towards the deck and darker towards the belly.
    hullPath(cr);
    setLinearGradient(cr, 0, 20, 0, 150,
                      {{0, palette::woodLight}, {0.35, palette::wood}, {1, woodDark}});
    cairo_fill(cr);

    cairo_save(cr);
    hullPath(cr);
    cairo_clip(cr);

    // Strakes: the planks follow the hull's curve; each seam has a light lip below it.
    const double seams[] = {0.2, 0.37, 0.54, 0.7, 0.85};
    for (double t : seams) {
        std::vector<Point> pts;
        for (int i = 0; i <= 36; ++i) {
            const double x = i * 10.0;
            pts.push_back({x, strake(x, t)});
        }
        smoothPath(cr, pts);
        strokeOnly(cr, palette::woodGrain, 1.6);
        cairo_save(cr);
        cairo_translate(cr, 0, 1.6);
        smoothPath(cr, pts);
        cairo_restore(cr);
        strokeOnly(cr, palette::woodLight, 1, 0.55);
    }
    // Grain and butt joints, staggered from plank to plank.
    Rng rng(91);
    const double bands[] = {0.11, 0.2, 0.37, 0.54, 0.7, 0.85, 1.0};
    for (int b = 0; b + 1 < 7; ++b) {
        const double t0 = bands[b], t1 = bands[b + 1];
        for (int k = 0; k < 9; ++k) {
            const double x = rng.range(10, 350), len = rng.range(14, 34);
            const double t = mix(t0, t1, rng.range(0.3, 0.7));
            cairo_move_to(cr, x, strake(x, t));
            cairo_curve_to(cr, x + len * 0.3, strake(x, t) - 1.2, x + len * 0.6, strake(x, t) + 1.2,
                           x + len, strake(x + len, t));
            strokeOnly(cr, palette::woodGrain, 0.8, 0.45);
        }
        for (double x = 30 + b * 23; x < 350; x += 88) {
            if (x > 120 && x < 240 && b >= 1 && b <= 4) continue;  // the eye sits here
            const double ya = strake(x, t0) + 1, yb = strake(x, t1) - 1;
            cairo_move_to(cr, x, ya);
            cairo_line_to(cr, x, yb);
            strokeOnly(cr, palette::woodGrain, 1.4);
            nail(cr, x - 3, mix(ya, yb, 0.5), 1.0);
            nail(cr, x + 3, mix(ya, yb, 0.5), 1.0);
        }
    }

    // The keel strip along the belly.
    bandPath(
        cr, [](double x) { return hullBottom(x) - 9; }, [](double x) { return hullBottom(x) + 4; },
        -4, 364);
    setColor(cr, palette::woodGrain);
    cairo_fill(cr);
    std::vector<Point> keel;
    for (int i = 0; i <= 36; ++i) keel.push_back({i * 10.0, hullBottom(i * 10.0) - 9});
    smoothPath(cr, keel);
    strokeOnly(cr, kOutline, 1.5);
    cairo_save(cr);
    cairo_translate(cr, 0, 1.5);
    smoothPath(cr, keel);
    cairo_restore(cr);
    strokeOnly(cr, palette::wood, 1.2, 0.8);

    // The red painted band under the rail, studded with brass.
    bandPath(
        cr, [](double x) { return hullTop(x) + 13; }, [](double x) { return hullTop(x) + 21; }, -4,
        364);
    setVerticalGradient(cr, 83, 91, kRed.lighter(0.15), kRed.lighter(-0.2));
    cairo_fill_preserve(cr);
    outline(cr, kOutline, 1.5);
    for (double x = 12; x < 350; x += 22) {
        const double y = hullTop(x) + 17;
        ellipsePath(cr, x, y, 1.9, 1.9);
        shadedFill(cr, kBrass, kOutline, 0.9);
    }

    // Patches nailed over old holes: the ship has seen a few fights.
    plank(cr, 92, 104, 36, 12, -0.14, Rgb::hex(0xB47A44), 1.6);
    plank(cr, 112, 112, 20, 8, 0.5, Rgb::hex(0xA56D3A), 1.5);
    plank(cr, 322, 116, 26, 10, 0.32, Rgb::hex(0xB47A44), 1.6);
    ironPlate(cr, 256, 106, 24, 16, 0.08);
    ironPlate(cr, 40, 118, 16, 13, -0.2);
    // A rough stitched crack.
    cairo_move_to(cr, 286, 106);
    cairo_line_to(cr, 292, 112);
    cairo_line_to(cr, 289, 117);
    cairo_line_to(cr, 296, 124);
    strokeOnly(cr, palette::woodGrain.lighter(-0.3), 1.6);
    for (double t : {0.2, 0.5, 0.8}) {
        const double x = mix(286, 296, t), y = mix(106, 124, t);
        cairo_move_to(cr, x - 3, y + 1.5);
        cairo_line_to(cr, x + 3, y - 1.5);
    }
    strokeOnly(cr, Rgb::hex(0xE0CFA8), 1.1);

    porthole(cr, 54, 98, 8, false);
    porthole(cr, 300, 98, 8, true);

    // The recessed frames of the two belly trapdoors.
    for (double x0 : {78.0, 242.0}) {
        const double x1 = x0 + 40;
        bandPath(
            cr, [](double x) { return hullBottom(x) - 22; },
            [](double x) { return hullBottom(x) - 10; }, x0, x1);
        setColor(cr, palette::woodGrain.lighter(-0.25));
        cairo_fill_preserve(cr);
        outline(cr, kOutline, 1.4);
        for (double hx : {x0 + 8, x1 - 8}) {
            const double y = hullBottom(hx) - 16;
            roundedRectPath(cr, hx - 3.5, y - 3, 7, 6, 1.5);
            shadedFill(cr, kIron, kOutline, 1.1);
        }
    }

    // Light from the top left, shade towards the lower right.
    {
        cairo_pattern_t* p = cairo_pattern_create_linear(40, 30, 330, 170);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.16);
        cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.17, 0.1, 0.05, 0.38);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    highlight(cr, 90, 78, 70, 12, 0.22);
    cairo_restore(cr);

    // The cap rail along the deck edge.
    bandPath(
        cr, [](double x) { return hullTop(x) - 2; }, [](double x) { return hullTop(x) + 7; }, 4,
        356);
    setVerticalGradient(cr, 66, 77, palette::woodLight.lighter(0.1), palette::wood);
    cairo_fill_preserve(cr);
    outline(cr, kOutline, 1.6);
    std::vector<Point> capLine;
    for (int i = 1; i <= 35; ++i) capLine.push_back({i * 10.0, hullTop(i * 10.0) + 0.6});
    smoothPath(cr, capLine);
    strokeOnly(cr, palette::woodLight.lighter(0.45), 1.3, 0.8);

    // Iron hinge brackets for the two end trapdoors, under the curled ends.
    for (int s : {-1, 1}) {
        const double x = s < 0 ? 9 : 351;
        cairo_save(cr);
        cairo_translate(cr, x, 82);
        roundedRectPath(cr, -7, -8, 14, 13, 3);
        shadedFill(cr, kIron, kOutline, 1.5);
        nail(cr, 0, -2, 1.6);
        cairo_restore(cr);
    }

    hullPath(cr);
    outline(cr, kOutline, 2.4);
    endCurl(cr, 10, 20, -1);
    endCurl(cr, 350, 20, 1);
}

void drawRope(cairo_t* cr) {
    const Rgb rope = Rgb::hex(0xC9A46A);
    auto ropeLine = [&](double y0, double sag) {
        cairo_move_to(cr, 9, y0);
        cairo_curve_to(cr, 60, y0 + sag * 1.33, 166, y0 + sag * 1.33, 217, y0);
    };
    // Two posts at the back of the deck.
    for (double x : {9.0, 217.0}) {
        roundedRectPath(cr, x - 4, 8, 8, 72, 3);
        shadedFill(cr, palette::wood, kOutline, 1.8);
        cairo_move_to(cr, x - 1.5, 14);
        cairo_line_to(cr, x - 1.5, 70);
        strokeOnly(cr, palette::woodLight, 1.2, 0.7);
        ellipsePath(cr, x, 7, 5.5, 5.5);
        shadedFill(cr, kBrass, kOutline, 1.6);
        highlight(cr, x - 1.8, 5, 2, 1.6, 0.8);
    }
    for (auto [y0, sag] : {std::pair{16.0, 26.0}, std::pair{44.0, 14.0}}) {
        ropeLine(y0, sag);
        strokeOnly(cr, kOutline, 4.6);
        ropeLine(y0, sag);
        strokeOnly(cr, rope, 2.4);
    }
    // Pennants in the crew's colours hang from the top rope.
    const Rgb colours[] = {kRed, kBrass, palette::goblinB, kRed, kBrass, palette::goblinB, kRed};
    for (int i = 0; i < 7; ++i) {
        const double t = (i + 1) / 8.0;
        const double u = 1 - t;
        const double x = u * u * u * 9 + 3 * u * u * t * 60 + 3 * u * t * t * 166 + t * t * t * 217;
        const double y = 16 + (3 * u * u * t + 3 * u * t * t) * 26 * 1.33;
        const double sway = (i % 2 ? 1.5 : -1.5);
        // The pennant's top edge lies along the rope's slope there.
        const double dx = 3 * u * u * 51 + 6 * u * t * 106 + 3 * t * t * 51;
        const double dy = (3 * u * u - 3 * t * t) * 26 * 1.33;
        const double slope = dy / dx;
        polygonPath(cr, {{x - 8, y - 8 * slope}, {x + 8, y + 8 * slope}, {x + sway, y + 17}});
        shadedFill(cr, colours[i], kOutline, 1.5);
        cairo_move_to(cr, x - 5, y + 1.5);
        cairo_line_to(cr, x + 1, y + 1.5);
        strokeOnly(cr, palette::white, 1.2, 0.45);
    }
    ropeLine(16, 26);
    strokeOnly(cr, kOutline, 4.6);
    ropeLine(16, 26);
    strokeOnly(cr, rope, 2.4);
    // The twist of the rope.
    cairo_set_dash(cr, std::vector<double>{1.2, 3}.data(), 2, 0);
    ropeLine(16.5, 26);
    strokeOnly(cr, rope.lighter(-0.35), 1.4);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// A trapdoor of three planks; its hinges are on its left edge, which becomes
// the top when it swings open.
void drawDoor(cairo_t* cr) {
    roundedRectPath(cr, 1.5, 1.5, 61, 41, 4);
    setLinearGradient(
        cr, 0, 0, 64, 0,
        {{0, palette::woodLight}, {0.4, palette::wood}, {1, palette::wood.lighter(-0.25)}});
    cairo_fill_preserve(cr);
    outline(cr, kOutline, 2);
    cairo_save(cr);
    roundedRectPath(cr, 1.5, 1.5, 61, 41, 4);
    cairo_clip(cr);
    for (double y : {15.0, 29.0}) {
        cairo_move_to(cr, 2, y);
        cairo_line_to(cr, 62, y);
        strokeOnly(cr, palette::woodGrain, 1.6);
        cairo_move_to(cr, 4, y + 1.5);
        cairo_line_to(cr, 60, y + 1.5);
        strokeOnly(cr, palette::woodLight, 0.9, 0.6);
    }
    Rng rng(7);
    for (int i = 0; i < 9; ++i) {
        const double x = rng.range(8, 44), y = 4 + (i % 3) * 14 + rng.range(1, 8);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 5, y - 1, x + 9, y + 1, x + 14, y);
        strokeOnly(cr, palette::woodGrain, 0.8, 0.5);
    }
    cairo_restore(cr);
    // A cross batten holds the planks together.
    cairo_move_to(cr, 44, 5);
    cairo_line_to(cr, 44, 39);
    strokeOnly(cr, kOutline, 7);
    cairo_move_to(cr, 44, 5);
    cairo_line_to(cr, 44, 39);
    strokeOnly(cr, palette::wood.lighter(-0.1), 4);
    // Iron hinge straps reaching in from the hinged edge.
    for (double y : {9.0, 35.0}) {
        cairo_move_to(cr, 3, y);
        cairo_line_to(cr, 30, y);
        cairo_line_to(cr, 34, y);
        strokeOnly(cr, kOutline, 6.5);
        cairo_move_to(cr, 3, y);
        cairo_line_to(cr, 33, y);
        strokeOnly(cr, kIron, 3.6);
        cairo_move_to(cr, 4, y - 0.8);
        cairo_line_to(cr, 30, y - 0.8);
        strokeOnly(cr, kIron.lighter(0.4), 1, 0.7);
        nail(cr, 12, y, 1.1);
        nail(cr, 25, y, 1.1);
        roundedRectPath(cr, 0.5, y - 4, 5, 8, 2);
        shadedFill(cr, kIron, kOutline, 1.2);
    }
    // The pull ring.
    ellipsePath(cr, 56, 22, 3.5, 4.5);
    strokeOnly(cr, kOutline, 3.2);
    ellipsePath(cr, 56, 22, 3.5, 4.5);
    strokeOnly(cr, kBrass, 1.6);
}

// Two crossed sticking plasters, slightly askew, with a pad where they cross.
void drawBandage(cairo_t* cr) {
    const Rgb tape = Rgb::hex(0xF3D6A6), pad = Rgb::hex(0xFFF7EA);
    for (int s : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 53, 23);
        cairo_rotate(cr, s * 0.27 + 0.03);
        roundedRectPath(cr, -47, -8.5, 94, 17, 7);
        shadedFill(cr, tape, kOutline, 2);
        // Tiny breathing holes.
        for (double x = -40; x <= 40; x += 6) {
            if (std::abs(x) < 12) continue;
            for (double y : {-3.5, 3.5}) {
                ellipsePath(cr, x + (y > 0 ? 3 : 0), y, 0.8, 0.8);
                setColor(cr, tape.lighter(-0.25));
                cairo_fill(cr);
            }
        }
        cairo_move_to(cr, -40, -5.5);
        cairo_line_to(cr, 40, -5.5);
        strokeOnly(cr, palette::white, 1.3, 0.5);
        cairo_restore(cr);
    }
    roundedRectPath(cr, 41, 14, 24, 18, 4);
    shadedFill(cr, pad, kOutline, 1.6);
    highlight(cr, 48, 19, 6, 3, 0.7);
}

// The big painted eye on the prow, in a flame-shaped war paint mark.
void eyeSurroundPath(cairo_t* cr) {
    cairo_move_to(cr, 3, 30);
    cairo_curve_to(cr, 14, 10, 34, 3, 52, 4);
    cairo_curve_to(cr, 72, 5, 86, 12, 94, 22);
    cairo_curve_to(cr, 88, 24, 90, 30, 93, 34);
    cairo_curve_to(cr, 80, 50, 60, 54, 46, 53);
    cairo_curve_to(cr, 28, 52, 12, 44, 3, 30);
    cairo_close_path(cr);
}

void eyeSurround(cairo_t* cr) {
    eyeSurroundPath(cr);
    setLinearGradient(
        cr, 10, 5, 80, 55,
        {{0, Rgb::hex(0xFFD54F)}, {0.5, Rgb::hex(0xF29F05)}, {1, Rgb::hex(0xD9601A)}});
    cairo_fill_preserve(cr);
    outline(cr, kOutline, 2);
    highlight(cr, 30, 14, 16, 5, 0.4);
}

void almondPath(cairo_t* cr) {
    cairo_move_to(cr, 14, 31);
    cairo_curve_to(cr, 26, 12, 66, 10, 82, 27);
    cairo_curve_to(cr, 68, 46, 28, 48, 14, 31);
    cairo_close_path(cr);
}

void drawEye(cairo_t* cr, bool open) {
    // Drawn on a 96 × 56 grid, shrunk to fit between the rail and the keel.
    cairo_scale(cr, 84.0 / 96, 48.0 / 56);
    eyeSurround(cr);
    if (open) {
        almondPath(cr);
        setVerticalGradient(cr, 14, 46, palette::white, Rgb::hex(0xE6DCC6));
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        // The iris looks down at the knight.
        ellipsePath(cr, 49, 33, 13, 13);
        setLinearGradient(
            cr, 38, 22, 60, 46,
            {{0, Rgb::hex(0x7FD34E)}, {0.6, Rgb::hex(0x3F8F2A)}, {1, Rgb::hex(0x245A1C)}});
        cairo_fill_preserve(cr);
        outline(cr, kOutline, 1.6);
        ellipsePath(cr, 49.5, 34, 6.5, 7);
        setColor(cr, kPupil);
        cairo_fill(cr);
        ellipsePath(cr, 45, 28.5, 3, 2.6);
        setColor(cr, palette::white);
        cairo_fill(cr);
        ellipsePath(cr, 53, 38, 1.3, 1.3);
        setColor(cr, palette::white, 0.8);
        cairo_fill(cr);
        // The upper lid's shadow.
        cairo_move_to(cr, 10, 33);
        cairo_curve_to(cr, 26, 16, 66, 14, 86, 29);
        cairo_line_to(cr, 86, 10);
        cairo_line_to(cr, 10, 10);
        cairo_close_path(cr);
        setColor(cr, Rgb::hex(0x8A6A40), 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
        almondPath(cr);
        outline(cr, kOutline, 2.2);
        // A thick upper lid line with a flick, and an angry painted brow.
        cairo_move_to(cr, 12, 31);
        cairo_curve_to(cr, 26, 11, 66, 9, 84, 26);
        cairo_line_to(cr, 89, 21);
        strokeOnly(cr, kOutline, 4.2);
    } else {
        // Squeezed shut, with wrinkles of pain.
        cairo_move_to(cr, 14, 30);
        cairo_curve_to(cr, 30, 40, 64, 40, 82, 28);
        strokeOnly(cr, kOutline, 4.2);
        for (int i = 0; i < 4; ++i) {
            const double x = 26 + i * 14, y = 36.5 - (i == 1 || i == 2 ? 1.5 : 0);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - 2 + i * 1.4, y + 6);
        }
        strokeOnly(cr, kOutline, 2.2);
        for (int s : {0, 1}) {
            const double x = s ? 84 : 12;
            cairo_move_to(cr, x + (s ? 0 : 0), 24);
            cairo_line_to(cr, x + (s ? 6 : -5), 20);
            cairo_move_to(cr, x + (s ? 1 : -1), 30);
            cairo_line_to(cr, x + (s ? 8 : -7), 30);
        }
        strokeOnly(cr, kOutline, 2);
    }
    // The brow, slanting down to the middle: a scowl.
    cairo_move_to(cr, 18, 12);
    cairo_curve_to(cr, 34, 2, 58, 2, 78, 12);
    cairo_curve_to(cr, 60, open ? 10 : 14, 36, open ? 9 : 13, 18, 12);
    cairo_close_path(cr);
    shadedFill(cr, Rgb::hex(0x6B2A12), kOutline, 1.5);
}

// The hull caught in a flash: its own picture pushed towards a warm white, so
// the outline, planks and patches still show through, with the light pooling
// along the edge. The eye is a sprite of its own in front of the hull, which
// the fight centres on (180, 101) of this picture; the flash leaves a hole
// there, so the eye (open or already shut) still glares out of it.
void drawHullFlash(cairo_t* cr) {
    const Rgb flash = Rgb::hex(0xFFF8E0);
    cairo_push_group(cr);
    drawHull(cr);
    cairo_pattern_t* hull = cairo_pop_group(cr);
    cairo_set_source(cr, hull);
    cairo_paint(cr);
    cairo_pattern_destroy(hull);
    // ATOP keeps the hull's own coverage: only its pixels whiten.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    setColor(cr, flash, 0.7);
    cairo_paint(cr);
    // The glow along the rim, and a little more light on the upper left.
    cairo_save(cr);
    hullPath(cr);
    cairo_clip(cr);
    for (const auto& [width, alpha] : {std::pair{22.0, 0.16}, {13.0, 0.2}, {6.0, 0.28}}) {
        hullPath(cr);
        strokeOnly(cr, palette::white, width, alpha);
    }
    cairo_restore(cr);
    {
        cairo_pattern_t* p = cairo_pattern_create_linear(40, 20, 300, 160);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.3);
        cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    cairo_restore(cr);
    // The outline again, warm and light, so the flash keeps the hull's shape.
    hullPath(cr);
    outline(cr, Rgb::hex(0xB08A5E), 1.6);
    // The hole for the eye, the shape of its painted surround.
    cairo_save(cr);
    cairo_translate(cr, 180 - 42, 101 - 24);
    cairo_scale(cr, 84.0 / 96, 48.0 / 56);
    eyeSurroundPath(cr);
    cairo_restore(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    setColor(cr, palette::white);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// One propeller under the hull, seen from the side: three blades turning
// about a vertical shaft. `turn` is the blades' angle; `spinning` adds the
// haze of the swept disc and a smear behind each blade. The fight hangs the
// three hubs 62 units apart, so the blades reach 25 and the discs keep a gap.
void drawPropeller(cairo_t* cr, double turn, bool spinning) {
    const double hx = 42, hy = 13, reach = 25;
    // Mount plate and shaft.
    roundedRectPath(cr, hx - 9, 0, 18, 5, 2);
    shadedFill(cr, kIron, kOutline, 1.5);
    roundedRectPath(cr, hx - 3, 3, 6, 10, 1.5);
    shadedFill(cr, kIron.lighter(-0.1), kOutline, 1.4);
    // The blades sweep a flat disc seen a little from below, so a tip runs
    // round an ellipse and a blade pointing at us shrinks into the hub.
    const double tilt = 3.6;
    const auto bladePath = [&](double a) {
        const double tx = reach * std::cos(a), ty = tilt * std::sin(a);
        const double len = std::hypot(tx, ty);
        const double thick = 2.1 + 1.4 * std::abs(std::sin(a));
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        cairo_rotate(cr, std::atan2(ty, tx));
        cairo_move_to(cr, 0, -1.8);
        cairo_curve_to(cr, len * 0.4, -thick - 0.4, len * 0.85, -thick, len, 0);
        cairo_curve_to(cr, len * 0.85, thick * 0.8, len * 0.4, thick * 0.6, 0, 1.8);
        cairo_close_path(cr);
        cairo_restore(cr);
        return len;
    };
    const auto blade = [&](double a) {
        bladePath(a);
        shadedFill(cr, palette::woodLight, kOutline, 1.4);
        // The red painted tip foreshortens with the blade, so it never pops in or out.
        cairo_save(cr);
        const double len = bladePath(a);
        cairo_clip(cr);
        cairo_translate(cr, hx, hy);
        cairo_rotate(cr, std::atan2(tilt * std::sin(a), reach * std::cos(a)));
        cairo_rectangle(cr, len * 0.74, -8, len, 16);
        setColor(cr, kRed);
        cairo_fill(cr);
        cairo_restore(cr);
        bladePath(a);
        outline(cr, kOutline, 1.4);
    };
    const auto smear = [&](double a) {
        // Fading ghosts of the blade's last few degrees.
        for (int k = 3; k >= 1; --k) {
            bladePath(a - k * 0.13);
            setColor(cr, palette::woodLight.lighter(0.3), 0.16 + 0.07 * (3 - k));
            cairo_fill(cr);
        }
    };
    if (spinning) {
        // The disc the blades sweep: a pale haze, brighter on its near rim.
        ellipsePath(cr, hx, hy + 0.4, reach + 1.5, 4.6);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, hy - 4.6, 0, hy + 5);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.12);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.42);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, kOutline, 0.3);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_save(cr);
        ellipsePath(cr, hx, hy + 0.4, reach + 0.3, 3.6);
        cairo_rectangle(cr, hx - reach - 3, hy + 1.2, 2 * reach + 6, 6);
        cairo_clip(cr);
        ellipsePath(cr, hx, hy + 0.4, reach + 0.3, 3.6);
        strokeOnly(cr, palette::white, 1.1, 0.6);
        cairo_restore(cr);
    }
    // Blades behind the hub first, then the hub, then the near ones.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 3; ++i) {
            const double a = turn + i * 2 * kPi / 3;
            if ((std::sin(a) > 0) != (pass == 1)) continue;
            if (spinning) smear(a);
            blade(a);
        }
        if (pass == 0) {
            cairo_move_to(cr, hx - 5, hy);
            cairo_curve_to(cr, hx - 5, hy + 5, hx - 1.7, hy + 9.5, hx, hy + 11);
            cairo_curve_to(cr, hx + 1.7, hy + 9.5, hx + 5, hy + 5, hx + 5, hy);
            cairo_curve_to(cr, hx + 5, hy - 3.4, hx - 5, hy - 3.4, hx - 5, hy);
            cairo_close_path(cr);
            shadedFill(cr, kBrass, kOutline, 1.5);
            highlight(cr, hx - 1.9, hy + 1, 1.5, 2.6, 0.8);
        }
    }
}

// The ship far off in the sky: small, hazy and bobbing, its propellers a blur.
void drawFarAway(cairo_t* cr, int frame) {
    const double bob = 1.3 * std::sin(frame * 2 * kPi / 9);
    cairo_push_group(cr);
    cairo_translate(cr, 0, bob);
    // Crew heads and the king's crown peeking over the rail.
    for (double x : {25.0, 47.0}) {
        ellipsePath(cr, x, 15, 3.4, 3);
        shadedFill(cr, kCrewSkin, kOutline, 1);
        polygonPath(cr, {{x - 3, 12.5}, {x + 3, 12.5}, {x, 9}});
        flatFill(cr, kRed, kOutline, 0.8);
    }
    ellipsePath(cr, 36, 14, 4.2, 3.8);
    shadedFill(cr, kKingSkin, kOutline, 1);
    polygonPath(
        cr, {{32.5, 11.5}, {33, 7}, {34.8, 9.5}, {36, 6.5}, {37.2, 9.5}, {39, 7}, {39.5, 11.5}});
    flatFill(cr, palette::princessCrown, kOutline, 0.8);
    // The hull, the big one's outline shrunk to a sixth.
    cairo_save(cr);
    cairo_translate(cr, 6, 8);
    cairo_scale(cr, 60.0 / 360, 60.0 / 360);
    hullPath(cr);
    cairo_restore(cr);
    setVerticalGradient(cr, 10, 34, palette::woodLight, palette::wood.lighter(-0.15));
    cairo_fill_preserve(cr);
    outline(cr, kOutline, 1.2);
    // Red band, eye, curls.
    cairo_move_to(cr, 12, 22);
    cairo_curve_to(cr, 25, 23.5, 47, 23.5, 60, 22);
    strokeOnly(cr, kRed, 1.8);
    ellipsePath(cr, 36, 25.5, 5.5, 3.2);
    flatFill(cr, Rgb::hex(0xF29F05), kOutline, 0.8);
    ellipsePath(cr, 36, 25.8, 3.6, 1.9);
    flatFill(cr, palette::white, kOutline, 0.6);
    ellipsePath(cr, 36.2, 26.3, 1.2, 1.2);
    setColor(cr, kPupil);
    cairo_fill(cr);
    // Propellers: a spinning flicker.
    for (int i = 0; i < 3; ++i) {
        const double x = 26 + i * 10.3, y = 34.5;
        cairo_move_to(cr, x, y - 2.5);
        cairo_line_to(cr, x, y);
        strokeOnly(cr, kIron, 1.2);
        const double w = 4.5 + 2 * std::abs(std::cos((frame + i * 2) * kPi / 4.5));
        ellipsePath(cr, x, y, w, 1.2);
        setColor(cr, palette::white, 0.5);
        cairo_fill(cr);
        cairo_move_to(cr, x - w * std::cos((frame + i) * 0.9), y);
        cairo_line_to(cr, x + w * std::cos((frame + i) * 0.9), y);
        strokeOnly(cr, palette::woodLight.lighter(-0.2), 1.2);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // Distance haze tints only what was drawn.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    setColor(cr, palette::skyHorizon, 0.25);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

void registerShip(Registry& r) {
    r.add(ImageEntry{"assets/boss/boatMain.png", 360, 158,
                     [](cairo_t* cr, double) { drawHull(cr); }});
    // The hit flash, shown over the hull for a moment: same size, same place.
    r.add(ImageEntry{"assets/boss/boatMainWhite.png", 360, 158,
                     [](cairo_t* cr, double) { drawHullFlash(cr); }});
    r.add(
        ImageEntry{"assets/boss/backRope.png", 226, 76, [](cairo_t* cr, double) { drawRope(cr); }});
    r.add(
        ImageEntry{"assets/boss/boatDoor.png", 64, 44, [](cairo_t* cr, double) { drawDoor(cr); }});
    r.add(ImageEntry{"assets/boss/bandage.png", 106, 46,
                     [](cairo_t* cr, double) { drawBandage(cr); }});

    r.add(SheetEntry{"assets/boss/boatEye",
                     {SetEntry{"open", 1, 1, 84, 48, -1, -1,
                               [](cairo_t* cr, int, double) { drawEye(cr, true); }},
                      SetEntry{"closed", 1, 1, 84, 48, -1, -1,
                               [](cairo_t* cr, int, double) { drawEye(cr, false); }}}});

    // The anchor is the hub, which the fight places under the hull. Three
    // blades repeat every third of a turn, so five even steps of 24° loop;
    // starting at 6° no blade ever points straight at us.
    r.add(SheetEntry{"assets/boss/propeller",
                     {SetEntry{"turning", 5, 0, 84, 28, 42, 13,
                               [](cairo_t* cr, int frame, double) {
                                   drawPropeller(cr, 0.105 + frame * (2 * kPi / 3) / 5, true);
                               }},
                      SetEntry{"static", 5, 1, 84, 28, 42, 13,
                               [](cairo_t* cr, int, double) { drawPropeller(cr, 0.35, false); }}}});

    r.add(SheetEntry{"assets/boss/boatFarAway",
                     {SetEntry{"boatFarAway", 9, 0, 72, 46, -1, -1,
                               [](cairo_t* cr, int frame, double) { drawFarAway(cr, frame); }}}});
}

}  // namespace artgen::boss
