#pragma once

// Pieces shared by the airship's pictures: the crew's goblin heads and fists
// (on the shared goblin anatomy), a plank, a twinkle and the ship's own
// colours. All of it is drawn in the caller's content units with the house
// outline and top-left light.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "GoblinParts.h"
#include "Registry.h"
#include "Style.h"

namespace artgen::boss {

using goblin::Face;
using goblin::kPupil;
using goblin::limb;
using goblin::Point;
using goblin::smoothPath;

inline constexpr double kPi = std::numbers::pi;
inline constexpr Rgb kOutline = palette::outlineCharacter;
inline constexpr Rgb kIron = Rgb::hex(0x66737C), kBrass = Rgb::hex(0xE8B64C),
                     kRed = Rgb::hex(0xD9432F), kCream = Rgb::hex(0xFFF3D6);
// The crew wear the king's red; the king is a darker, warmer green.
inline constexpr Rgb kCrewSkin = palette::goblinA, kKingSkin = Rgb::hex(0x5E9E34),
                     kMiniSkin = Rgb::hex(0x7CC44A);

void registerShip(Registry& r);
void registerCrew(Registry& r);
void registerEffects(Registry& r);

// A fist around a handle; the crew's knuckles crease low on the hand.
inline void fist(cairo_t* cr, double x, double y, double r, Rgb skin) {
    goblin::fist(cr, x, y, r, skin, {-0.8, -0.15, -0.15}, {-0.7, -0.15, 0.4});
}

// A goblin head at the origin, about 27 × 23 units without the ears; the
// caller translates, rotates and scales, and may draw a hat on top.
inline void goblinHead(cairo_t* cr, Rgb skin, Face face, double earLift, Point look) {
    // The crew's ears are a little shorter and pinker inside than the level's goblins'.
    constexpr goblin::Ears kEars{14, 0.75, 0.25, 0.35};
    for (int s : {-1, 1}) goblin::ear(cr, s, earLift, skin, kEars);
    goblin::head(cr, skin, face, look, true);
}

// A short twinkle of four points.
inline void sparkle(cairo_t* cr, double x, double y, double r, Rgb colour, double alpha = 1) {
    twinklePath(cr, x, y, r, 0.15);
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
