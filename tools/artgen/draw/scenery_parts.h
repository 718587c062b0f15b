#pragma once

// Pieces shared by the scenery: skies, clouds, hills, trees, castles, the stone
// of the home wall and small figures for the help picture. Backgrounds use the
// softer outline below so the characters read on top of them.
#include <utility>
#include <vector>

#include "Registry.h"
#include "Style.h"

namespace artgen::scenery {

using Point = std::pair<double, double>;

inline constexpr double kW = 570, kH = 380;            // a full backdrop
inline constexpr Rgb kFarLine = Rgb::hex(0x5E7F6A);    // outline of far things
inline constexpr Rgb kNearLine = Rgb::hex(0x3D3A22);   // outline of the near plane
inline constexpr Rgb kCloudLine = Rgb::hex(0x8FB6D6);  // outline of clouds
inline constexpr Rgb kHeart = Rgb::hex(0xE53935), kHeartLight = Rgb::hex(0xFF6F61);

// Towards grey by `t` (0..1), keeping the lightness: calms a background colour.
Rgb calm(Rgb c, double t);

// A smooth path through the points (Catmull-Rom as Béziers).
void smoothPath(cairo_t* cr, const std::vector<Point>& pts, bool closed);

// The sky gradient over the whole box, with the sun's soft glow at the top left.
void sky(cairo_t* cr, double w, double h, double horizonY, bool sun);
// A fluffy cloud of puffs sitting on a flat-ish base; `seed` varies the puffs.
void cloud(cairo_t* cr, double cx, double cy, double w, double h, unsigned seed, double alpha = 1);
// A band of rolling hills: its top is base + the sum of the waves, filled to `bottom`.
struct Wave {
    double amplitude, period, phase;
};
double hillTop(double x, double base, const std::vector<Wave>& waves);
void hillBand(cairo_t* cr, double w, double base, double bottom, const std::vector<Wave>& waves,
              Rgb top, Rgb low, Rgb line, double lineWidth);
// A round-crowned tree standing at (x, y) (the foot of its trunk).
void tree(cairo_t* cr, double x, double y, double size, Rgb leaf, Rgb line, double lineWidth);
// A pointy fir.
void fir(cairo_t* cr, double x, double y, double size, Rgb leaf, Rgb line, double lineWidth);
// A storybook castle standing on (x, y) (the middle of its base), `size` 1 is
// about 90 units wide and 100 high; `haze` 0..1 fades it into the distance.
void castle(cairo_t* cr, double x, double y, double size, double haze);
// A small grass tuft and a flower.
void tuft(cairo_t* cr, double x, double y, double size, Rgb colour);
void flower(cairo_t* cr, double x, double y, double r, Rgb petal);
// A heart centred at (cx, cy), `w` wide and `h` high (path only).
void heartPath(cairo_t* cr, double cx, double cy, double w, double h);
// A four-pointed twinkle.
void sparkle(cairo_t* cr, double x, double y, double r, Rgb colour, double alpha = 1);
// The cream parchment panel with a wooden frame used by dialogs.
void woodPanel(cairo_t* cr, double x, double y, double w, double h, double radius);
// A ribbon banner across (cx, cy), `w` wide (no words).
void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Rgb colour);

// Figures for the help picture (drawn small, facing the viewer).
void knightFigure(cairo_t* cr, double x, double y, double size, double cannonAngle);
void goblinFigure(cairo_t* cr, double x, double y, double size, double armsUp);
void princessFigure(cairo_t* cr, double x, double y, double size);
void rocket(cairo_t* cr, double x, double y, double angle, double size);
void burst(cairo_t* cr, double x, double y, double r, Rgb centre, Rgb edge);
void fingerTap(cairo_t* cr, double x, double y, double size);

// The home wall's stones filling the current clip from y0 to y1.
void stoneCourses(cairo_t* cr, double x0, double x1, double y0, double y1, double course,
                  unsigned seed);

// Whole layers, reused by the screens that build their own backdrop.
void cloudLayer(cairo_t* cr);      // the seamless cloud strip
void farPlane(cairo_t* cr);        // hills, trees and the far castle; clear above
void menuForeground(cairo_t* cr);  // the menu's near hills and castle; clear above

void registerSkies(Registry& r);     // skies, clouds, far plane, menu foreground
void registerHome(Registry& r);      // the home strip, hearts, heart slot
void registerCritters(Registry& r);  // butterfly and bird
void registerScreens(Registry& r);   // pause, result and help backgrounds
void registerCredits(Registry& r);   // the credits roll

}  // namespace artgen::scenery
