#pragma once

// Drawing moves shared by the knight's pictures: the hero, his shots, the
// pickups and the bursts. Everything lives in one namespace so the files of
// this domain agree on colours and shapes.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Registry.h"
#include "Style.h"

namespace artgen::kn {

inline constexpr double kPi = std::numbers::pi;

void registerHero(Registry& r);
void registerBursts(Registry& r);
void registerItems(Registry& r);

namespace col {
inline constexpr Rgb skin = Rgb::hex(0xF8CDA4), cheek = Rgb::hex(0xF28B82);
inline constexpr Rgb gold = Rgb::hex(0xFFD54F), goldDark = Rgb::hex(0xC99A1E);
inline constexpr Rgb bronze = Rgb::hex(0xD9A441), iron = Rgb::hex(0x5D6B73);
inline constexpr Rgb leather = Rgb::hex(0x8D5A2B), bootBrown = Rgb::hex(0x7A4A24);
inline constexpr Rgb smoke = Rgb::hex(0xE8E2D6), smokeDark = Rgb::hex(0x8A8078);
inline constexpr Rgb flashCore = Rgb::hex(0xFFF8D0), flashYellow = Rgb::hex(0xFFE066);
inline constexpr Rgb curseDeep = Rgb::hex(0x3A0A8C);
inline constexpr Rgb heart = Rgb::hex(0xF0424F), gem = Rgb::hex(0x4FC3F7);
}  // namespace col

// Fills the path with the house shading, but with the light fixed to the top
// left of the screen whatever the current transform (mirrored or rotated parts).
inline void shade(cairo_t* cr, Rgb base, double outlineWidth = kCharacterOutline,
                  Rgb outlineColour = palette::outlineCharacter, double alpha = 1) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    double dx0 = 1e9, dy0 = 1e9, dx1 = -1e9, dy1 = -1e9;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        dx0 = std::min(dx0, xs[i]);
        dy0 = std::min(dy0, ys[i]);
        dx1 = std::max(dx1, xs[i]);
        dy1 = std::max(dy1, ys[i]);
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    setLinearGradient(cr, dx0, dy0, dx1, dy1,
                      {{0, base.lighter(0.3)}, {0.45, base}, {1, base.lighter(-0.3)}}, alpha);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    if (outlineWidth > 0) {
        cairo_save(cr);
        cairo_push_group(cr);
        outline(cr, outlineColour, outlineWidth);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    } else {
        cairo_new_path(cr);
    }
}

// A radial glow with no white core, for soft auras.
inline void softGlow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    if (radius <= 0 || alpha <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// An elliptic glow (scaled radial), for vignettes and ground rings.
inline void ellipseGlow(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c,
                        double alpha) {
    if (rx <= 0 || ry <= 0 || alpha <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    softGlow(cr, 0, 0, 1, c, alpha);
    cairo_restore(cr);
}

// A flame tongue standing on (x, y) with its tip `h` above, leaning by `lean`.
inline void flamePath(cairo_t* cr, double x, double y, double w, double h, double lean = 0) {
    const double r = w / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + lean, y - h);
    cairo_curve_to(cr, x + lean * 0.4 + r * 0.5, y - h * 0.6, x + r * 1.1, y - h * 0.35, x + r,
                   y - r * 0.2);
    cairo_curve_to(cr, x + r, y + r * 0.7, x - r, y + r * 0.7, x - r, y - r * 0.2);
    cairo_curve_to(cr, x - r * 1.1, y - h * 0.35, x + lean * 0.4 - r * 0.5, y - h * 0.6, x + lean,
                   y - h);
    cairo_close_path(cr);
}

// A layered cartoon flame: red rim, orange body, yellow heart.
inline void flame(cairo_t* cr, double x, double y, double w, double h, double lean,
                  double alpha = 1, bool outlined = true) {
    if (w <= 0.2 || h <= 0.2 || alpha <= 0) return;
    cairo_push_group(cr);
    flamePath(cr, x, y, w, h, lean);
    setLinearGradient(cr, x, y - h, x, y + w / 2,
                      {{0, palette::fire2}, {0.6, palette::fire2}, {1, palette::fire3}});
    cairo_fill_preserve(cr);
    if (outlined) {
        outline(cr, palette::fire3.lighter(-0.35), std::min(1.5, w * 0.12));
    } else {
        cairo_new_path(cr);
    }
    flamePath(cr, x, y + w * 0.05, w * 0.66, h * 0.7, lean * 0.7);
    setColor(cr, palette::fire1);
    cairo_fill(cr);
    flamePath(cr, x, y + w * 0.08, w * 0.34, h * 0.4, lean * 0.5);
    setColor(cr, Rgb::hex(0xFFF3B0));
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// A star with `n` points; `rot` turns it.
inline void starPath(cairo_t* cr, double cx, double cy, int n, double rOut, double rIn,
                     double rot = -kPi / 2) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        const double a = rot + i * kPi / n;
        const double rr = (i % 2 == 0) ? rOut : rIn;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// A four-pointed twinkle with a soft halo.
inline void twinkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1,
                    double rot = 0) {
    if (r <= 0 || alpha <= 0) return;
    softGlow(cr, cx, cy, r * 1.3, c, alpha * 0.5);
    cairo_new_sub_path(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = rot - kPi / 2 + i * kPi / 4;
        const double rr = (i % 2 == 0) ? r : r * 0.22;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    setColor(cr, c.lighter(0.6), alpha);
    cairo_fill(cr);
}

// A round cartoon puff of smoke, outlined softly.
inline void puff(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    if (r <= 0.3 || alpha <= 0.01) return;
    cairo_push_group(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
    const Rgb hi = c.lighter(0.45), lo = c.lighter(-0.22);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, c.lighter(-0.5), std::min(1.5, r * 0.15));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// A tapering streak from (x0, y0) to (x1, y1), thick at the start.
inline void streak(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgb c,
                   double alpha) {
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    if (len <= 0 || alpha <= 0) return;
    const double nx = -dy / len * w / 2, ny = dx / len * w / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0 + nx, y0 + ny);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x0 - nx, y0 - ny);
    cairo_arc(cr, x0, y0, w / 2, std::atan2(-ny, -nx), std::atan2(-ny, -nx) + kPi);
    cairo_close_path(cr);
    setLinearGradient(cr, x0, y0, x1, y1, {{0, c.lighter(0.5)}, {1, c}}, alpha);
    cairo_fill(cr);
}

// A cartoon cloud of merged round blobs with one outline: smoke, puffs, gloom.
struct Blob {
    double x, y, r;
};
inline void cloud(cairo_t* cr, const std::vector<Blob>& blobs, Rgb c, double alpha,
                  double outlineWidth = 1.5, const Rgb* shadow = nullptr) {
    if (alpha <= 0.01 || blobs.empty()) return;
    cairo_push_group(cr);
    auto path = [&] {
        for (const Blob& b : blobs) {
            if (b.r > 0.2) ellipsePath(cr, b.x, b.y, b.r, b.r);
        }
    };
    if (outlineWidth > 0) {
        path();
        cairo_set_line_width(cr, outlineWidth * 2);
        setColor(cr, (shadow ? *shadow : c).lighter(-0.45));
        cairo_stroke(cr);
    }
    // One silhouette, lit from above; each bump then gets its own gleam.
    path();
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    setLinearGradient(cr, 0, y0, 0, y1,
                      {{0, c.lighter(0.25)}, {0.5, c}, {1, shadow ? *shadow : c.lighter(-0.22)}});
    cairo_fill(cr);
    // A soft gleam on the upper-left of each blob keeps it round.
    for (const Blob& b : blobs) {
        highlight(cr, b.x - b.r * 0.3, b.y - b.r * 0.38, b.r * 0.5, b.r * 0.32, 0.4);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

inline double clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}
// 0 before a, rising to 1 at b.
inline double ramp(double t, double a, double b) {
    return clamp01((t - a) / (b - a));
}

}  // namespace artgen::kn
