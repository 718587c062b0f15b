#pragma once

// Pieces shared by the airship's pictures: the crew's goblin heads, limbs and
// hands, a few stroke helpers and the ship's own colours. All of it is drawn in
// the caller's content units with the house outline and top-left light.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "Registry.h"
#include "Style.h"

namespace artgen::boss {

using Point = std::pair<double, double>;

inline constexpr double kPi = std::numbers::pi;
inline constexpr Rgb kOutline = palette::outlineCharacter;
inline constexpr Rgb kIron = Rgb::hex(0x66737C), kBrass = Rgb::hex(0xE8B64C),
                     kRed = Rgb::hex(0xD9432F), kCream = Rgb::hex(0xFFF3D6),
                     kMouth = Rgb::hex(0x5A1E16), kTongue = Rgb::hex(0xF06C7B),
                     kTeeth = Rgb::hex(0xFFFBEA), kBlush = Rgb::hex(0xFF7A7A),
                     kPupil = Rgb::hex(0x2B1B0E);
// The crew wear the king's red; the king is a darker, warmer green.
inline constexpr Rgb kCrewSkin = palette::goblinA, kKingSkin = Rgb::hex(0x5E9E34),
                     kMiniSkin = Rgb::hex(0x7CC44A);

void registerShip(Registry& r);
void registerCrew(Registry& r);
void registerEffects(Registry& r);

inline Rgb mixRgb(Rgb a, Rgb b, double t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
}

inline void strokeOnly(cairo_t* cr, Rgb c, double w, double alpha = 1) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, w);
    setColor(cr, c, alpha);
    cairo_stroke(cr);
}

// A smooth path through the points (Catmull-Rom turned into Béziers).
inline void smoothPath(cairo_t* cr, const std::vector<Point>& pts) {
    if (pts.empty()) return;
    cairo_move_to(cr, pts[0].first, pts[0].second);
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Point p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
        const Point p3 = pts[i + 2 < n ? i + 2 : n - 1];
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6,
                       p1.second + (p2.second - p0.second) / 6,
                       p2.first - (p3.first - p1.first) / 6,
                       p2.second - (p3.second - p1.second) / 6, p2.first, p2.second);
    }
}

// A round limb or sleeve along the points, outlined, lit on its upper left.
inline void limb(cairo_t* cr, const std::vector<Point>& pts, double width, Rgb colour) {
    smoothPath(cr, pts);
    strokeOnly(cr, kOutline, width + 2 * kCharacterOutline);
    smoothPath(cr, pts);
    strokeOnly(cr, colour, width);
    cairo_save(cr);
    cairo_translate(cr, width * 0.18, width * 0.18);
    smoothPath(cr, pts);
    cairo_restore(cr);
    strokeOnly(cr, colour.lighter(-0.18), width * 0.45, 0.8);
    cairo_save(cr);
    cairo_translate(cr, -width * 0.2, -width * 0.2);
    smoothPath(cr, pts);
    cairo_restore(cr);
    strokeOnly(cr, colour.lighter(0.35), width * 0.25, 0.6);
}

inline void fist(cairo_t* cr, double x, double y, double r, Rgb skin) {
    ellipsePath(cr, x, y, r * 1.1, r);
    shadedFill(cr, skin, kOutline, 1.5);
    cairo_move_to(cr, x - r * 0.8, y - r * 0.15);
    cairo_line_to(cr, x - r * 0.15, y - r * 0.15);
    cairo_move_to(cr, x - r * 0.7, y + r * 0.4);
    cairo_line_to(cr, x - r * 0.15, y + r * 0.4);
    strokeOnly(cr, skin.lighter(-0.4), 0.9);
    highlight(cr, x - r * 0.3, y - r * 0.4, r * 0.5, r * 0.35, 0.45);
}

// An open mitten hand with three fingers spread towards `angle`.
inline void openHand(cairo_t* cr, double x, double y, double r, Rgb skin, double angle) {
    for (int i = -1; i <= 1; ++i) {
        const double a = angle + i * 0.55;
        const double fx = x + std::cos(a) * r * 1.7, fy = y + std::sin(a) * r * 1.7;
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, fx, fy);
            strokeOnly(cr, pass ? skin : kOutline, r * 0.95 + (pass ? 0 : 3));
        }
    }
    ellipsePath(cr, x, y, r, r);
    shadedFill(cr, skin, kOutline, 1.5);
    highlight(cr, x - r * 0.35, y - r * 0.35, r * 0.5, r * 0.4, 0.45);
}

// What a goblin's face says.
enum class Mood { Grin, Yell, Wince, Attack, Dismay, Laugh, Smug };

inline void goblinEar(cairo_t* cr, int side, double lift, Rgb skin) {
    const double s = side, len = 14;
    const double tx = s * (12 + len * std::cos(lift)), ty = -1 - len * std::sin(lift);
    cairo_new_path(cr);
    cairo_move_to(cr, s * 9.5, -6);
    cairo_curve_to(cr, s * 15, -7.5 - 4 * std::sin(lift), mix(s * 15, tx, 0.6), ty - 1.5, tx, ty);
    cairo_curve_to(cr, mix(s * 17, tx, 0.35), ty + 6.5, s * 16, 5, s * 11, 5.5);
    cairo_close_path(cr);
    shadedFill(cr, skin);
    const double ix = mix(s * 12, tx, 0.75), iy = mix(-0.5, ty, 0.75);
    cairo_move_to(cr, s * 11.5, -3.5);
    cairo_curve_to(cr, s * 15, -4.5, mix(s * 14, ix, 0.6), iy, ix, iy + 0.8);
    cairo_curve_to(cr, mix(s * 15, ix, 0.5), iy + 4, s * 15, 2.5, s * 11.5, 2.8);
    cairo_close_path(cr);
    setColor(cr, mixRgb(skin.lighter(-0.25), kBlush, 0.35), 0.9);
    cairo_fill(cr);
}

inline void goblinEyes(cairo_t* cr, Mood mood, Point look, Rgb skin) {
    const Rgb brow = skin.lighter(-0.55);
    if (mood == Mood::Wince || mood == Mood::Laugh) {
        for (int s : {-1, 1}) {
            const double ex = s * 5.2, ey = -2.2;
            cairo_new_path(cr);
            if (mood == Mood::Wince) {
                // Squeezed shut: a sideways chevron pointing at the nose.
                cairo_move_to(cr, ex + s * 3.2, ey - 3);
                cairo_line_to(cr, ex - s * 2.4, ey);
                cairo_line_to(cr, ex + s * 3.2, ey + 2.6);
            } else {
                // Happy upturned arcs.
                cairo_move_to(cr, ex - 3.4, ey + 1.2);
                cairo_curve_to(cr, ex - 2, ey - 3.2, ex + 2, ey - 3.2, ex + 3.4, ey + 1.2);
            }
            strokeOnly(cr, kOutline, 1.8);
            cairo_move_to(cr, ex - s * 3.5, -9.6 + (mood == Mood::Wince ? 1.2 : 0));
            cairo_line_to(cr, ex + s * 3.5, -9.0 - (mood == Mood::Wince ? 1.2 : 0));
            strokeOnly(cr, brow, 1.9);
        }
        return;
    }
    const double rx = mood == Mood::Dismay ? 4.2 : 3.9, ry = mood == Mood::Dismay ? 5.0 : 4.6;
    const double pupil = mood == Mood::Dismay ? 1.4 : 2.1;
    for (int s : {-1, 1}) {
        const double ex = s * 5.2, ey = -2.2;
        ellipsePath(cr, ex, ey, rx, ry);
        cairo_save(cr);
        setVerticalGradient(cr, ey - ry, ey + ry, palette::white, Rgb::hex(0xE8E2D0));
        cairo_fill_preserve(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        const double px = ex + look.first * (rx - pupil - 0.6);
        const double py = ey + look.second * (ry - pupil - 0.8);
        ellipsePath(cr, px, py, pupil, pupil * 1.1);
        setColor(cr, kPupil);
        cairo_fill(cr);
        ellipsePath(cr, px - pupil * 0.4, py - pupil * 0.45, pupil * 0.38, pupil * 0.38);
        setColor(cr, palette::white);
        cairo_fill(cr);
        if (mood == Mood::Attack || mood == Mood::Smug) {
            // A heavy lid slanting down towards the nose.
            const double lid = mood == Mood::Smug ? 0.25 : 0.05;
            cairo_move_to(cr, ex - s * rx - s, ey - ry - 1);
            cairo_line_to(cr, ex - s * rx - s, ey - ry * lid + 0.8);
            cairo_line_to(cr, ex + s * rx + s, ey - ry * 0.45);
            cairo_line_to(cr, ex + s * rx + s, ey - ry - 1);
            cairo_close_path(cr);
            setColor(cr, skin.lighter(-0.08));
            cairo_fill(cr);
        }
        cairo_restore(cr);
        ellipsePath(cr, ex, ey, rx, ry);
        outline(cr, kOutline, 1.5);
        if (mood == Mood::Attack || mood == Mood::Smug) {
            const double lid = mood == Mood::Smug ? 0.25 : 0.05;
            cairo_move_to(cr, ex - s * rx, ey - ry * lid + 0.8);
            cairo_line_to(cr, ex + s * rx * 0.9, ey - ry * 0.45);
            outline(cr, kOutline, 1.5);
        }
    }
    for (int s : {-1, 1}) {
        const double bx = s * 5.2;
        cairo_new_path(cr);
        switch (mood) {
            case Mood::Dismay:
                // Worried brows, high in the middle.
                cairo_move_to(cr, bx + s * 3.6, -8.6);
                cairo_line_to(cr, bx - s * 3.4, -11.2);
                break;
            case Mood::Yell:
            case Mood::Grin:
                cairo_move_to(cr, bx - s * 3.8, -8.2);
                cairo_line_to(cr, bx + s * 3.6, -10.2);
                break;
            default:
                cairo_move_to(cr, bx - s * 4, -6.6);
                cairo_line_to(cr, bx + s * 4, -9.6);
                break;
        }
        strokeOnly(cr, brow, 1.9);
    }
}

// An open mouth: dark inside, a row of top teeth, a tongue.
inline void openMouth(cairo_t* cr, double w, double top, double depth, bool tongueOut) {
    cairo_move_to(cr, -w, top);
    cairo_curve_to(cr, -w * 0.35, top + 1.2, w * 0.35, top + 1.2, w, top);
    cairo_curve_to(cr, w * 0.85, top + depth, -w * 0.85, top + depth, -w, top);
    cairo_close_path(cr);
    cairo_save(cr);
    setColor(cr, kMouth);
    cairo_fill_preserve(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    ellipsePath(cr, 0, top + depth * 0.8, w * 0.55, depth * 0.35);
    setColor(cr, kTongue);
    cairo_fill(cr);
    cairo_rectangle(cr, -w - 1, top - 1.5, 2 * w + 2, 3.4);
    setColor(cr, kTeeth);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, -w, top);
    cairo_curve_to(cr, -w * 0.35, top + 1.2, w * 0.35, top + 1.2, w, top);
    cairo_curve_to(cr, w * 0.85, top + depth, -w * 0.85, top + depth, -w, top);
    cairo_close_path(cr);
    outline(cr, kOutline, 1.5);
    if (tongueOut) {
        cairo_move_to(cr, -3.6, top + depth * 0.55);
        cairo_curve_to(cr, -4.4, top + depth + 4, -3, top + depth + 7, 0.4, top + depth + 7);
        cairo_curve_to(cr, 3.6, top + depth + 7, 4.6, top + depth + 4, 3.8, top + depth * 0.55);
        cairo_close_path(cr);
        shadedFill(cr, kTongue, kOutline, 1.5);
        cairo_move_to(cr, 0.2, top + depth * 0.75);
        cairo_line_to(cr, 0.4, top + depth + 3.5);
        strokeOnly(cr, kTongue.lighter(-0.3), 0.9);
    }
}

inline void goblinMouth(cairo_t* cr, Mood mood) {
    cairo_new_path(cr);
    switch (mood) {
        case Mood::Grin:
        case Mood::Smug: {
            // A wide closed grin full of teeth, one fang poking up.
            cairo_move_to(cr, -8.4, 4.2);
            cairo_curve_to(cr, -3, 6.4, 3, 6.4, 8.4, 3.8);
            cairo_curve_to(cr, 6.8, 10, -6, 10.2, -8.4, 4.2);
            cairo_close_path(cr);
            setColor(cr, kTeeth);
            cairo_fill_preserve(cr);
            outline(cr, kOutline, 1.5);
            cairo_move_to(cr, -7.4, 6.8);
            cairo_curve_to(cr, -3, 8.2, 3, 8, 7.4, 6.2);
            for (double x : {-3.8, 0.2, 4.0}) {
                cairo_move_to(cr, x, 5.4);
                cairo_line_to(cr, x, 8.8);
            }
            strokeOnly(cr, Rgb::hex(0x9E927A), 0.9);
            break;
        }
        case Mood::Yell: openMouth(cr, 6.5, 4.4, 7.5, false); break;
        case Mood::Laugh: openMouth(cr, 8.2, 4.0, 7.0, false); break;
        case Mood::Wince: {
            // Teeth clenched in a wide grimace.
            roundedRectPath(cr, -7.5, 4, 15, 5.4, 2.6);
            setColor(cr, kTeeth);
            cairo_fill_preserve(cr);
            outline(cr, kOutline, 1.5);
            cairo_move_to(cr, -7, 6.7);
            cairo_line_to(cr, 7, 6.7);
            for (double x : {-3.5, 0.0, 3.5}) {
                cairo_move_to(cr, x, 4.4);
                cairo_line_to(cr, x, 9);
            }
            strokeOnly(cr, Rgb::hex(0x9E927A), 0.9);
            break;
        }
        case Mood::Attack: openMouth(cr, 7.2, 4.4, 6.2, true); break;
        case Mood::Dismay: {
            // A wobbly frown.
            cairo_move_to(cr, -6, 8.6);
            cairo_curve_to(cr, -4, 5.2, -1.5, 6.8, 0, 6.0);
            cairo_curve_to(cr, 1.5, 5.2, 4, 5.6, 6, 8.6);
            strokeOnly(cr, kOutline, 1.7);
            break;
        }
    }
}

// A goblin head at the origin, about 27 × 23 units without the ears; the
// caller translates, rotates and scales, and may draw a hat on top.
inline void goblinHead(cairo_t* cr, Rgb skin, Mood mood, double earLift, Point look) {
    for (int s : {-1, 1}) goblinEar(cr, s, earLift, skin);
    cairo_move_to(cr, 0, -11.5);
    cairo_curve_to(cr, 8, -11.5, 13.5, -6, 13.5, 1);
    cairo_curve_to(cr, 13.5, 7.5, 8, 11.8, 0, 11.8);
    cairo_curve_to(cr, -8, 11.8, -13.5, 7.5, -13.5, 1);
    cairo_curve_to(cr, -13.5, -6, -8, -11.5, 0, -11.5);
    cairo_close_path(cr);
    shadedFill(cr, skin);
    highlight(cr, -5.5, -6.5, 6, 3.8, 0.45);
    for (int s : {-1, 1}) {
        ellipsePath(cr, s * 9.3, 4.2, 2.8, 1.8);
        setColor(cr, kBlush, 0.35);
        cairo_fill(cr);
    }
    goblinEyes(cr, mood, look, skin);
    ellipsePath(cr, 0.4, 2.4, 3.1, 2.5);
    shadedFill(cr, skin.lighter(-0.12), kOutline, 1.5);
    highlight(cr, -0.6, 1.5, 1.3, 0.9, 0.6);
    goblinMouth(cr, mood);
}

// A short twinkle of four points.
inline void sparkle(cairo_t* cr, double x, double y, double r, Rgb colour, double alpha = 1) {
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + r * 0.15, y - r * 0.15, x + r * 0.15, y - r * 0.15, x + r, y);
    cairo_curve_to(cr, x + r * 0.15, y + r * 0.15, x + r * 0.15, y + r * 0.15, x, y + r);
    cairo_curve_to(cr, x - r * 0.15, y + r * 0.15, x - r * 0.15, y + r * 0.15, x - r, y);
    cairo_curve_to(cr, x - r * 0.15, y - r * 0.15, x - r * 0.15, y - r * 0.15, x, y - r);
    cairo_close_path(cr);
    setColor(cr, colour, alpha);
    cairo_fill(cr);
}

// A wooden board, rotated about its centre, with grain and nails.
inline void plank(cairo_t* cr, double cx, double cy, double w, double h, double angle,
                  Rgb wood = palette::wood, double outlineWidth = kCharacterOutline) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    roundedRectPath(cr, -w / 2, -h / 2, w, h, std::min(w, h) * 0.22);
    shadedFill(cr, wood, kOutline, outlineWidth);
    cairo_move_to(cr, -w * 0.38, -h * 0.08);
    cairo_curve_to(cr, -w * 0.1, -h * 0.22, w * 0.1, h * 0.12, w * 0.36, -h * 0.02);
    strokeOnly(cr, palette::woodGrain, std::max(0.7, h * 0.08), 0.8);
    cairo_move_to(cr, -w / 2 + h * 0.4, -h / 2 + h * 0.22);
    cairo_line_to(cr, w / 2 - h * 0.4, -h / 2 + h * 0.22);
    strokeOnly(cr, palette::woodLight, std::max(0.6, h * 0.1), 0.7);
    for (int s : {-1, 1}) {
        ellipsePath(cr, s * (w / 2 - h * 0.35), h * 0.12, h * 0.1, h * 0.1);
        setColor(cr, kIron.lighter(-0.2));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace artgen::boss
