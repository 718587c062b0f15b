#pragma once

// The goblin anatomy every goblin shares, whether it runs in the level or
// crews the airship: limbs, fists, ears and the head with its faces. Drawn in
// the caller's content units with the house outline and top-left light.
#include <utility>
#include <vector>

#include "Style.h"

namespace artgen::goblin {

using Point = std::pair<double, double>;

inline constexpr Rgb kMouth = Rgb::hex(0x5A1E16), kTongue = Rgb::hex(0xF06C7B),
                     kTeeth = Rgb::hex(0xFFFBEA), kBlush = Rgb::hex(0xFF7A7A),
                     kPupil = Rgb::hex(0x2B1B0E);

// The face a goblin pulls. The first four are the level's goblins, the rest
// the airship's crew.
enum class Face { Panic, Glide, Dangle, Attack, Grin, Yell, Wince, Taunt, Dismay, Laugh, Smug };

// A smooth path through the points (Catmull-Rom turned into Béziers).
void smoothPath(cairo_t* cr, const std::vector<Point>& pts);
// A round limb along the points: outlined, filled, with a gleam on its upper side.
void limb(cairo_t* cr, const std::vector<Point>& pts, double width, Rgb colour);

// A finger crease across a fist, from x0 to x1 at y, in radii from its centre.
struct Crease {
    double x0, x1, y;
};
// A fist around a handle, seen from the front.
void fist(cairo_t* cr, double x, double y, double r, Rgb skin, Crease upper, Crease lower);

// How long the ears grow and how warm their inner fold is.
struct Ears {
    double length;
    double fold;    // how far out the inner fold reaches, 0..1
    double darken;  // the fold's skin, darkened by this
    double blush;   // and mixed this much with kBlush
};
// One pointed ear on the side of a head centred at the origin, 27 units wide;
// `side` -1 left, +1 right, `lift` raises the tip (radians).
void ear(cairo_t* cr, int side, double lift, Rgb skin, const Ears& ears);
// The round head at the origin, about 27 × 23 units without the ears, with its
// eyes, nose and mouth; `look` turns the pupils (x, y from -1 to 1).
void head(cairo_t* cr, Rgb skin, Face face, Point look, bool blushes);

}  // namespace artgen::goblin
