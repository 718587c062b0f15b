#pragma once

// Drawing pieces shared by the goblins, the princesses and the curse: limbs,
// hands, goblin heads and the props they carry. Everything is drawn in the
// caller's content units with the house outline and top-left light.
#include <utility>
#include <vector>

#include "GoblinParts.h"
#include "Registry.h"
#include "Style.h"

namespace artgen::chars {

using goblin::Face;
using goblin::kMouth;
using goblin::kPupil;
using goblin::kTeeth;
using goblin::kTongue;
using goblin::limb;
using goblin::Point;
using goblin::smoothPath;

inline constexpr Rgb kShoe = Rgb::hex(0x7A4A24);

// What sets one goblin apart from another: its skin, its clothes, its hat.
enum class Gear { Tuft, Helmet, Goggles, Beanie };
struct GoblinLook {
    Rgb skin;
    Rgb cloth;      // the tunic
    Rgb clothDark;  // belt and hem
    Gear gear = Gear::Tuft;
};

// A mitten hand; `open` spreads three fingers towards `angle` (radians, 0 = right).
void hand(cairo_t* cr, double x, double y, double r, Rgb skin, double angle, bool open);
// A fist around a handle, seen from the front.
void fist(cairo_t* cr, double x, double y, double r, Rgb skin);
// A pointy goblin shoe with a curled toe; `dir` +1 points right, -1 left.
void shoe(cairo_t* cr, double x, double y, double angle, int dir);

// The level's goblins have long ears with a soft inner fold.
inline constexpr goblin::Ears kGoblinEars{15, 0.78, 0.15, 0.15};
// The head with ears, face and hat, centred at (cx, cy); `size` 1 is 27 × 23
// units without the ears. `earLift` raises the ear tips (radians), `look` turns
// the pupils (x, y from -1 to 1).
void goblinHead(cairo_t* cr, double cx, double cy, double size, double tilt, const GoblinLook& look,
                Face face, double earLift, Point lookAt);
// The bell-shaped tunic hanging from the neck at (x, y).
void tunic(cairo_t* cr, double x, double y, double w, double h, double tilt,
           const GoblinLook& look);

// Props.
void club(cairo_t* cr, double x, double y, double angle, double length);
void batWing(cairo_t* cr, double x, double y, int side, double spread, double size, Rgb membrane);
void balloon(cairo_t* cr, double cx, double cy, double r, Rgb colour);
void leafRotor(cairo_t* cr, double cx, double cy, double r, double turn);

// A four-pointed twinkle.
void sparkle(cairo_t* cr, double x, double y, double r, Rgb colour, double alpha = 1);
// A fluffy cloud of overlapping puffs, bottom flat-ish, centred at (cx, cy).
void cloud(cairo_t* cr, double cx, double cy, double w, double h, Rgb base, Rgb shade,
           double wobble);

void registerGoblins(Registry& r);
void registerPrincesses(Registry& r);
void registerCurse(Registry& r);

}  // namespace artgen::chars
