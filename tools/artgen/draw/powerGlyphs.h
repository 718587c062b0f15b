#pragma once

// The one look of each power-up: its glyph and its colours. The falling pickup
// bubbles, the buttons in the home wall and the help picture all draw through
// here, so a player learns one picture per power-up. Header-only, so every
// domain that shows a power-up links without the others.
#include <cairo.h>

#include <cmath>
#include <numbers>

#include "Style.h"

namespace artgen::power {

enum class Kind { slowMotion, megaBlast, fireBlast };

// A power-up's colour, light to deep: bubble tint and button face.
struct Tint {
    Rgb top, bottom;
};

inline Tint tint(Kind kind) {
    switch (kind) {
        case Kind::slowMotion: return {palette::slow1, palette::slow2};
        case Kind::megaBlast: return {Rgb::hex(0xEF5350), Rgb::hex(0xB71C1C)};
        case Kind::fireBlast: return {palette::fire1, palette::fire2};
    }
    return {palette::white, palette::white};
}

namespace detail {

inline constexpr double kPi = std::numbers::pi;
inline constexpr Rgb kLine = palette::outlineUi;
inline constexpr Rgb kBombBody = Rgb::hex(0x3E4257), kBombCap = Rgb::hex(0x6C7089);
inline constexpr Rgb kSparkCore = Rgb::hex(0xFFF59D), kFuse = Rgb::hex(0xE8D3A8);

// A house-shaded fill (lighter top left, deeper bottom right) with an outline.
inline void shadedPart(cairo_t* cr, Rgb base, double outlineWidth) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    setLinearGradient(cr, x0, y0, x1, y1,
                      {{0, base.lighter(0.3)}, {0.45, base}, {1, base.lighter(-0.3)}});
    cairo_fill_preserve(cr);
    outline(cr, kLine, outlineWidth);
}

inline void starPath(cairo_t* cr, double cx, double cy, double r, double inner, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + turn + i * kPi / 5;
        const double rr = (i % 2 == 0) ? r : r * inner;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// A flame tongue standing on (cx, base), `w` wide and `h` tall, its tip leaning.
inline void flamePath(cairo_t* cr, double cx, double base, double w, double h, double lean) {
    const double hw = w / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + lean, base - h);
    cairo_curve_to(cr, cx + hw * 0.4 + lean, base - h * 0.62, cx + hw * 1.15, base - h * 0.45,
                   cx + hw, base - hw * 0.55);
    cairo_curve_to(cr, cx + hw * 0.9, base + hw * 0.12, cx + hw * 0.45, base + hw * 0.42, cx,
                   base + hw * 0.42);
    cairo_curve_to(cr, cx - hw * 0.45, base + hw * 0.42, cx - hw * 0.9, base + hw * 0.12, cx - hw,
                   base - hw * 0.55);
    cairo_curve_to(cr, cx - hw * 1.05, base - h * 0.4, cx - hw * 0.55, base - h * 0.48,
                   cx - hw * 0.3 + lean * 0.5, base - h * 0.7);
    cairo_curve_to(cr, cx - hw * 0.1 + lean, base - h * 0.8, cx + lean * 0.9, base - h * 0.9,
                   cx + lean, base - h);
    cairo_close_path(cr);
}

// The glyphs in a 40-unit box centred on the origin. `drop` is the tone of the
// soft shadow each casts on what it sits on.

// A stopwatch with a slice of its dial tinted: time being slowed.
inline void stopwatch(cairo_t* cr, Rgb drop) {
    const double cy = 2.5, rr = 14;
    roundedRectPath(cr, -4, cy - rr - 6.5, 8, 5, 1.5);
    shadedPart(cr, palette::steel, kIconOutline);
    roundedRectPath(cr, -1.8, cy - rr - 2.5, 3.6, 3.5, 0.8);
    shadedPart(cr, palette::steel, 1);
    cairo_save(cr);
    cairo_translate(cr, 0, cy);
    cairo_rotate(cr, kPi / 4);
    roundedRectPath(cr, -2.5, -rr - 4, 5, 4.5, 1.2);
    shadedPart(cr, palette::steel, 1.2);
    cairo_restore(cr);
    ellipsePath(cr, 0.6, cy + 1.8, rr + 1, rr + 1);
    setColor(cr, drop, 0.35);
    cairo_fill(cr);
    ellipsePath(cr, 0, cy, rr, rr);
    shadedPart(cr, palette::steel, 2);
    ellipsePath(cr, 0, cy, rr - 3, rr - 3);
    setVerticalGradient(cr, cy - rr, cy + rr, palette::white, Rgb::hex(0xE0F7FA));
    cairo_fill(cr);
    cairo_move_to(cr, 0, cy);
    cairo_arc(cr, 0, cy, rr - 3, -kPi / 2, kPi * 0.15);
    cairo_close_path(cr);
    setColor(cr, palette::slow1, 0.6);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        const double r0 = (i % 3 == 0) ? rr - 6.5 : rr - 5;
        cairo_move_to(cr, r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, (rr - 3.8) * std::cos(a), cy + (rr - 3.8) * std::sin(a));
    }
    cairo_set_line_width(cr, 1.2);
    setColor(cr, palette::slow2);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, cy);
    cairo_line_to(cr, 0, cy - 8);
    cairo_move_to(cr, 0, cy);
    cairo_line_to(cr, 5.2, cy + 1.6);
    cairo_set_line_width(cr, 2.2);
    setColor(cr, kLine);
    cairo_stroke(cr);
    ellipsePath(cr, 0, cy, 1.8, 1.8);
    setColor(cr, palette::plume);
    cairo_fill(cr);
    highlight(cr, -5, cy - 6, 4.5, 3, 0.7);
}

// A round black bomb, its fuse lit.
inline void bomb(cairo_t* cr, Rgb drop) {
    const double cx = -2, cy = 4, rr = 12.5;
    ellipsePath(cr, cx + 0.6, cy + 1.8, rr + 1, rr + 1);
    setColor(cr, drop, 0.35);
    cairo_fill(cr);
    cairo_move_to(cr, cx + 7, cy - 12);
    cairo_curve_to(cr, cx + 9, cy - 18, cx + 13, cy - 19, cx + 15, cy - 16);
    cairo_set_line_width(cr, 4.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kLine);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, kFuse);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + 6.8, cy - 9.8);
    cairo_rotate(cr, kPi / 4);
    roundedRectPath(cr, -4, -3.5, 8, 6, 1.5);
    shadedPart(cr, kBombCap, kIconOutline);
    cairo_restore(cr);
    ellipsePath(cr, cx, cy, rr, rr);
    shadedPart(cr, kBombBody, 2);
    highlight(cr, cx - 4.5, cy - 4.5, 4.5, 3.2, 0.85);
    glow(cr, cx + 16, cy - 17, 8, kSparkCore, palette::fire1, 0.9);
    starPath(cr, cx + 16, cy - 17, 6.5, 0.4, 0.3);
    setColor(cr, palette::fire2);
    cairo_fill_preserve(cr);
    outline(cr, kLine, 1);
    starPath(cr, cx + 16, cy - 17, 3.4, 0.45, 0.6);
    setColor(cr, kSparkCore);
    cairo_fill(cr);
}

// A flame in the fire blast's colours, deep red outside to a pale core.
inline void flame(cairo_t* cr, Rgb drop) {
    const double base = 9.5;
    flamePath(cr, 0.6, base + 1.8, 24, 28, 2);
    setColor(cr, drop, 0.35);
    cairo_fill(cr);
    flamePath(cr, 0, base, 24, 28, 2);
    setLinearGradient(
        cr, 0, base - 28, 0, base + 6,
        {{0, palette::fire2}, {0.6, palette::fire2.lighter(-0.1)}, {1, palette::fire3}});
    cairo_fill_preserve(cr);
    outline(cr, kLine, 2);
    flamePath(cr, 0, base + 1, 15, 18, 1.2);
    setVerticalGradient(cr, base - 17, base + 4, palette::fire1, Rgb::hex(0xFF8F00));
    cairo_fill(cr);
    flamePath(cr, 0, base + 2, 7.5, 9, 0.6);
    setVerticalGradient(cr, base - 7, base + 3, Rgb::hex(0xFFFDE7), Rgb::hex(0xFFF176));
    cairo_fill(cr);
    highlight(cr, -5, base - 10, 2.2, 4.5, 0.6);
}

}  // namespace detail

// The power-up's glyph centred on (cx, cy), `size` units across.
inline void glyph(cairo_t* cr, Kind kind, double cx, double cy, double size) {
    const Rgb drop = tint(kind).bottom.lighter(-0.45);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 40, size / 40);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (kind) {
        case Kind::slowMotion: detail::stopwatch(cr, drop); break;
        case Kind::megaBlast: detail::bomb(cr, drop); break;
        case Kind::fireBlast: detail::flame(cr, drop); break;
    }
    cairo_restore(cr);
}

// The glyph's size on a disc of radius r, the same in a bubble and on a button.
inline double glyphSize(double r) {
    return r * 1.55;
}

// The pickup that falls: a glassy bubble of radius r in the power-up's tint,
// the glyph inside, a soft halo around it out to 1.12 r.
inline void pickup(cairo_t* cr, Kind kind, double cx, double cy, double r) {
    const Rgb t = mixRgb(tint(kind).top, tint(kind).bottom, 0.3);
    const double halo = r * 1.12;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, halo);
    cairo_pattern_add_color_stop_rgba(g, 0, t.r, t.g, t.b, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0.5, t.r, t.g, t.b, 0.2);
    cairo_pattern_add_color_stop_rgba(g, 1, t.r, t.g, t.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, halo, 0, 2 * detail::kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.34, r * 0.1, cx, cy, r);
    const Rgb in = t.lighter(0.7), mid = t.lighter(0.2), out = t.lighter(-0.15);
    cairo_pattern_add_color_stop_rgba(p, 0, in.r, in.g, in.b, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 0.7, mid.r, mid.g, mid.b, 0.65);
    cairo_pattern_add_color_stop_rgba(p, 1, out.r, out.g, out.b, 0.95);
    cairo_arc(cr, cx, cy, r, 0, 2 * detail::kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    glyph(cr, kind, cx, cy, glyphSize(r));
    // The glossy arc and a dot of light, then the rim.
    const double k = r / 20.5;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r - 3.5 * k, detail::kPi * 1.08, detail::kPi * 1.42);
    cairo_set_line_width(cr, 3.2 * k);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::white, 0.85);
    cairo_stroke(cr);
    ellipsePath(cr, cx + 9.5 * k, cy - 13 * k, 1.6 * k, 1.6 * k);
    setColor(cr, palette::white, 0.85);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r - 2.5 * k, detail::kPi * 0.1, detail::kPi * 0.4);
    cairo_set_line_width(cr, 1.6 * k);
    setColor(cr, palette::white, 0.4);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * detail::kPi);
    outline(cr, detail::kLine, kIconOutline);
}

// The button that sets the power-up off: a round face in its colours, the glyph on it.
inline void button(cairo_t* cr, Kind kind, double cx, double cy, double r) {
    const Tint t = tint(kind);
    roundButton(cr, cx, cy, r, t.top, t.bottom);
    glyph(cr, kind, cx, cy + r * 0.02, glyphSize(r));
}

}  // namespace artgen::power
