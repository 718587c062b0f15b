// The knight on the wall: idle breathing, the jump, and the six shooting sets.
// He is drawn once in a 72 × 69 box centred on x = 36; the shooting frames put
// that box inside the larger frame so both line up on his body centre.
#include <cmath>

#include "draw/knight_parts.h"

namespace artgen::kn {
namespace {

// The numeric value also feeds the random seed in drawMuzzleFlash (fire gives 731, curse 762), so
// reordering these names rearranges the embers and sparks.
enum class Look { plain, fire, curse };

// The defaults describe a knight standing at rest, so a caller sets just what its frame changes.
// For jump and shotFrame, -1 means off, because frame 0 is a real frame.
struct Pose {
    // Used as an x scale for the arms and cannon, so it has to stay +1 or -1: other sizes would
    // stretch them, and 0 would put the cairo context into an error state.
    int side = 1;        // +1: cannon on his right (screen right), -1 mirrored
    double breathe = 0;  // -1..1, chest and head rise with it
    double phase = 0;    // radians, drives plume and cape sway
    double recoil = 0;   // how far the cannon slides back along its axis
    // Negative angles point up because y grows downwards. A jump ignores this field and holds the
    // cannon at -84.
    double aim = -58;    // cannon angle in degrees (screen coordinates)
    double squash = 0;   // 0..1, the body gives a little on the shot
    int jump = -1;       // -1 standing, else jump frame
    Look look = Look::plain;
    int shotFrame = -1;  // -1 no shot, else frame of the shooting set
};

// Also the axis that the arms and cannon are mirrored about.
constexpr double kCx = 36;         // centre line of the knight
constexpr double kShoulderY = 38;  // shoulders at rest

// The cannon resting on the shoulder, drawn along +x from the pivot.
void drawCannon(cairo_t* cr, const Pose& p) {
    // The caller has already moved the origin to the shoulder pivot and turned it to the aim, so
    // +x is towards the muzzle.
    const Rgb barrel = p.look == Look::curse ? Rgb::hex(0x9C7BD6) : col::bronze;
    // Breech knob and body.
    ellipsePath(cr, -8, 0, 5.8, 5.8);
    shade(cr, barrel);
    cairo_new_sub_path(cr);
    // The barrel tapers from 10.4 high at the breech to 8.4 at the front. The knob is painted
    // first, so the barrel covers its front half.
    cairo_move_to(cr, -8, -5.2);
    cairo_line_to(cr, 14, -4.2);
    cairo_line_to(cr, 14, 4.2);
    cairo_line_to(cr, -8, 5.2);
    cairo_close_path(cr);
    shade(cr, barrel);
    // Iron bands and the muzzle ring.
    roundedRectPath(cr, -3.5, -5.6, 3, 11.2, 1);
    shade(cr, col::iron, 1.5);
    // The ring spans x 12.5 to 18 and so hides the barrel's cut end at 14. drawMuzzleFlash starts
    // at 20, just beyond it; move both together.
    roundedRectPath(cr, 12.5, -6, 5.5, 12, 2);
    shade(cr, col::iron, 1.5);
    // The gleam runs along the barrel's upper side.
    cairo_new_sub_path(cr);
    // Negative y is the upper side at the angles used here, and it stays so for the left-facing
    // knight because mirroring flips x alone.
    cairo_move_to(cr, -9, -3.4);
    cairo_line_to(cr, 11, -2.8);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::white, 0.55);
    cairo_stroke(cr);
    // Small rivet dots on the bands.
    ellipsePath(cr, -2, -3.2, 0.7, 0.7);
    ellipsePath(cr, 15.2, -3.6, 0.7, 0.7);
    setColor(cr, palette::white, 0.7);
    cairo_fill(cr);
}

// Works in the same turned and recoiled space as drawCannon. Fire has its own branch and returns
// early; plain and curse share the star flash and smoke, and curse adds sparks.
void drawMuzzleFlash(cairo_t* cr, const Pose& p) {
    const int f = p.shotFrame;
    const double mx = 20;  // muzzle, along the barrel
    // The seed leaves the frame number out, so each frame draws the same random numbers and
    // particle i keeps its direction while f pushes it outwards. Keep the number of draws the same
    // in every frame, or particles will hop about.
    Rng rng(700 + static_cast<int>(p.look) * 31);
    if (p.look == Look::fire) {
        // A roaring jet of flame that thins into embers.
        const double grow = f == 0 ? 0.8 : f == 1 ? 1.0 : f == 2 ? 0.75 : 0;
        // The jet is largest on frame 1 and gone from frame 3 on, leaving embers and smoke.
        if (grow > 0) {
            softGlow(cr, mx + 8, 0, 22 * grow, palette::fire1, 0.8);
            cairo_save(cr);
            cairo_translate(cr, mx, 0);
            // Flames are drawn rising towards -y, and this quarter turn sends -y to +x, out of the
            // muzzle.
            cairo_rotate(cr, kPi / 2);
            flame(cr, -4, -2, 9 * grow, 22 * grow, -3, 1);
            flame(cr, 4, -2, 9 * grow, 20 * grow, 3, 1);
            // The big middle tongue comes last so that it covers the roots of the two side ones.
            flame(cr, 0, 0, 13 * grow, 32 * grow, 0, 1);
            cairo_restore(cr);
        }
        for (int i = 0; i < 7; ++i) {
            // Each ember starts 6 to 20 units out, within 0.7 radians of the axis, and moves 2.5
            // further per frame.
            const double d = rng.range(6, 20) + f * 2.5, a = rng.range(-0.7, 0.7);
            // Embers are invisible on frames 0 and 1 while the jet is at its strongest, full on
            // frame 2, and down to 0.2 on frame 6. The loop still runs while they are hidden.
            const double alpha = f < 2 ? 0 : clamp01(1 - (f - 2) / 5.0);
            const double r = rng.range(1.2, 2.4);
            // Embers drift sideways off the axis as they cool.
            const double ex = mx + d * std::cos(a), ey = d * std::sin(a) - f * 2;
            softGlow(cr, ex, ey, r * 2.5, palette::fire2, alpha * 0.6);
            ellipsePath(cr, ex, ey, r, r);
            setColor(cr, palette::fire1, alpha);
            cairo_fill(cr);
        }
        // Dark smoke follows from frame 2. With t going from 0 there to 1 on frame 6, the puffs
        // swell from 4 to 9 and have faded out completely by the last frame.
        for (int i = 0; i < 3 && f >= 2; ++i) {
            const double t = (f - 2) / 4.0;
            puff(cr, mx + 6 + i * 7 + t * 8, (i - 1) * 4 - t * 4, 4 + t * 5, col::smokeDark,
                 0.7 * (1 - t));
        }
        return;
    }
    const bool curse = p.look == Look::curse;
    const Rgb core = curse ? palette::curseSpark : col::flashYellow;
    const Rgb rim = curse ? palette::curse2 : palette::fire2;
    // Strength of the pop, which sets size and opacity together; from frame 3 there is no flash at
    // all.
    const double flash = f == 0 ? 1.0 : f == 1 ? 0.75 : f == 2 ? 0.3 : 0;
    if (flash > 0) {
        glow(cr, mx + 5, 0, 18 * (0.7 + flash * 0.4), core, rim, flash);
        cairo_save(cr);
        cairo_translate(cr, mx + 5, 0);
        // Stretches the star along the barrel. The scale is undone before painting, so the shape
        // is stretched but the 1.2 outline keeps an even width.
        cairo_scale(cr, 1.35, 1);
        starPath(cr, 0, 0, 7, 11 * (0.6 + flash * 0.5), 4.5, f * 0.3);
        // Restoring brings back the old transform but keeps the path, since cairo does not save
        // the path with the rest of the state.
        cairo_restore(cr);
        setColor(cr, core, flash);
        // The path is preserved because the white stroke below traces the same star.
        cairo_fill_preserve(cr);
        setColor(cr, palette::white, flash * 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        ellipsePath(cr, mx + 4, 0, 4.5 * flash + 1, 3.5 * flash + 1);
        setColor(cr, palette::white, flash);
        cairo_fill(cr);
    }
    // Smoke rings drift on after the pop.
    if (f >= 1) {
        // Runs from 0 on frame 1 to 1 on frame 6, where the (1 - t) factors bring all three puffs
        // to zero opacity.
        const double t = (f - 1) / 5.0;
        const Rgb smokeC = curse ? Rgb::hex(0xC9B3F5) : col::smoke;
        puff(cr, mx + 6 + t * 10, -1 - t * 6, 4.5 + t * 4, smokeC, 0.85 * (1 - t));
        puff(cr, mx + 12 + t * 14, 3 - t * 5, 3.5 + t * 3.5, smokeC, 0.75 * (1 - t));
        puff(cr, mx + 2 + t * 6, 4 + t * 2, 3 + t * 3, smokeC, 0.6 * (1 - t));
    }
    if (curse) {
        // Sparks fly out 2.2 units per frame while shrinking and fading. On frame 6 they are at a
        // quarter of their size and about 0.08 opacity.
        for (int i = 0; i < 6; ++i) {
            const double a = rng.range(-0.9, 0.7), d = rng.range(8, 14) + f * 2.2;
            twinkle(cr, mx + d * std::cos(a), d * std::sin(a), rng.range(2, 3.5) * (1 - f / 8.0),
                    palette::curseSpark, clamp01(1 - f / 6.5), rng.range(0, 1));
        }
    }
}

// Little flames licking round the barrel while fire blast is on.
void drawBarrelFire(cairo_t* cr, const Pose& p) {
    // A pose without a shot has shotFrame -1 and is drawn like frame 0.
    const int f = std::max(0, p.shotFrame);
    for (int i = 0; i < 4; ++i) {
        const double x = -6 + i * 6;
        // Heights swing between 4 and 10. The 2.1 offset per flame keeps neighbours from rising
        // and falling together.
        const double h = 7 + 3 * std::sin(f * 1.7 + i * 2.1);
        cairo_save(cr);
        cairo_translate(cr, x, -4.5);
        // Flames rise straight up on screen, whatever the barrel's angle.
        cairo_rotate(cr, -p.aim * kPi / 180);
        flame(cr, 0, 0, 5, h, std::sin(f + i) * 1.5, 0.95);
        cairo_restore(cr);
    }
}

// Painted before everything else, so the glow shows around the body and not on it. The plain look
// gets none.
void drawAura(cairo_t* cr, const Pose& p) {
    if (p.look == Look::fire) {
        softGlow(cr, kCx, 38, 33, palette::fire1, 0.55);
        softGlow(cr, kCx, 44, 26, palette::fire2, 0.35);
    } else if (p.look == Look::curse) {
        softGlow(cr, kCx, 38, 33, palette::curse1, 0.6);
        softGlow(cr, kCx, 40, 24, palette::curse2, 0.3);
    }
}

// Wisps and sparks around a cursed knight, drawn over him.
void drawCurseSparks(cairo_t* cr, const Pose& p) {
    const int f = std::max(0, p.shotFrame);
    // A constant seed gives each spark its own fixed ellipse. From frame to frame it moves 0.35
    // radians along it and drifts up by 0.6, so by frame 6 it is 2.1 radians round and 3.6 higher.
    Rng rng(4242);
    for (int i = 0; i < 7; ++i) {
        const double a = rng.range(0, 2 * kPi) + f * 0.35;
        const double rx = rng.range(20, 30), ry = rng.range(16, 28);
        const double x = kCx + rx * std::cos(a), y = 38 + ry * std::sin(a) - f * 0.6;
        twinkle(cr, x, y, rng.range(1.8, 3.2), palette::curseSpark,
                0.6 + 0.4 * std::sin(f * 1.3 + i), a);
    }
    // A small sulky cloud over the helmet.
    const double cy = 2 + std::sin(f * 0.9) * 0.8;
    softGlow(cr, kCx - 8, cy + 2, 9, palette::curse2, 0.35);
    puff(cr, kCx - 11, cy + 2, 3.4, Rgb::hex(0x7C4DFF), 0.85);
    puff(cr, kCx - 7, cy, 4.2, Rgb::hex(0x7C4DFF), 0.9);
    puff(cr, kCx - 3, cy + 2, 3.2, Rgb::hex(0x7C4DFF), 0.85);
}

// The top edge hangs from the shoulder height sy and moves with the breath, while the standing hem
// stays at 63, so the cape stretches slightly instead of sliding.
void drawCape(cairo_t* cr, const Pose& p, double sy) {
    const double sw = std::sin(p.phase + 1.4) * 1.2;
    double bottom = 63;
    double flare = 0;
    if (p.jump >= 0) {
        // On jump frame 0 the hem rises 9 units and each side spreads by 6, so the bottom corners
        // sit near x 11 and 61 instead of 17 and 55.
        bottom = p.jump == 0 ? 54 : 58;  // the cape blows up as he drops
        flare = p.jump == 0 ? 6 : 4;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, kCx - 11, sy - 1);
    // The sway sw is added to the lower points and left out at the shoulders, so the cape swings
    // from a fixed top edge.
    cairo_curve_to(cr, kCx - 17 - flare, sy + 8, kCx - 20 - flare + sw, bottom - 10,
                   kCx - 19 - flare + sw, bottom);
    cairo_curve_to(cr, kCx - 12 + sw, bottom + 2, kCx - 6 + sw, bottom - 1.5, kCx + sw,
                   bottom + 0.5);
    cairo_curve_to(cr, kCx + 6 + sw, bottom + 2, kCx + 12 + sw, bottom - 1.5, kCx + 19 + flare + sw,
                   bottom);
    cairo_curve_to(cr, kCx + 20 + flare + sw, bottom - 10, kCx + 17 + flare, sy + 8, kCx + 11,
                   sy - 1);
    cairo_close_path(cr);
    shade(cr, palette::cape);
    // A fold line and the lighter lining at the hem.
    cairo_move_to(cr, kCx - 14 - flare * 0.5, sy + 10);
    cairo_curve_to(cr, kCx - 16 - flare + sw, bottom - 12, kCx - 15 - flare + sw, bottom - 6,
                   kCx - 14 - flare + sw, bottom - 1);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, palette::cape.lighter(0.35), 0.8);
    cairo_stroke(cr);
}

void drawLegs(cairo_t* cr, const Pose& p) {
    // The legs take neither breathing nor squash, which keeps the feet planted. Their tops at 50.2
    // are hidden under the torso, which is painted later and reaches down to 57.
    double top = 50.2, len = 10, spread = 0, lift = 0;
    // Tucked up for the high frame: the boot centre is at 46.2 + 6 + 2.5 = 54.7, against 62.7 when
    // standing. Frame 1 comes back down to 60.7.
    if (p.jump == 0) {
        len = 6;
        spread = 2;
        lift = -4;
    } else if (p.jump == 1) {
        len = 9;
        spread = 1;
        lift = -1;
    }
    for (int s = -1; s <= 1; s += 2) {
        const double x = kCx + s * (6 + spread);
        roundedRectPath(cr, x - 4, top + lift, 8, len + 1, 3);
        shade(cr, palette::steel);
        // The boots are nudged 0.8 outwards so that the toes turn away from each other.
        ellipsePath(cr, x + s * 0.8, top + lift + len + 2.5, 5.6, 3.6);
        shade(cr, col::bootBrown);
        highlight(cr, x - 1.5, top + lift + len + 1.4, 2.5, 1.2, 0.5);
    }
}

void drawArm(cairo_t* cr, double sx, double sy, double hx, double hy) {
    // Upper arm as a thick rounded stroke with outline, then the glove.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, hx, hy);
    // The dark stroke is 8.5 wide and the sleeve over it 5, which leaves a 1.75 outline on each
    // side.
    cairo_set_line_width(cr, 8.5);
    setColor(cr, palette::outlineCharacter);
    cairo_stroke(cr);
    // cairo_stroke has cleared the path, so the same line is laid again for the sleeve.
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, hx, hy);
    cairo_set_line_width(cr, 5);
    setColor(cr, palette::steelShadow.lighter(0.3));
    cairo_stroke(cr);
    ellipsePath(cr, hx, hy, 4.2, 4);
    shade(cr, col::leather);
    highlight(cr, hx - 1.2, hy - 1.4, 1.8, 1.4, 0.5);
}

void drawTorso(cairo_t* cr, const Pose& p, double top) {
    // The waist is fixed while he stands and top follows the shoulders, so breathing stretches the
    // torso instead of shifting it. On the tucked jump frame the waist rises by 3 to go with the
    // raised legs.
    const double bottom = 57 - (p.jump == 0 ? 3 : 0);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, kCx - 12, top + 3);
    cairo_curve_to(cr, kCx - 8, top - 1, kCx + 8, top - 1, kCx + 12, top + 3);
    cairo_curve_to(cr, kCx + 15, bottom - 9, kCx + 12, bottom, kCx, bottom);
    cairo_curve_to(cr, kCx - 12, bottom, kCx - 15, bottom - 9, kCx - 12, top + 3);
    cairo_close_path(cr);
    shade(cr, palette::steel);
    highlight(cr, kCx - 5, top + 6, 5, 4, 0.7);
    // Belt with a gold buckle.
    const double by = bottom - 6;
    // The body outline is repeated here as a clip so that the 32-wide belt ends at the body's
    // curved sides. Any change to the torso shape has to be made in both copies.
    cairo_save(cr);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, kCx - 12, top + 3);
    cairo_curve_to(cr, kCx - 8, top - 1, kCx + 8, top - 1, kCx + 12, top + 3);
    cairo_curve_to(cr, kCx + 15, bottom - 9, kCx + 12, bottom, kCx, bottom);
    cairo_curve_to(cr, kCx - 12, bottom, kCx - 15, bottom - 9, kCx - 12, top + 3);
    cairo_clip(cr);
    cairo_rectangle(cr, kCx - 16, by, 32, 3.6);
    shade(cr, col::leather, 1.2);
    // A cairo clip can only be narrowed until the state is restored, so this must come before the
    // buckle and badge for them to be drawn unclipped.
    cairo_restore(cr);
    roundedRectPath(cr, kCx - 2.6, by - 0.6, 5.2, 4.8, 1.2);
    shade(cr, col::gold, 1.2);
    // Chest badge: a little blue shield with a gold rim.
    const double ey = top + 5;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, kCx - 4.5, ey);
    cairo_line_to(cr, kCx + 4.5, ey);
    cairo_curve_to(cr, kCx + 4.5, ey + 5, kCx + 2, ey + 7.5, kCx, ey + 8.5);
    cairo_curve_to(cr, kCx - 2, ey + 7.5, kCx - 4.5, ey + 5, kCx - 4.5, ey);
    cairo_close_path(cr);
    shade(cr, palette::cape, 1.2, col::goldDark);
    starPath(cr, kCx, ey + 3.6, 5, 2.4, 1.0);
    setColor(cr, col::gold);
    cairo_fill(cr);
}

// hy is the centre of the helmet. The head is not mirrored for the left-facing knight; side only
// shifts the pupils and the round mouth.
void drawHead(cairo_t* cr, const Pose& p, double hy) {
    // The sway repeats after a full turn of phase, as the cape's does, but runs 0.7 radians behind
    // it so the two do not move as one piece.
    const double sw = std::sin(p.phase + 0.7) * 1.5;
    // Plume first, so the helmet overlaps its root.
    const double px = kCx + 1, py = hy - 10;
    // A back feather leaning away, then the big front plume curling over.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, px + 1, py + 2);
    cairo_curve_to(cr, px + 2, py - 5, px + 6 + sw * 0.5, py - 6, px + 10 + sw, py - 6.5);
    cairo_curve_to(cr, px + 9 + sw, py - 4, px + 8, py, px + 6, py + 3);
    cairo_close_path(cr);
    shade(cr, palette::plume.lighter(-0.15), 1.6);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, px - 5, py + 3);
    // The share of sw grows towards the tip, from none at the root to 1.5 times at the end, so the
    // feather bends instead of sliding sideways.
    cairo_curve_to(cr, px - 8, py - 3, px - 6 + sw, py - 7, px - 13 + sw * 1.5, py - 8.5);
    cairo_curve_to(cr, px - 4 + sw, py - 10.5, px + 5 + sw * 0.5, py - 7, px + 4, py + 3);
    cairo_close_path(cr);
    shade(cr, palette::plume);
    cairo_move_to(cr, px - 3, py);
    cairo_curve_to(cr, px - 4, py - 4, px - 3 + sw, py - 7, px - 7 + sw * 1.3, py - 7.5);
    cairo_set_line_width(cr, 1.3);
    setColor(cr, palette::white, 0.5);
    cairo_stroke(cr);
    cairo_move_to(cr, px + 1, py);
    cairo_curve_to(cr, px + 0.5, py - 3, px + 1 + sw, py - 6, px - 1 + sw, py - 7);
    cairo_set_line_width(cr, 0.9);
    setColor(cr, palette::plume.lighter(-0.4), 0.7);
    cairo_stroke(cr);
    // Helmet: a big round dome with cheek guards.
    ellipsePath(cr, kCx, hy, 14.5, 14);
    shade(cr, palette::steel);
    highlight(cr, kCx - 6, hy - 7, 6, 4.5, 0.8);
    // Face opening.
    const double fy = hy + 2.5;
    roundedRectPath(cr, kCx - 9.5, fy - 7, 19, 14.5, 6.5);
    setLinearGradient(cr, kCx - 9, fy - 7, kCx + 9, fy + 7,
                      {{0, col::skin.lighter(0.15)}, {1, col::skin.lighter(-0.12)}});
    cairo_fill_preserve(cr);
    outline(cr, palette::outlineCharacter, 1.6);
    // Raised visor band across the brow, with rivets.
    cairo_new_sub_path(cr);
    // Painted after the face so that the band overlaps the top edge of the opening.
    cairo_move_to(cr, kCx - 12.5, fy - 6);
    cairo_curve_to(cr, kCx - 8, fy - 10.5, kCx + 8, fy - 10.5, kCx + 12.5, fy - 6);
    cairo_line_to(cr, kCx + 12, fy - 9.5);
    cairo_curve_to(cr, kCx + 8, fy - 14, kCx - 8, fy - 14, kCx - 12, fy - 9.5);
    cairo_close_path(cr);
    shade(cr, palette::steelShadow.lighter(0.25), 1.4);
    for (int i = -1; i <= 1; i += 2) {
        ellipsePath(cr, kCx + i * 10.8, fy - 7.8, 0.9, 0.9);
        setColor(cr, palette::white, 0.8);
        cairo_fill(cr);
    }
    // Eyes look up at the sky and towards the cannon.
    const double look = p.side * 0.7;
    const bool jumpFace = p.jump >= 0;
    for (int s = -1; s <= 1; s += 2) {
        const double ex = kCx + s * 4, ey = fy - 1.5;
        // Jump frame 1 falls through to the open eyes below.
        if (jumpFace && p.jump == 0) {
            // Happy squint while airborne.
            cairo_move_to(cr, ex - 2.2, ey + 0.6);
            cairo_curve_to(cr, ex - 1, ey - 1.8, ex + 1, ey - 1.8, ex + 2.2, ey + 0.6);
            cairo_set_line_width(cr, 1.4);
            setColor(cr, palette::outlineCharacter);
            cairo_stroke(cr);
            continue;
        }
        ellipsePath(cr, ex, ey, 2.7, 3.3);
        setColor(cr, palette::white);
        cairo_fill_preserve(cr);
        outline(cr, palette::outlineCharacter, 0.9);
        // The pupil just fits the white: sideways it reaches 0.7 + 1.7 = 2.4 of 2.7, upwards 1.1 +
        // 2.1 = 3.2 of 3.3. A larger shift would cross the outline.
        ellipsePath(cr, ex + look, ey - 1.1, 1.7, 2.1);
        setColor(cr, palette::outlineCharacter);
        cairo_fill(cr);
        ellipsePath(cr, ex + look - 0.6, ey - 2, 0.65, 0.65);
        setColor(cr, palette::white);
        cairo_fill(cr);
        if (p.look == Look::curse) {
            // Worried brows under the curse.
            cairo_move_to(cr, ex - s * 2.4, ey - 4.2);
            cairo_line_to(cr, ex + s * 2, ey - 5.2);
            cairo_set_line_width(cr, 1.1);
            setColor(cr, palette::outlineCharacter);
            cairo_stroke(cr);
        }
    }
    // Cheeks and mouth.
    for (int s = -1; s <= 1; s += 2) {
        ellipsePath(cr, kCx + s * 6.5, fy + 2.6, 1.9, 1.2);
        setColor(cr, col::cheek, 0.55);
        cairo_fill(cr);
    }
    const double my = fy + 3.4;
    // Tested first, so a cursed knight keeps his frown even on the frames where the others open
    // their mouth for the shot. Those are frames 0 to 2, the same ones that show the flash.
    if (p.look == Look::curse) {
        cairo_move_to(cr, kCx - 2.2, my + 1.3);
        cairo_curve_to(cr, kCx - 1, my - 0.3, kCx + 1, my - 0.3, kCx + 2.2, my + 1.3);
        cairo_set_line_width(cr, 1.2);
        setColor(cr, palette::outlineCharacter);
        cairo_stroke(cr);
    } else if (p.shotFrame >= 0 && p.shotFrame < 3) {
        // An "O" of effort on the shot.
        ellipsePath(cr, kCx + p.side * 0.5, my + 0.6, 1.7, 1.9);
        flatFill(cr, Rgb::hex(0x8E2F2A), palette::outlineCharacter, 0.9);
    } else {
        cairo_move_to(cr, kCx - 2.6, my);
        cairo_curve_to(cr, kCx - 1.2, my + 2.2, kCx + 1.2, my + 2.2, kCx + 2.6, my);
        cairo_close_path(cr);
        flatFill(cr, Rgb::hex(0x8E2F2A), palette::outlineCharacter, 0.9);
    }
}

// Paints from back to front: aura, shadow, cape, legs, free arm, torso, pauldrons, head, cannon,
// gripping arm, flash and curse sparks. The order does all the overlapping, so moving a call
// changes what hides what.
void drawKnight(cairo_t* cr, const Pose& p) {
    const bool standing = p.jump < 0;
    const double lift = standing ? 0 : (p.jump == 0 ? -0.8 : -0.3);
    const double b = p.breathe;
    // Breathing in raises the shoulders and squash lowers them. On the first shot frame, squash 1
    // gives sy 39.2 and hy 23.6, so the head sinks 0.4 more than the shoulders.
    const double sy = kShoulderY - b * 0.8 + p.squash * 1.2 + lift;
    const double hy = 22 - b * 1.0 + p.squash * 1.6 + lift;

    drawAura(cr, p);
    // The shadow is left out in a jump, when his feet are off the ground.
    if (standing) groundShadow(cr, kCx, 65.5, 20, 3);
    drawCape(cr, p, sy);
    drawLegs(cr, p);

    // The free arm on the far side from the cannon.
    cairo_save(cr);
    cairo_translate(cr, kCx, 0);
    // Together with the two translations this maps x to 72 - x when side is -1, so the arm is
    // written once, for the cannon on the right.
    cairo_scale(cr, p.side, 1);
    cairo_translate(cr, -kCx, 0);
    if (standing) {
        drawArm(cr, kCx - 13, sy + 3, kCx - 17, sy + 13 + b * 0.3);
    } else {
        // Waving high on the way down.
        drawArm(cr, kCx - 13, sy + 2, kCx - 22, sy - 10 + p.jump * 3);
    }
    cairo_restore(cr);

    drawTorso(cr, p, sy - 2);
    // Pauldrons.
    for (int s = -1; s <= 1; s += 2) {
        // These cover the shoulder end of the free arm, which is why that arm is drawn earlier.
        ellipsePath(cr, kCx + s * 13, sy + 1.5, 6.5, 5.5);
        shade(cr, palette::steel);
        highlight(cr, kCx + s * 13 - 2.5, sy - 0.5, 2.6, 1.8, 0.7);
    }
    drawHead(cr, p, hy);

    // The cannon on the shoulder, with the hand that steadies it.
    cairo_save(cr);
    cairo_translate(cr, kCx, 0);
    cairo_scale(cr, p.side, 1);
    cairo_translate(cr, -kCx, 0);
    const double aim = (standing ? p.aim : -84) * kPi / 180;
    const double pivotX = kCx + 13.5, pivotY = sy - 2;
    // The inner save drops the turn but keeps the mirroring, so the glove below can be placed in
    // upright coordinates.
    cairo_save(cr);
    cairo_translate(cr, pivotX, pivotY);
    cairo_rotate(cr, aim);
    // Applied after the rotation, so the cannon slides back along its own axis and not across the
    // screen.
    cairo_translate(cr, -p.recoil, 0);
    drawCannon(cr, p);
    if (p.look == Look::fire) drawBarrelFire(cr, p);
    cairo_restore(cr);
    // The glove grips the barrel under its middle.
    const double gx = pivotX + std::cos(aim) * (4 - p.recoil) - std::sin(aim) * 4.5;
    const double gy = pivotY + std::sin(aim) * (4 - p.recoil) + std::cos(aim) * 4.5;
    drawArm(cr, kCx + 15, sy + 4, gx, gy);
    // Repeats the cannon's transform exactly, or the flash would leave the muzzle. It is a
    // separate step so that the flash lands on top of the glove.
    if (p.shotFrame >= 0) {
        cairo_save(cr);
        cairo_translate(cr, pivotX, pivotY);
        cairo_rotate(cr, aim);
        cairo_translate(cr, -p.recoil, 0);
        drawMuzzleFlash(cr, p);
        cairo_restore(cr);
    }
    cairo_restore(cr);

    // Outside the mirrored block, so the sparks and the cloud stay in the same place whichever way
    // he faces.
    if (p.look == Look::curse) drawCurseSparks(cr, p);
}

// Shooting frames: the box of 72 × 69 sits inside the 109 × 117 frame here.
constexpr double kShootOffX = 18.5, kShootOffY = 44;
// The wider frame is 18.5 + 72 + 18.5 = 109, which keeps him centred. In height, 44 above and 69
// for the box leave 4 below.
constexpr double kIdleW = 72, kIdleH = 69, kShootW = 109, kShootH = 117;
// The anchor is given within the small box. The shooting sets add their offset to it, giving
// (54.5, 86), so he does not shift when the sets change.
constexpr double kAnchorX = 36, kAnchorY = 42;

// side is captured by value because the drawing function outlives this call.
SetEntry idleSet(const char* name, int side) {
    return SetEntry{
        name, 12, 0, kIdleW, kIdleH, kAnchorX, kAnchorY, [side](cairo_t* cr, int frame, double) {
            Pose p;
            p.side = side;
            // Twelve frames make one full turn, so a thirteenth would equal frame 0 and the loop
            // closes without a jerk. The divisor has to match the frame count above.
            p.phase = 2 * kPi * frame / 12.0;
            p.breathe = std::sin(p.phase);
            drawKnight(cr, p);
        }};
}

SetEntry shootSet(const char* name, int side, Look look) {
    return SetEntry{name,
                    7,
                    1,
                    kShootW,
                    kShootH,
                    kAnchorX + kShootOffX,
                    kAnchorY + kShootOffY,
                    [side, look](cairo_t* cr, int frame, double) {
                        // Both tables are indexed directly by frame, so they need an entry for
                        // each of the set's 7 frames. They end at 0, which brings him back to the
                        // resting pose.
                        static constexpr double recoil[7] = {5.5, 4.5, 3.2, 2.0, 1.0, 0.4, 0};
                        static constexpr double squash[7] = {1, 0.8, 0.5, 0.25, 0.1, 0, 0};
                        Pose p;
                        p.side = side;
                        p.look = look;
                        p.shotFrame = frame;
                        p.recoil = recoil[frame];
                        p.squash = squash[frame];
                        // Frame 0 gives -58 - 6.6 = -64.6 degrees, and the barrel settles back to
                        // -58 by frame 6.
                        p.aim = -58 - recoil[frame] * 1.2;  // the kick tips the barrel up
                        // Has to come before drawKnight, which places everything in small-box
                        // coordinates.
                        cairo_translate(cr, kShootOffX, kShootOffY);
                        drawKnight(cr, p);
                    }};
}

}  // namespace

// The Left sets are the mirrored ones with side -1, and the sets ending in Punishment use the
// curse look.
void registerHero(Registry& r) {
    r.add(SheetEntry{"assets/punishment/knight",
                     {
                         idleSet("idleLeft", -1),
                         idleSet("idleRight", 1),
                         SetEntry{"jump", 2, 1, kIdleW, kIdleH, kAnchorX, kAnchorY,
                                  [](cairo_t* cr, int frame, double) {
                                      Pose p;
                                      // The frame number is the jump stage itself: 0 is the
                                      // tucked, airborne pose and 1 the drop. side stays at its
                                      // default, so there is one jump for both directions.
                                      p.jump = frame;
                                      // Moves plume and cape on between the two frames. breathe is
                                      // left at 0 here.
                                      p.phase = frame * 1.5;
                                      drawKnight(cr, p);
                                  }},
                         shootSet("shootLeft", -1, Look::plain),
                         shootSet("shootLeftFireblast", -1, Look::fire),
                         shootSet("shootLeftPunishment", -1, Look::curse),
                         shootSet("shootRight", 1, Look::plain),
                         shootSet("shootRightFireblast", 1, Look::fire),
                         shootSet("shootRightPunishment", 1, Look::curse),
                     }});
}

}  // namespace artgen::kn
