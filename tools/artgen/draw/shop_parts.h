#pragma once

// Drawing moves shared by the shop's pictures: the store, the share view, the
// continue dialog and the small status icons. The game writes its texts in
// white over most of these, so every surface that carries text is a warm,
// darker face framed by the cream panel rim.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "Registry.h"
#include "Style.h"

namespace artgen::shop {

inline constexpr double kPi = std::numbers::pi;

void registerStore(Registry& r);
void registerShare(Registry& r);
void registerDialogs(Registry& r);

namespace col {
// Facets of the blue diamond, lightest to deepest.
inline constexpr Rgb gem0 = Rgb::hex(0xE6FAFF), gem1 = Rgb::hex(0xA8EBFF),
                     gem2 = Rgb::hex(0x63CDF8), gem3 = Rgb::hex(0x37A6EE),
                     gem4 = Rgb::hex(0x1F7BD6), gem5 = Rgb::hex(0x1659AE);
inline constexpr Rgb gemLine = Rgb::hex(0x0F3F7E), gemOutline = Rgb::hex(0x123A6B);
// The face under white texts: caramel wood.
inline constexpr Rgb caramel = Rgb::hex(0xB87434), caramelDark = Rgb::hex(0x8A4E1E),
                     caramelLight = Rgb::hex(0xD39457);
inline constexpr Rgb gold = Rgb::hex(0xFFD54F), goldDark = Rgb::hex(0xC99A1E);
inline constexpr Rgb heart = Rgb::hex(0xF0424F), red = Rgb::hex(0xE53935);
inline constexpr Rgb blue = Rgb::hex(0x4F93E8), blueDark = Rgb::hex(0x1E63B5);
inline constexpr Rgb sky = Rgb::hex(0x6CC4F5), skyDark = Rgb::hex(0x1E8ACB);
inline constexpr Rgb green = Rgb::hex(0x8BD35F), greenDark = Rgb::hex(0x3E8A2E);
}  // namespace col

inline void fillPolygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, Rgb c,
                        double alpha = 1) {
    polygonPath(cr, pts);
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

// A four-pointed twinkle, white with a soft halo.
inline void sparkle(cairo_t* cr, double cx, double cy, double r, double alpha = 1) {
    glow(cr, cx, cy, r * 0.9, palette::white, Rgb::hex(0xCFF4FF), alpha * 0.6);
    twinklePath(cr, cx, cy, r, 0.12);
    setColor(cr, palette::white, alpha);
    cairo_fill(cr);
}

// The cut diamond: a crown of five facets over a pavilion of four, lit from
// the top left. (cx, cy) is the middle of its box of w × h.
inline void gem(cairo_t* cr, double cx, double cy, double w, double h,
                double outlineWidth = kIconOutline, bool shine = true) {
    const double t = cy - h * 0.5, g = cy - h * 0.14, p = cy + h * 0.5;
    auto X = [&](double f) { return cx + f * w; };
    // Crown zigzag, girdle and table points alternating.
    const std::vector<std::pair<double, double>> zig = {{X(-0.5), g}, {X(-0.3), t}, {X(-0.17), g},
                                                        {X(0), t},    {X(0.17), g}, {X(0.3), t},
                                                        {X(0.5), g}};
    const Rgb crown[5] = {col::gem1, col::gem0, col::gem2, col::gem1, col::gem3};
    for (int i = 0; i < 5; ++i) fillPolygon(cr, {zig[i], zig[i + 1], zig[i + 2]}, crown[i]);
    // Pavilion: fans from the girdle to the point, darker to the right.
    const double gx[5] = {-0.5, -0.25, 0, 0.25, 0.5};
    const Rgb pav[4] = {col::gem2, col::gem3, col::gem4, col::gem5};
    for (int i = 0; i < 4; ++i)
        fillPolygon(cr, {{X(gx[i]), g}, {X(gx[i + 1]), g}, {cx, p}}, pav[i]);
    // A lighter band just under the girdle catches the light.
    fillPolygon(cr, {{X(-0.5), g}, {X(0.5), g}, {X(0.44), g + h * 0.07}, {X(-0.44), g + h * 0.07}},
                palette::white, 0.25);
    // Facet lines, thin and blue so the stone stays clean.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(0.6, outlineWidth * 0.5));
    setColor(cr, col::gemLine, 0.45);
    cairo_move_to(cr, X(-0.5), g);
    cairo_line_to(cr, X(0.5), g);
    for (int i = 1; i < 6; ++i) {
        cairo_move_to(cr, zig[i].first, zig[i].second);
        cairo_line_to(cr, zig[i + 1].first, zig[i + 1].second);
    }
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, X(gx[i]), g);
        cairo_line_to(cr, cx, p);
    }
    cairo_stroke(cr);
    // The silhouette.
    polygonPath(cr, {{X(-0.3), t}, {X(0.3), t}, {X(0.5), g}, {cx, p}, {X(-0.5), g}});
    outline(cr, col::gemOutline, outlineWidth);
    if (shine) {
        // A gleam across the upper-left crown facet.
        fillPolygon(cr,
                    {{X(-0.38), g - h * 0.06},
                     {X(-0.27), t + h * 0.07},
                     {X(-0.21), t + h * 0.07},
                     {X(-0.31), g - h * 0.06}},
                    palette::white, 0.85);
    }
}

// A panel: cream rim with the house border around a caramel face, the face
// sunk a little (a shade along its top edge) so white words sit well on it.
inline void woodPanel(cairo_t* cr, double x, double y, double w, double h, double r, double rim = 5,
                      Rgb face = col::caramel) {
    roundedRectPath(cr, x, y, w, h, r);
    setVerticalGradient(cr, y, y + h, palette::panel, Rgb::hex(0xF3DDAE));
    cairo_fill_preserve(cr);
    outline(cr, palette::panelBorder, 2);
    const double ix = x + rim, iy = y + rim, iw = w - 2 * rim, ih = h - 2 * rim;
    const double ir = std::max(2.0, r - rim * 0.7);
    roundedRectPath(cr, ix, iy, iw, ih, ir);
    setVerticalGradient(cr, iy, iy + ih, face.lighter(0.08), face.lighter(-0.12));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Soft grain streaks along the wood.
    Rng rng(static_cast<std::uint64_t>(w * 7 + h * 13));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double gy = iy + 7; gy < iy + ih - 3; gy += 8) {
        const double len = rng.range(iw * 0.15, iw * 0.4);
        const double sx = rng.range(ix, ix + iw - len);
        cairo_move_to(cr, sx, gy + rng.range(-1.5, 1.5));
        cairo_rel_curve_to(cr, len * 0.3, -1.2, len * 0.7, 1.2, len, 0);
        cairo_set_line_width(cr, 1.2);
        setColor(cr, col::caramelDark, 0.22);
        cairo_stroke(cr);
    }
    // The sunk edge: dark along the top, light along the bottom.
    cairo_new_path(cr);
    roundedRectPath(cr, ix, iy, iw, ih, ir);
    cairo_set_line_width(cr, 3);
    setLinearGradient(cr, 0, iy, 0, iy + ih,
                      {{0, col::caramelDark.lighter(-0.35)},
                       {0.25, col::caramelDark},
                       {0.7, face},
                       {1, col::caramelLight}},
                      0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    roundedRectPath(cr, ix, iy, iw, ih, ir);
    outline(cr, palette::panelBorder, 1.2);
}

// The cream panel alone, with a soft drop below it.
inline void creamPanel(cairo_t* cr, double x, double y, double w, double h, double r,
                       double border = 2.5) {
    roundedRectPath(cr, x + 1, y + 4, w - 2, h - 3, r);
    setColor(cr, palette::outlineUi, 0.22);
    cairo_fill(cr);
    roundedRectPath(cr, x, y, w, h - 2, r);
    setVerticalGradient(cr, y, y + h, palette::panel, Rgb::hex(0xF6E2B8));
    cairo_fill_preserve(cr);
    outline(cr, palette::panelBorder, border);
    roundedRectPath(cr, x + 4, y + 4, w - 8, h - 10, std::max(2.0, r - 4));
    cairo_set_line_width(cr, 1.2);
    setColor(cr, palette::white, 0.7);
    cairo_stroke(cr);
}

// A button face like the house one, but with a slim gloss along the top so the
// white words the game writes across its middle stay crisp.
inline void slimButton(cairo_t* cr, double x, double y, double w, double h, double r,
                       Rgb top = palette::buttonTop, Rgb bottom = palette::buttonBottom) {
    const double edge = std::max(3.0, h * 0.09);
    roundedRectPath(cr, x, y + edge, w, h - edge, r);
    setColor(cr, bottom.lighter(-0.35));
    cairo_fill_preserve(cr);
    outline(cr, palette::outlineUi, kIconOutline);
    roundedRectPath(cr, x, y, w, h - edge, r);
    setLinearGradient(cr, 0, y, 0, y + h - edge, {{0, top.lighter(0.2)}, {0.45, top}, {1, bottom}});
    cairo_fill_preserve(cr);
    outline(cr, palette::outlineUi, kIconOutline);
    const double gh = std::min(9.0, (h - edge) * 0.2);
    roundedRectPath(cr, x + r * 0.45, y + 2.5, w - r * 0.9, gh, gh / 2);
    setVerticalGradient(cr, y + 2.5, y + 2.5 + gh, palette::white, palette::white, 0.5);
    cairo_fill(cr);
    // A faint lower lip inside the face gives it volume.
    roundedRectPath(cr, x + 3, y + h - edge - 6, w - 6, 4, 2);
    setColor(cr, bottom.lighter(-0.15), 0.5);
    cairo_fill(cr);
}

// Strokes the current path as a white line with the dark outline around it.
inline void whiteStroke(cairo_t* cr, double width, double border = kIconOutline) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width + 2 * border);
    setColor(cr, palette::outlineUi);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    setColor(cr, palette::white);
    cairo_stroke(cr);
}

// A heart shape centred on (cx, cy), `s` wide.
inline void heartPath(cairo_t* cr, double cx, double cy, double s) {
    const double k = s / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + k * 0.9);
    cairo_curve_to(cr, cx - k * 0.4, cy + k * 0.55, cx - k * 1.05, cy + k * 0.1, cx - k,
                   cy - k * 0.35);
    cairo_curve_to(cr, cx - k * 0.95, cy - k * 0.95, cx - k * 0.2, cy - k * 1.05, cx, cy - k * 0.5);
    cairo_curve_to(cr, cx + k * 0.2, cy - k * 1.05, cx + k * 0.95, cy - k * 0.95, cx + k,
                   cy - k * 0.35);
    cairo_curve_to(cr, cx + k * 1.05, cy + k * 0.1, cx + k * 0.4, cy + k * 0.55, cx, cy + k * 0.9);
    cairo_close_path(cr);
}

// A puffy cloud of overlapping circles, filled flat.
inline void cloud(cairo_t* cr, double cx, double cy, double w, Rgb c, double alpha) {
    const double k = w / 100;
    cairo_new_path(cr);
    ellipsePath(cr, cx - 28 * k, cy + 4 * k, 24 * k, 16 * k);
    ellipsePath(cr, cx - 4 * k, cy - 8 * k, 28 * k, 24 * k);
    ellipsePath(cr, cx + 26 * k, cy + 2 * k, 22 * k, 18 * k);
    roundedRectPath(cr, cx - 48 * k, cy + 2 * k, 96 * k, 18 * k, 9 * k);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

}  // namespace artgen::shop
