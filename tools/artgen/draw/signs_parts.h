#pragma once

// Drawing moves shared by the signs: white icons with the dark outline on
// button faces, and painted words (Comic Neue Bold, gradient fill, outline,
// a soft drop and a gloss on their upper half).
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "Registry.h"
#include "Style.h"

namespace artgen::signs {

inline constexpr double kPi = std::numbers::pi;

void registerCornerButtons(Registry& r);
void registerPauseButtons(Registry& r);
void registerPowerButtons(Registry& r);
void registerWords(Registry& r);
void registerTitle(Registry& r);
void registerDigits(Registry& r);

namespace col {
inline constexpr Rgb gold = Rgb::hex(0xFFD54F), goldDark = Rgb::hex(0xE0A106);
inline constexpr Rgb red = Rgb::hex(0xE53935), redDark = Rgb::hex(0xB71C1C);
inline constexpr Rgb iconShade = Rgb::hex(0xFFF0CF);
// The soft drop under icons, a deeper tone of the button face.
inline constexpr Rgb faceDrop = Rgb::hex(0xA85F00);
}  // namespace col

using Stops = std::vector<std::pair<double, Rgb>>;

// One piece of an icon: a path that is stroked with a line of `stroke` units,
// or, when `stroke` is 0, filled, its corners rounded by a stroke of `round`.
// Filled white unless another colour is given.
struct IconPart {
    std::function<void(cairo_t*)> path;
    double stroke = 0;
    Rgb fill = palette::white;
    bool shaded = true;  // a faint cream toward the bottom
    double round = 0;
};

// A filled piece with rounded corners.
inline IconPart solid(std::function<void(cairo_t*)> path, double round = 2,
                      Rgb fill = palette::white, bool shaded = true) {
    return IconPart{std::move(path), 0, fill, shaded, round};
}

// Draws an icon in three passes over all its parts (drop, outline, fill), so
// the pieces join into one white shape inside a single outline.
inline void drawIcon(cairo_t* cr, const std::vector<IconPart>& parts, double ow = 2,
                     Rgb drop = col::faceDrop, double dropAlpha = 0.45) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto layer = [&](double grow, auto&& source) {
        for (const auto& p : parts) {
            cairo_new_path(cr);
            p.path(cr);
            if (p.stroke > 0) {
                cairo_set_line_width(cr, p.stroke + 2 * grow);
                source(p);
                cairo_stroke(cr);
            } else {
                source(p);
                const double w = p.round + 2 * grow;
                if (w > 0) {
                    cairo_set_line_width(cr, w);
                    cairo_fill_preserve(cr);
                    cairo_stroke(cr);
                } else {
                    cairo_fill(cr);
                }
            }
        }
    };
    cairo_save(cr);
    cairo_translate(cr, 0.6, 1.8);
    layer(ow, [&](const IconPart&) { setColor(cr, drop, dropAlpha); });
    cairo_restore(cr);
    layer(ow, [&](const IconPart&) { setColor(cr, palette::outlineUi); });
    layer(0, [&](const IconPart& p) {
        if (!p.shaded) {
            setColor(cr, p.fill);
            return;
        }
        double x0, y0, x1, y1;
        if (p.stroke > 0) {
            cairo_set_line_width(cr, p.stroke);
            cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
        } else {
            cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
        }
        const Rgb bottom = p.fill.lighter(-0.06);
        const bool white = p.fill.r > 0.95 && p.fill.g > 0.95 && p.fill.b > 0.95;
        setVerticalGradient(cr, y0, y1, p.fill, white ? col::iconShade : bottom);
    });
    cairo_restore(cr);
}

// A five-pointed star path.
inline void starPath(cairo_t* cr, double cx, double cy, double r, double inner = 0.45,
                     double turn = 0) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + turn + i * kPi / 5;
        const double rr = (i % 2 == 0) ? r : r * inner;
        pts.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    polygonPath(cr, pts);
}

// The house of the menu buttons, centred on (cx, cy), `s` wide.
inline std::vector<IconPart> houseIcon(double cx, double cy, double s) {
    const double h = s * 0.5;
    IconPart roof = solid(
        [=](cairo_t* c) {
            polygonPath(c, {{cx - h, cy - s * 0.02}, {cx, cy - s * 0.5}, {cx + h, cy - s * 0.02}});
        },
        s * 0.07);
    IconPart chimney{
        [=](cairo_t* c) { roundedRectPath(c, cx + s * 0.2, cy - s * 0.5, s * 0.13, s * 0.3, 1); }};
    IconPart body{[=](cairo_t* c) {
        roundedRectPath(c, cx - s * 0.34, cy - s * 0.1, s * 0.68, s * 0.56, s * 0.05);
    }};
    IconPart door{[=](cairo_t* c) {
                      const double dw = s * 0.2, top = cy + s * 0.12;
                      cairo_move_to(c, cx - dw / 2, cy + s * 0.46);
                      cairo_line_to(c, cx - dw / 2, top + dw / 2);
                      cairo_arc(c, cx, top + dw / 2, dw / 2, kPi, 2 * kPi);
                      cairo_line_to(c, cx + dw / 2, cy + s * 0.46);
                      cairo_close_path(c);
                  },
                  0, Rgb::hex(0xE08A00), false, 0};
    return {chimney, body, roof, door};
}

// The speaker of the sound buttons; its cone opens to the right of (cx, cy).
inline IconPart speakerIcon(double cx, double cy, double s) {
    return solid(
        [=](cairo_t* c) {
            polygonPath(c, {{cx - s * 0.5, cy - s * 0.2},
                            {cx - s * 0.22, cy - s * 0.2},
                            {cx + s * 0.12, cy - s * 0.5},
                            {cx + s * 0.12, cy + s * 0.5},
                            {cx - s * 0.22, cy + s * 0.2},
                            {cx - s * 0.5, cy + s * 0.2}});
        },
        s * 0.08);
}

// ---- Painted words ---------------------------------------------------------

inline void useWordFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

// Appends the word's outline to the path with its baseline centre at (cx, y).
// `bend` > 0 lays the letters on an arc of that radius in ems (the word's
// middle highest); `tracking` spaces the letters, in ems.
inline void wordPath(cairo_t* cr, const std::string& text, double cx, double y, double size,
                     double bend = 0, double tracking = 0) {
    cairo_save(cr);
    useWordFont(cr, size);
    std::vector<double> adv;
    double total = 0;
    for (char ch : text) {
        const std::string s(1, ch);
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        adv.push_back(e.x_advance + tracking * size);
        total += adv.back();
    }
    total -= tracking * size;
    double x = -total / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string s(1, text[i]);
        const double mid = x + (adv[i] - tracking * size) / 2;
        cairo_save(cr);
        if (bend > 0) {
            const double radius = bend * size, a = mid / radius;
            cairo_translate(cr, cx + radius * std::sin(a), y + radius - radius * std::cos(a));
            cairo_rotate(cr, a);
        } else {
            cairo_translate(cr, cx + mid, y);
        }
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        cairo_move_to(cr, -e.x_advance / 2, 0);
        cairo_text_path(cr, s.c_str());
        cairo_restore(cr);
        x += adv[i];
    }
    cairo_restore(cr);
}

struct WordLook {
    Stops fill = {{0, palette::white}, {1, Rgb::hex(0xFFE9A8)}};
    double outline = kTextOutline;  // drawn under the fill, so 2 × wide
    double drop = 1.5;              // the soft drop below, in units
    double gloss = 0.35;            // a white sheen on the upper half
    double bend = 0;
    double tracking = 0;
    double rim = 0;  // a light band around the outline, itself outlined, for logos
    Rgb rimColor = palette::panel;
};

// Paints the current path as a painted word and clears it.
inline void paintWordPath(cairo_t* cr, const WordLook& look) {
    cairo_path_t* path = cairo_copy_path(cr);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double outer = look.rim > 0 ? look.outline * 2 + look.rim * 2 + 2.5 : look.outline * 2;
    if (look.drop > 0) {
        cairo_save(cr);
        cairo_translate(cr, look.drop * 0.3, look.drop);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, outer);
        setColor(cr, palette::outlineUi, 0.45);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_append_path(cr, path);
    if (look.rim > 0) {
        cairo_set_line_width(cr, outer);
        setColor(cr, palette::outlineUi);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, look.outline * 2 + look.rim * 2);
        setVerticalGradient(cr, y0, y1, look.rimColor, look.rimColor.lighter(-0.12));
        cairo_stroke_preserve(cr);
    }
    cairo_set_line_width(cr, look.outline * 2);
    setColor(cr, palette::outlineUi);
    cairo_stroke_preserve(cr);
    setLinearGradient(cr, 0, y0, 0, y1, look.fill);
    cairo_fill_preserve(cr);
    if (look.gloss > 0) {
        cairo_save(cr);
        cairo_clip(cr);
        const double h = y1 - y0;
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y0 + h * 0.5);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, look.gloss);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, look.gloss * 0.15);
        cairo_set_source(cr, p);
        // The sheen ends in a gentle curve across the letters.
        cairo_move_to(cr, x0 - 4, y0 - 4);
        cairo_line_to(cr, x1 + 4, y0 - 4);
        cairo_line_to(cr, x1 + 4, y0 + h * 0.42);
        cairo_curve_to(cr, mix(x0, x1, 0.66), y0 + h * 0.52, mix(x0, x1, 0.33), y0 + h * 0.36,
                       x0 - 4, y0 + h * 0.46);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
    cairo_path_destroy(path);
}

// The ink box of a word at `size`, relative to its baseline centre.
inline void wordInk(cairo_t* cr, const std::string& text, double size, const WordLook& look,
                    double& x0, double& y0, double& x1, double& y1) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_identity_matrix(cr);
    wordPath(cr, text, 0, 0, size, look.bend, look.tracking);
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    cairo_restore(cr);
}

struct WordPlace {
    double size, cx, baseline;
};

// Where a word goes to be as big as fits the box (x, y, w, h), outline, rim
// and drop included, centred in it.
inline WordPlace placeWord(cairo_t* cr, const std::string& text, double x, double y, double w,
                           double h, const WordLook& look, double maxSize = 400) {
    double x0, y0, x1, y1;
    const double probe = 100;
    wordInk(cr, text, probe, look, x0, y0, x1, y1);
    const double pad = look.outline + (look.rim > 0 ? look.rim + 1.25 : 0) + 0.5;
    const double availW = w - 2 * pad - look.drop * 0.3;
    const double availH = h - 2 * pad - look.drop;
    const double size = std::min({maxSize, probe * availW / (x1 - x0), probe * availH / (y1 - y0)});
    const double k = size / probe;
    const double cx = x + pad + availW / 2 - (x0 + x1) / 2 * k;
    const double base = y + pad + availH / 2 - (y0 + y1) / 2 * k;
    return {size, cx, base};
}

// A painted word as big as fits the box; returns its place.
inline WordPlace fitWord(cairo_t* cr, const std::string& text, double x, double y, double w,
                         double h, const WordLook& look, double maxSize = 400) {
    const WordPlace p = placeWord(cr, text, x, y, w, h, look, maxSize);
    cairo_new_path(cr);
    wordPath(cr, text, p.cx, p.baseline, p.size, look.bend, look.tracking);
    paintWordPath(cr, look);
    return p;
}

}  // namespace artgen::signs
