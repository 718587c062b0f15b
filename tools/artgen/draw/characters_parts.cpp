/*
 * Draws the goblins' body parts, headgear and props, along with a sparkle and a cloud, as cairo
 * paths. Each shape is built as a path and then handed to a fill or stroke, so the order of calls
 * is the stacking order, and joints are hidden by whatever is painted later. Headgear is laid out
 * round the head's centre with y growing downwards, and relies on goblinHead having moved, tilted
 * and scaled the context first. Nothing is remembered between calls, and changes to the transform
 * or clip are undone before returning.
 */
#include <cmath>
#include <numbers>

#include "characters_parts.h"

namespace artgen::chars {

namespace {

constexpr double kPi = std::numbers::pi;
const Rgb kOutline = palette::outlineCharacter;

void tuft(cairo_t* cr, Rgb skin) {
    const Rgb hair = skin.lighter(-0.5);
    // Each row is root x, root y, tip x, tip y. The first lock stands on x -5 to -0.5 at y -10 and
    // leans out to (-7, -17).
    const double tips[3][4] = {{-3, -10.5, -7, -17}, {0, -11, 1.5, -19}, {3, -10.5, 7.5, -16}};
    for (const auto& t : tips) {
        cairo_move_to(cr, t[0] - 2, t[1] + 0.5);
        cairo_curve_to(cr, t[0] - 1, t[1] - 4, t[2] - 1, t[3] + 2, t[2], t[3]);
        cairo_curve_to(cr, t[2] + 1.5, t[3] + 4, t[0] + 2.5, t[1] - 2, t[0] + 2.5, t[1] + 0.5);
        cairo_close_path(cr);
        shadedFill(cr, hair, kOutline, 1.4);
    }
}

void helmet(cairo_t* cr) {
    const Rgb iron = Rgb::hex(0x9EA9B0);
    cairo_save(cr);
    cairo_translate(cr, 0, -1.8);
    // A dented iron pot with a spike, pulled down to the brows.
    polygonPath(cr, {{-1.8, -19}, {0, -24}, {1.8, -19}});
    // The spike is painted before the pot, whose crown at -20.5 covers the spike's foot at -19.
    shadedFill(cr, Rgb::hex(0xC9A24A), kOutline, 1.4);
    cairo_move_to(cr, -12.2, -5.5);
    cairo_curve_to(cr, -12.5, -16, -6.5, -20.5, 0, -20.5);
    cairo_curve_to(cr, 6.5, -20.5, 12.5, -16, 12.2, -5.5);
    cairo_close_path(cr);
    shadedFill(cr, iron);
    highlight(cr, -5.5, -15, 4.5, 3, 0.7);
    // The rim spans y -7.8 to -3.4, hiding the pot's lower edge at -5.5, and sticks out 2.3 past
    // it on each side. The rivets at -5.6 run along its middle.
    roundedRectPath(cr, -14.5, -7.8, 29, 4.4, 2.2);
    shadedFill(cr, iron.lighter(-0.15), kOutline, 1.6);
    for (double x : {-10.0, -3.5, 3.5, 10.0}) {
        ellipsePath(cr, x, -5.6, 0.9, 0.9);
        setColor(cr, iron.lighter(0.5));
        cairo_fill(cr);
    }
    // The dent.
    cairo_move_to(cr, 4, -16.5);
    cairo_curve_to(cr, 6, -15.5, 7, -13.5, 7.2, -11.5);
    strokeOnly(cr, iron.lighter(-0.35), 1.1);
    cairo_restore(cr);
}

void goggles(cairo_t* cr) {
    const Rgb leather = Rgb::hex(0x8A5228);
    // A leather flying cap with the goggles pushed up on the forehead.
    cairo_move_to(cr, -13, -2);
    // Over the crown from left to right, then back along a higher inner curve that peaks at -8.8
    // in the middle, which leaves the face uncovered.
    cairo_curve_to(cr, -14, -15, -7, -19.5, 0, -19.5);
    cairo_curve_to(cr, 7, -19.5, 14, -15, 13, -2);
    cairo_curve_to(cr, 11, -6, 8, -8.5, 0, -8.8);
    cairo_curve_to(cr, -8, -8.5, -11, -6, -13, -2);
    cairo_close_path(cr);
    shadedFill(cr, leather);
    cairo_move_to(cr, 0, -19.2);
    cairo_line_to(cr, 0, -9.5);
    strokeOnly(cr, leather.lighter(-0.35), 1.0);
    highlight(cr, -6, -15, 4, 2.5, 0.45);
    roundedRectPath(cr, -12.5, -12.6, 25, 3.2, 1.6);
    flatFill(cr, Rgb::hex(0x4A2E1A), kOutline, 1.2);
    for (int s : {-1, 1}) {
        ellipsePath(cr, s * 5.2, -11, 4.4, 3.9);
        shadedFill(cr, Rgb::hex(0xC9A24A), kOutline, 1.5);
        ellipsePath(cr, s * 5.2, -11, 2.9, 2.5);
        // The gradient and the glint below use offsets that are not multiplied by s, so both
        // lenses are lit from the upper left instead of mirroring each other.
        setLinearGradient(
            cr, s * 5.2 - 3, -13.5, s * 5.2 + 3, -8.5,
            {{0, Rgb::hex(0xE0F7FA)}, {0.5, Rgb::hex(0x4DD0E1)}, {1, Rgb::hex(0x00838F)}});
        cairo_fill(cr);
        ellipsePath(cr, s * 5.2 - 1, -12, 0.9, 0.7);
        setColor(cr, palette::white);
        cairo_fill(cr);
    }
}

void beanie(cairo_t* cr) {
    const Rgb red = Rgb::hex(0xE2563B), cream = Rgb::hex(0xFFF1D0);
    cairo_save(cr);
    cairo_translate(cr, 0, -2.6);
    // A striped knitted cap with a pompom, a little slouched.
    cairo_move_to(cr, -12.8, -5);
    cairo_curve_to(cr, -13.5, -17, -5, -21.5, 2, -20.5);
    cairo_curve_to(cr, 9, -19.5, 13.5, -14, 12.8, -5);
    cairo_close_path(cr);
    // The cap's path is built three times, for the fill, the clip and the outline, because cairo
    // drops the path after a fill or clip. Keep the three copies the same, or the stripes will no
    // longer meet the outline.
    cairo_save(cr);
    shadedFill(cr, red, kOutline, 0);
    cairo_move_to(cr, -12.8, -5);
    cairo_curve_to(cr, -13.5, -17, -5, -21.5, 2, -20.5);
    cairo_curve_to(cr, 9, -19.5, 13.5, -14, 12.8, -5);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (double y : {-17.5, -12.5}) {
        // The stripes run from -15 to 15, wider than the cap, and the clip trims them to its
        // curve.
        cairo_rectangle(cr, -15, y, 30, 2.4);
        setColor(cr, cream);
        cairo_fill(cr);
    }
    // The clip has to go before the outline is drawn, as it would cut off the outer half of the
    // line.
    cairo_restore(cr);
    cairo_move_to(cr, -12.8, -5);
    cairo_curve_to(cr, -13.5, -17, -5, -21.5, 2, -20.5);
    cairo_curve_to(cr, 9, -19.5, 13.5, -14, 12.8, -5);
    cairo_close_path(cr);
    outline(cr);
    roundedRectPath(cr, -14, -7.5, 28, 4.2, 2.1);
    shadedFill(cr, cream, kOutline, 1.5);
    ellipsePath(cr, 4.5, -22, 3.6, 3.4);
    shadedFill(cr, cream, kOutline, 1.5);
    cairo_restore(cr);
}

}  // namespace

// The angle is where the middle finger points, in radians, with -pi/2 straight up. It matters only
// for an open hand; a closed one is just the round palm.
void hand(cairo_t* cr, double x, double y, double r, Rgb skin, double angle, bool open) {
    if (open) {
        for (int i = -1; i <= 1; ++i) {
            const double a = angle + i * 0.55;
            const double fx = x + std::cos(a) * r * 1.75, fy = y + std::sin(a) * r * 1.75;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, fx, fy);
            // A wide dark line under a narrower skin one leaves a 1.5 edge on each side. With r =
            // 3.2 the widths are 6.04 and 3.04.
            strokeOnly(cr, kOutline, r * 0.95 + 2 * 1.5);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, fx, fy);
            strokeOnly(cr, skin, r * 0.95);
        }
        // The thumb.
        const double a = angle - 1.45;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * r * 1.4, y + std::sin(a) * r * 1.4);
        strokeOnly(cr, kOutline, r * 0.9 + 3);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * r * 1.4, y + std::sin(a) * r * 1.4);
        strokeOnly(cr, skin, r * 0.9);
    }
    // The palm comes last to cover the finger and thumb lines, which all start at its centre.
    ellipsePath(cr, x, y, r, r);
    shadedFill(cr, skin, kOutline, 1.5);
    highlight(cr, x - r * 0.35, y - r * 0.35, r * 0.5, r * 0.4, 0.45);
}

// Passes goblin::fist two fixed triples that differ only in the sign of the last value, so callers
// choose just place, size and skin.
void fist(cairo_t* cr, double x, double y, double r, Rgb skin) {
    goblin::fist(cr, x, y, r, skin, {-0.9, -0.2, -0.3}, {-0.9, -0.2, 0.3});
}

// The toe points right for dir 1 and left for -1. A dir of 0 would give cairo a matrix it cannot
// invert, which puts the context into an error state.
void shoe(cairo_t* cr, double x, double y, double angle, int dir) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // The mirroring applies to the shape before the rotation does, so a positive angle turns the
    // shoe clockwise on screen for either dir. That lowers a right-pointing toe and lifts a
    // left-pointing one.
    cairo_scale(cr, dir * 0.82, 0.82);
    cairo_move_to(cr, -4.2, 1.8);
    cairo_curve_to(cr, -5.2, -2.5, -1, -3.5, 2, -2.4);
    cairo_curve_to(cr, 4.5, -1.6, 6, -2.8, 7.4, -4.6);
    cairo_curve_to(cr, 8.8, -3, 8.2, 1.2, 5, 2.4);
    cairo_curve_to(cr, 2, 3.4, -3, 3.2, -4.2, 1.8);
    cairo_close_path(cr);
    shadedFill(cr, kShoe, kOutline, 1.6);
    ellipsePath(cr, 7.6, -4.8, 1.1, 1.1);
    flatFill(cr, palette::princessCrown, kOutline, 0.8);
    cairo_restore(cr);
}

// Paints from back to front: ears, tuft, head, then any hat. The context is scaled, so the gear's
// numbers are in head units: at size 1.06 the tuft's middle tip, 19 up, lands 20.1 above cy.
void goblinHead(cairo_t* cr, double cx, double cy, double size, double tilt, const GoblinLook& look,
                Face face, double earLift, Point lookAt) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, size, size);
    for (int s : {-1, 1}) goblin::ear(cr, s, earLift, look.skin, kGoblinEars);
    // The tuft goes under the head so that its roots are hidden, which is why its case in the
    // switch below is empty. The other gear must sit on top.
    if (look.gear == Gear::Tuft) tuft(cr, look.skin);
    goblin::head(cr, look.skin, face, lookAt, false);
    switch (look.gear) {
        case Gear::Tuft: break;
        case Gear::Helmet: helmet(cr); break;
        case Gear::Goggles: goggles(cr); break;
        case Gear::Beanie: beanie(cr); break;
    }
    if (face == Face::Panic) {
        // A drop of sweat flying off the brow.
        cairo_move_to(cr, 14, -9);
        cairo_curve_to(cr, 16.5, -5.5, 17, -3.5, 15, -2.8);
        cairo_curve_to(cr, 13, -2.2, 12.5, -5, 14, -9);
        cairo_close_path(cr);
        flatFill(cr, Rgb::hex(0xB3E5FC), kOutline, 1.1);
    }
    cairo_restore(cr);
}

// The point (x, y) is the middle of the neckline, and the cloth hangs h below it. The tilt turns
// the tunic about that point.
void tunic(cairo_t* cr, double x, double y, double w, double h, double tilt,
           const GoblinLook& look) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    const double top = w * 0.34, hem = w / 2;
    cairo_move_to(cr, -top, 0);
    cairo_curve_to(cr, -top - 1, h * 0.4, -hem, h * 0.7, -hem, h);
    // A zig-zag hem, the goblin tailor's signature.
    const int teeth = 4;
    for (int i = 0; i < teeth; ++i) {
        // Each tooth goes up to a notch and back down to the hem. For w = 20 the notches are at
        // -7.5, -2.5, 2.5 and 7.5, and the last point lands on 10, where the right side begins.
        const double x0 = -hem + (i + 0.5) * w / teeth;
        cairo_line_to(cr, x0, h - 2.2);
        cairo_line_to(cr, -hem + (i + 1) * w / teeth, h);
    }
    cairo_curve_to(cr, hem, h * 0.7, top + 1, h * 0.4, top, 0);
    cairo_close_path(cr);
    shadedFill(cr, look.cloth);
    highlight(cr, -w * 0.18, h * 0.3, w * 0.16, h * 0.25, 0.35);
    // The belt with its brass buckle.
    const double by = h * 0.52;
    // The sides flare towards the hem, so the belt's half width is taken between top and hem, plus
    // 0.6 to overlap the cloth.
    const double bw = mix(top, hem, 0.55) + 0.6;
    roundedRectPath(cr, -bw, by - 1.6, 2 * bw, 3.2, 1.2);
    flatFill(cr, look.clothDark, kOutline, 1.3);
    roundedRectPath(cr, -2.2, by - 2.1, 4.4, 4.2, 1);
    flatFill(cr, palette::princessCrown, kOutline, 1.1);
    cairo_restore(cr);
}

// The origin is the grip, and angle 0 points the club straight up. Only lengths scale with L; the
// handle and head keep their thickness.
void club(cairo_t* cr, double x, double y, double angle, double length) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const double L = length;
    // Drawn along -y from the grip at the origin.
    cairo_move_to(cr, -1.8, 4);
    cairo_curve_to(cr, -2.2, -L * 0.35, -5.2, -L * 0.6, -5, -L * 0.85);
    // The control points at 1.05 L bring the crown to exactly L: 0.25 * 0.85 + 0.75 * 1.05 = 1.
    cairo_curve_to(cr, -4.8, -L * 1.05, 4.8, -L * 1.05, 5, -L * 0.85);
    cairo_curve_to(cr, 5.2, -L * 0.6, 2.2, -L * 0.35, 1.8, 4);
    cairo_curve_to(cr, 1.2, 5.5, -1.2, 5.5, -1.8, 4);
    cairo_close_path(cr);
    shadedFill(cr, palette::wood);
    // Knots and a bit of grain.
    ellipsePath(cr, -1.8, -L * 0.8, 1.1, 1.4);
    ellipsePath(cr, 2.3, -L * 0.62, 0.9, 1.1);
    setColor(cr, palette::woodGrain);
    cairo_fill(cr);
    cairo_move_to(cr, 1, -L * 0.2);
    cairo_curve_to(cr, 1.5, -L * 0.4, 2.5, -L * 0.5, 3, -L * 0.75);
    strokeOnly(cr, palette::woodGrain, 0.8);
    highlight(cr, -2.5, -L * 0.78, 1.6, L * 0.12, 0.5);
    // A bent nail sticking out of the head.
    cairo_move_to(cr, 4.6, -L * 0.82);
    cairo_line_to(cr, 8, -L * 0.9);
    cairo_line_to(cr, 8.6, -L * 0.98);
    strokeOnly(cr, kOutline, 2.6);
    cairo_move_to(cr, 4.6, -L * 0.82);
    cairo_line_to(cr, 8, -L * 0.9);
    cairo_line_to(cr, 8.6, -L * 0.98);
    strokeOnly(cr, palette::steel, 1.1);
    cairo_restore(cr);
}

// The root is at (x, y), and side is 1 for right or -1 for left. The mirroring wraps the rotation,
// so a larger spread raises the tip on both sides. With spread 0.75 and size 1.2 the tip is about
// 18.6 out and 22.3 up.
void batWing(cairo_t* cr, double x, double y, int side, double spread, double size, Rgb membrane) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, side * size, size);
    cairo_rotate(cr, -spread);
    // Leading edge up to the wrist, then out to the tip; the trailing edge is
    // scalloped between the finger bones.
    const Point wrist{11, -9}, tip{24, -3};
    const Point f1{19, 5}, f2{12, 6}, root{2, 5};
    cairo_move_to(cr, 0, -1);
    cairo_curve_to(cr, 3, -6, 7, -9, wrist.first, wrist.second);
    cairo_curve_to(cr, 16, -9, 21, -7, tip.first, tip.second);
    cairo_curve_to(cr, 21, -1, 20, 1, f1.first, f1.second);
    cairo_curve_to(cr, 17, 1.5, 14, 2, f2.first, f2.second);
    cairo_curve_to(cr, 9, 2, 5, 2, root.first, root.second);
    cairo_close_path(cr);
    // The fill below uses up the path, so a copy is kept for the outline. The copy is in the
    // wing's own coordinates and must be appended before the restore; it is ours to destroy.
    cairo_path_t* wing = cairo_copy_path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    setLinearGradient(cr, x0, y0, x1, y1,
                      {{0, membrane.lighter(0.25)}, {0.5, membrane}, {1, membrane.lighter(-0.3)}});
    cairo_fill(cr);
    // Bones from the wrist.
    for (const Point& p : {tip, f1, f2}) {
        cairo_move_to(cr, wrist.first, wrist.second);
        cairo_line_to(cr, p.first, p.second);
    }
    strokeOnly(cr, membrane.lighter(-0.45), 1.0);
    cairo_new_path(cr);
    cairo_append_path(cr, wing);
    cairo_path_destroy(wing);
    cairo_restore(cr);
    // Cairo keeps a built path in place when the transform is restored, so the outline follows the
    // scaled wing while its line width stays unscaled.
    outline(cr);
    // The little claw at the wrist.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, side * size, size);
    cairo_rotate(cr, -spread);
    // The claw is built under the same transform as the wing, then filled after the restore for
    // the same even line. It comes after the outline so that it overlaps the wing's edge.
    polygonPath(cr, {{10, -9}, {12.5, -12.5}, {12.8, -8.6}});
    cairo_restore(cr);
    flatFill(cr, Rgb::hex(0xFFF1D0), kOutline, 1.0);
}

void balloon(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
    // A round balloon, a little narrower at the bottom, with its knot.
    polygonPath(cr, {{cx - 1.8, cy + r * 1.12 + 2.2},
                     {cx, cy + r * 1.12 - 0.4},
                     {cx + 1.8, cy + r * 1.12 + 2.2}});
    // The knot goes first so the body covers its tip. With r = 8.4 the body ends 9.58 below cy,
    // while the knot runs from 9.01 to 11.61.
    flatFill(cr, colour.lighter(-0.15), kOutline, 1.4);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.58, cy - r, cx + r, cy - r * 0.55, cx + r, cy);
    cairo_curve_to(cr, cx + r, cy + r * 0.6, cx + r * 0.35, cy + r * 1.1, cx, cy + r * 1.14);
    cairo_curve_to(cr, cx - r * 0.35, cy + r * 1.1, cx - r, cy + r * 0.6, cx - r, cy);
    cairo_curve_to(cr, cx - r, cy - r * 0.55, cx - r * 0.58, cy - r, cx, cy - r);
    cairo_close_path(cr);
    shadedFill(cr, colour);
    ellipsePath(cr, cx - r * 0.42, cy - r * 0.42, r * 0.26, r * 0.38);
    setColor(cr, palette::white, 0.75);
    cairo_fill(cr);
    ellipsePath(cr, cx - r * 0.58, cy + r * 0.05, r * 0.08, r * 0.1);
    setColor(cr, palette::white, 0.6);
    cairo_fill(cr);
}

void leafRotor(cairo_t* cr, double cx, double cy, double r, double turn) {
    // The blur of the turning blades, then the leaves themselves.
    ellipsePath(cr, cx, cy, r * 1.05, r * 0.3);
    setColor(cr, palette::white, 0.35);
    cairo_fill(cr);
    const Rgb leaf = Rgb::hex(0x6FBF45);
    for (int i = 0; i < 3; ++i) {
        const double a = turn + i * 2 * kPi / 3;
        // Squashing y to 0.28 makes the circle look as if seen nearly edge-on. With r = 26 and
        // turn 0.35 the first blade ends at about (24.4, 2.5) from the hub.
        const double ex = std::cos(a) * r, ey = std::sin(a) * r * 0.28;
        const double depth = std::sin(a);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_move_to(cr, 0, 0);
        // These push the two edges of the leaf away from its vein. For that same blade ny is about
        // 7.8, used in full on one edge and at 0.6 on the other.
        const double nx = -ey * 0.9, ny = ex * 0.22 + 2.4;
        cairo_curve_to(cr, ex * 0.3 + nx, ey * 0.3 - ny, ex * 0.8 + nx * 0.6, ey * 0.8 - ny, ex,
                       ey);
        cairo_curve_to(cr, ex * 0.8 - nx * 0.4, ey * 0.8 + ny * 0.6, ex * 0.3 - nx * 0.3,
                       ey * 0.3 + ny * 0.6, 0, 0);
        cairo_close_path(cr);
        cairo_restore(cr);
        // A positive sine puts the blade on the lower, nearer side, which gets the lighter green.
        shadedFill(cr, depth > 0 ? leaf : leaf.lighter(-0.12), kOutline, 1.3);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + ex * 0.85, cy + ey * 0.85);
        strokeOnly(cr, leaf.lighter(-0.35), 0.8);
    }
    ellipsePath(cr, cx, cy, 2.2, 1.6);
    shadedFill(cr, palette::woodLight, kOutline, 1.2);
}

void sparkle(cairo_t* cr, double x, double y, double r, Rgb colour, double alpha) {
    // A radius or alpha of zero or less draws nothing, so callers may let a spark shrink away
    // without checking.
    if (r <= 0 || alpha <= 0) return;
    cairo_new_path(cr);
    const double w = r * 0.28;
    cairo_move_to(cr, x, y - r);
    // The controls pull each edge in towards the centre. With r = 5 the first edge passes (1.36,
    // -1.36) from the centre at its middle, which makes four thin points.
    cairo_curve_to(cr, x + w * 0.4, y - w, x + w, y - w * 0.4, x + r, y);
    cairo_curve_to(cr, x + w, y + w * 0.4, x + w * 0.4, y + w, x, y + r);
    cairo_curve_to(cr, x - w * 0.4, y + w, x - w, y + w * 0.4, x - r, y);
    cairo_curve_to(cr, x - w, y - w * 0.4, x - w * 0.4, y - w, x, y - r);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.35, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, alpha * 0.8);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void cloud(cairo_t* cr, double cx, double cy, double w, double h, Rgb base, Rgb shade,
           double wobble) {
    // Puffs along the top, a flattened belly underneath.
    struct Puff {
        double x, y, r;
    };
    // The puffs are laid out for a cloud 50 wide and 20 high, so x scales by w / 50 and y by h /
    // 20.
    const double k = w / 50;
    const Puff puffs[] = {{-17, 2, 8},     {-8, -3.5, 10}, {4, -5, 11},
                          {15, -0.5, 8.5}, {20, 4, 6},     {-21, 5, 5.5}};
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        const Puff& p = puffs[i];
        // The phase differs for each puff, so they swell out of step, by at most 0.6 of wobble. A
        // wobble of 0 leaves the radii as listed.
        const double dr = wobble * std::sin(i * 1.7 + wobble * 3) * 0.6;
        ellipsePath(cr, cx + p.x * k, cy + p.y * h / 20, (p.r + dr) * k, (p.r + dr) * h / 20);
    }
    roundedRectPath(cr, cx - w * 0.45, cy, w * 0.9, h * 0.45, h * 0.22);
    // Winding fills the places where puffs overlap; even-odd could leave holes there. The setting
    // stays on the context after this call unless the caller restores it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_path_t* shape = cairo_copy_path(cr);
    // The outline of the union: stroke wide first, then fill over it.
    cairo_set_line_width(cr, 2 * kCharacterOutline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, kOutline);
    cairo_stroke_preserve(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    setLinearGradient(cr, x0, y0, x0 + (x1 - x0) * 0.3, y1,
                      {{0, base.lighter(0.5)}, {0.55, base}, {1, shade}});
    cairo_fill(cr);
    // A soft shadow along the belly and a gleam on the top-left puffs.
    cairo_save(cr);
    // The fill used up the path, so the copy is brought back as a clip. The shadow's ellipse
    // reaches from 0.30 h to 0.94 h below cy, and only its top falls inside the cloud.
    cairo_append_path(cr, shape);
    cairo_clip(cr);
    ellipsePath(cr, cx + 3 * k, cy + h * 0.62, w * 0.55, h * 0.32);
    setColor(cr, shade, 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(shape);
    highlight(cr, cx - 9 * k, cy - 6 * h / 20, 6 * k, 3.5 * h / 20, 0.7);
}

}  // namespace artgen::chars
