/*
 * Draws goblin limbs, fists, ears and heads straight onto a cairo context, in the caller's units
 * with y growing downwards. Layers are painted back to front, so the order of calls decides what
 * covers what: head() paints the skull, then eyes, nose and mouth. The Face value picks the eyes
 * and the mouth in separate places, and together they make the expression. Mirrored parts loop
 * over s = -1 and 1, where adding s times a distance moves away from the nose and subtracting it
 * moves towards it.
 */
#include "GoblinParts.h"

#include <cmath>

namespace artgen::goblin {

namespace {

constexpr Rgb kOutline = palette::outlineCharacter;

// Wince and Laugh have closed eyes and draw their own brows, then return early. The other faces
// get whites, pupils and perhaps a lid, and take their brows from the switch at the end.
void eyes(cairo_t* cr, Face face, Point look, Rgb skin) {
    const Rgb brow = skin.lighter(-0.55);
    if (face == Face::Wince || face == Face::Laugh) {
        for (int s : {-1, 1}) {
            const double ex = s * 5.2, ey = -2.2;
            cairo_new_path(cr);
            if (face == Face::Wince) {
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
            // For Wince the inner end drops to -8.4 and the outer rises to -10.2, a frown; for
            // Laugh they stay at -9.6 and -9.0, almost level.
            cairo_move_to(cr, ex - s * 3.5, -9.6 + (face == Face::Wince ? 1.2 : 0));
            cairo_line_to(cr, ex + s * 3.5, -9.0 - (face == Face::Wince ? 1.2 : 0));
            strokeOnly(cr, brow, 1.9);
        }
        return;
    }
    // Panic and Dismay pair larger whites with smaller pupils, which makes the stare.
    const double rx = face == Face::Panic ? 4.4 : face == Face::Dismay ? 4.2 : 3.9;
    const double ry = face == Face::Panic ? 5.3 : face == Face::Dismay ? 5.0 : 4.6;
    const double pupil = face == Face::Panic ? 1.5 : face == Face::Dismay ? 1.4 : 2.1;
    // A heavy lid slanting down towards the nose: a scowl, or a smirk when raised.
    const bool lidded = face == Face::Attack || face == Face::Taunt || face == Face::Smug;
    // How far above the eye's centre the lid ends on the nose side, as a share of ry. With ry 4.6
    // and the centre at -2.2, the edge there is at -1.63 for a scowl and at -2.55 for Smug, which
    // leaves the eye more open.
    const double lid = face == Face::Smug ? 0.25 : 0.05;
    for (int s : {-1, 1}) {
        const double ex = s * 5.2, ey = -2.2;
        ellipsePath(cr, ex, ey, rx, ry);
        cairo_save(cr);
        setVerticalGradient(cr, ey - ry, ey + ry, palette::white, Rgb::hex(0xE8E2D0));
        cairo_fill_preserve(cr);
        // Clipping to the white keeps the pupil and lid inside the eye. The fill has to preserve
        // the path, since the clip is made from it.
        cairo_clip(cr);
        // `look` isn't mirrored, so both eyes turn the same way. At 1 an ordinary pupil moves 3.9
        // - 2.1 - 0.6 = 1.2 sideways, which leaves 0.6 of white beyond it.
        const double px = ex + look.first * (rx - pupil - 0.6);
        const double py = ey + look.second * (ry - pupil - 0.8);
        ellipsePath(cr, px, py, pupil, pupil * 1.1);
        setColor(cr, kPupil);
        cairo_fill(cr);
        ellipsePath(cr, px - pupil * 0.4, py - pupil * 0.45, pupil * 0.38, pupil * 0.38);
        setColor(cr, palette::white);
        cairo_fill(cr);
        if (lidded) {
            // The lid reaches a unit past the eye at the sides and top and lets the clip trim it
            // to the rim, so no white shows around it.
            cairo_move_to(cr, ex - s * rx - s, ey - ry - 1);
            cairo_line_to(cr, ex - s * rx - s, ey - ry * lid + 0.8);
            cairo_line_to(cr, ex + s * rx + s, ey - ry * 0.45);
            cairo_line_to(cr, ex + s * rx + s, ey - ry - 1);
            cairo_close_path(cr);
            setColor(cr, skin.lighter(-0.08));
            cairo_fill(cr);
        }
        cairo_restore(cr);
        // The rim is traced again after the restore, because the clip would have cut off the outer
        // half of its stroke.
        ellipsePath(cr, ex, ey, rx, ry);
        outline(cr, kOutline, 1.5);
        // The lid's lower edge gets its own line, outside the clip and over the rim.
        if (lidded) {
            cairo_move_to(cr, ex - s * rx, ey - ry * lid + 0.8);
            cairo_line_to(cr, ex + s * rx * 0.9, ey - ry * 0.45);
            outline(cr, kOutline, 1.5);
        }
    }
    // Brows tell the mood.
    for (int s : {-1, 1}) {
        const double bx = s * 5.2;
        cairo_new_path(cr);
        switch (face) {
            // This arch is the same on both sides, so it needs no s.
            case Face::Panic:
                cairo_move_to(cr, bx - 3.5, -10.2);
                cairo_curve_to(cr, bx - 1.5, -12.4, bx + 1.5, -12.4, bx + 3.5, -10.2);
                break;
            case Face::Glide:
                cairo_move_to(cr, bx - s * 3.5, -8.4);
                cairo_line_to(cr, bx + s * 3.8, -9.6);
                break;
            case Face::Dangle:
                cairo_move_to(cr, bx - s * 3.2, -10.6);
                cairo_line_to(cr, bx + s * 3.6, -8.6);
                break;
            case Face::Dismay:
                // Worried brows, high in the middle.
                cairo_move_to(cr, bx + s * 3.6, -8.6);
                cairo_line_to(cr, bx - s * 3.4, -11.2);
                break;
            case Face::Yell:
            case Face::Grin:
                cairo_move_to(cr, bx - s * 3.8, -8.2);
                cairo_line_to(cr, bx + s * 3.6, -10.2);
                break;
            // Attack, Taunt and Smug end up here with a steep scowl, low at the nose. So would a
            // new Face value without a case of its own.
            default:
                cairo_move_to(cr, bx - s * 4, -6.6);
                cairo_line_to(cr, bx + s * 4, -9.6);
                break;
        }
        strokeOnly(cr, brow, 1.9);
    }
}

// A mouth open on the dark: `lips` traces its edge, `inside` draws the tongue
// and teeth clipped to it, then the lips get their outline.
template <class Lips, class Inside>
void darkMouth(cairo_t* cr, Lips lips, Inside inside) {
    // The path is laid twice because cairo_clip uses it up. The second time comes after the
    // restore, so the outline keeps its full width and covers the edges of the teeth and tongue.
    lips();
    cairo_save(cr);
    setColor(cr, kMouth);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    inside();
    cairo_restore(cr);
    lips();
    outline(cr, kOutline, 1.5);
}

// An open mouth: dark inside, a row of top teeth, a tongue.
void openMouth(cairo_t* cr, double w, double top, double depth, bool tongueOut) {
    darkMouth(
        cr,
        [&] {
            cairo_move_to(cr, -w, top);
            cairo_curve_to(cr, -w * 0.35, top + 1.2, w * 0.35, top + 1.2, w, top);
            // `depth` places the control points, not the lip itself: the curve reaches only three
            // quarters of the way down. Yell, with top 4.4 and depth 7.5, has its lowest point
            // near 10.
            cairo_curve_to(cr, w * 0.85, top + depth, -w * 0.85, top + depth, -w, top);
            cairo_close_path(cr);
        },
        [&] {
            // Centred below the lower lip, so the clip leaves only the tongue's upper curve
            // showing.
            ellipsePath(cr, 0, top + depth * 0.8, w * 0.55, depth * 0.35);
            setColor(cr, kTongue);
            cairo_fill(cr);
            // A plain band wider than the mouth; the clip gives it the shape of the upper lip.
            cairo_rectangle(cr, -w - 1, top - 1.5, 2 * w + 2, 3.4);
            setColor(cr, kTeeth);
            cairo_fill(cr);
        });
    // Drawn after the lips so that it covers the lower one. For Taunt it runs from about 7.8 to
    // 17.6, well past the chin at 11.8.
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

// The switch has no default, so a new Face value without a case is drawn without a mouth. The new
// path drops whatever an earlier shape left behind.
void mouth(cairo_t* cr, Face face) {
    cairo_new_path(cr);
    switch (face) {
        case Face::Panic: {
            // A wide, open, toothy grimace.
            darkMouth(
                cr,
                [cr] {
                    cairo_move_to(cr, -8.5, 4.6);
                    cairo_curve_to(cr, -3, 5.6, 3, 5.6, 8.5, 4.6);
                    cairo_curve_to(cr, 7, 10.5, -7, 10.5, -8.5, 4.6);
                    cairo_close_path(cr);
                },
                [cr] {
                    ellipsePath(cr, 0, 10.2, 4.5, 2.4);
                    setColor(cr, kTongue);
                    cairo_fill(cr);
                    cairo_rectangle(cr, -9, 3, 18, 3.9);
                    setColor(cr, kTeeth);
                    cairo_fill(cr);
                    // The gaps between the teeth end at 6.9, the lower edge of the band (3 + 3.9).
                    for (double x : {-4.2, 0.0, 4.2}) {
                        cairo_move_to(cr, x, 4.5);
                        cairo_line_to(cr, x, 6.9);
                    }
                    strokeOnly(cr, Rgb::hex(0xBFB59A), 0.8);
                });
            break;
        }
        case Face::Glide: {
            // A cocky lopsided grin, upper teeth showing and a fang.
            darkMouth(
                cr,
                [cr] {
                    cairo_move_to(cr, -8, 4.2);
                    cairo_curve_to(cr, -3, 5.8, 3, 5.8, 8.4, 3.4);
                    cairo_curve_to(cr, 7, 9.8, -5.5, 10.2, -8, 4.2);
                    cairo_close_path(cr);
                },
                [cr] {
                    ellipsePath(cr, 1, 10, 4.5, 2.4);
                    setColor(cr, kTongue);
                    cairo_fill(cr);
                    cairo_move_to(cr, -9, 2);
                    cairo_line_to(cr, 9, 1);
                    cairo_line_to(cr, 9, 6.2);
                    cairo_curve_to(cr, 3, 7.6, -3, 7.6, -9, 5.6);
                    cairo_close_path(cr);
                    setColor(cr, kTeeth);
                    cairo_fill(cr);
                });
            // Added after the mouth is finished, so the fang lies over the lip and keeps its whole
            // outline.
            polygonPath(cr, {{4.2, 5.4}, {6.4, 4.6}, {5.6, 8.4}});
            flatFill(cr, kTeeth, kOutline, 0.9);
            break;
        }
        case Face::Dangle: {
            // A nervous wobbly smile with a single buck tooth.
            cairo_move_to(cr, -6, 6.2);
            cairo_curve_to(cr, -4, 8.6, -2, 6, 0, 7.4);
            cairo_curve_to(cr, 2, 8.8, 4, 6, 6, 7.6);
            strokeOnly(cr, kOutline, 1.6);
            // Starts at 7.2, just above the middle of the lip line at 7.4, so the tooth covers the
            // line and seems to hang from it.
            cairo_rectangle(cr, -1.4, 7.2, 2.8, 2.6);
            setColor(cr, kTeeth);
            cairo_fill_preserve(cr);
            outline(cr, kOutline, 1.0);
            break;
        }
        case Face::Attack: {
            // Mouth wide open, tongue out: a rude battle cry.
            cairo_move_to(cr, -7.5, 4.6);
            cairo_curve_to(cr, -3, 6.5, 3, 6.5, 7.5, 4.6);
            cairo_curve_to(cr, 6.5, 11, -6.5, 11, -7.5, 4.6);
            cairo_close_path(cr);
            setColor(cr, kMouth);
            cairo_fill_preserve(cr);
            outline(cr, kOutline, 1.5);
            // Two little fangs.
            for (int s : {-1, 1}) {
                polygonPath(cr, {{s * 5.6, 5.2}, {s * 3.4, 5.9}, {s * 4.6, 8.2}});
                flatFill(cr, kTeeth, kOutline, 0.9);
            }
            // Drawn last, and outside any clip, because the tongue hangs over the lower lip down
            // to 15.6, below the chin at 11.8.
            cairo_move_to(cr, -4, 7.8);
            cairo_curve_to(cr, -4.6, 12.5, -3.2, 15.6, 0, 15.6);
            cairo_curve_to(cr, 3.2, 15.6, 4.6, 12.5, 4, 7.8);
            cairo_close_path(cr);
            shadedFill(cr, kTongue, kOutline, 1.5);
            cairo_move_to(cr, 0, 9.5);
            cairo_line_to(cr, 0, 13.2);
            strokeOnly(cr, kTongue.lighter(-0.3), 1.0);
            highlight(cr, -1.8, 11.5, 1.5, 2, 0.5);
            break;
        }
        // Both faces share this mouth; the lids and brows drawn by eyes() tell them apart.
        case Face::Grin:
        case Face::Smug: {
            // A wide closed grin full of teeth, one fang poking up.
            cairo_move_to(cr, -8.4, 4.2);
            cairo_curve_to(cr, -3, 6.4, 3, 6.4, 8.4, 3.8);
            cairo_curve_to(cr, 6.8, 10, -6, 10.2, -8.4, 4.2);
            cairo_close_path(cr);
            setColor(cr, kTeeth);
            cairo_fill_preserve(cr);
            outline(cr, kOutline, 1.5);
            // The line between the rows of teeth and the three gaps are gathered in one path and
            // stroked together.
            cairo_move_to(cr, -7.4, 6.8);
            cairo_curve_to(cr, -3, 8.2, 3, 8, 7.4, 6.2);
            for (double x : {-3.8, 0.2, 4.0}) {
                cairo_move_to(cr, x, 5.4);
                cairo_line_to(cr, x, 8.8);
            }
            strokeOnly(cr, Rgb::hex(0x9E927A), 0.9);
            break;
        }
        // The same mouth in different proportions: Yell is narrower and deeper, Laugh wider and
        // shallower.
        case Face::Yell: openMouth(cr, 6.5, 4.4, 7.5, false); break;
        case Face::Laugh: openMouth(cr, 8.2, 4.0, 7.0, false); break;
        case Face::Wince: {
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
        case Face::Taunt: openMouth(cr, 7.2, 4.4, 6.2, true); break;
        case Face::Dismay: {
            // A wobbly frown.
            cairo_move_to(cr, -6, 8.6);
            cairo_curve_to(cr, -4, 5.2, -1.5, 6.8, 0, 6.0);
            cairo_curve_to(cr, 1.5, 5.2, 4, 5.6, 6, 8.6);
            strokeOnly(cr, kOutline, 1.7);
            break;
        }
    }
}

}  // namespace

// No points add nothing to the path, and a single point only moves to it. The curve passes through
// every point and stays open.
void smoothPath(cairo_t* cr, const std::vector<Point>& pts) {
    if (pts.empty()) return;
    cairo_move_to(cr, pts[0].first, pts[0].second);
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The end points stand in for the neighbours they lack. For (0,0), (6,0), (6,6) the first
        // piece has its control points at (1,0) and (5,-1), so it already leans into the coming
        // turn.
        const Point p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
        const Point p3 = pts[i + 2 < n ? i + 2 : n - 1];
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6,
                       p1.second + (p2.second - p0.second) / 6,
                       p2.first - (p3.first - p1.first) / 6,
                       p2.second - (p3.second - p1.second) / 6, p2.first, p2.second);
    }
}

void limb(cairo_t* cr, const std::vector<Point>& pts, double width, Rgb colour) {
    smoothPath(cr, pts);
    // The outline is a wider stroke underneath: the colour on top leaves kCharacterOutline showing
    // on either side.
    strokeOnly(cr, kOutline, width + 2 * kCharacterOutline);
    smoothPath(cr, pts);
    strokeOnly(cr, colour, width);
    // Shade the lower right of the limb and light its upper left.
    cairo_save(cr);
    // Only the path is shifted. Cairo fixes its points as they are added and a restore doesn't
    // drop them, so the stroke below runs along the moved path with the caller's transform back in
    // place.
    cairo_translate(cr, width * 0.18, width * 0.18);
    smoothPath(cr, pts);
    cairo_restore(cr);
    // At width 10 the shade lies 1.8 right and down and is 4.5 wide, so it reaches at most about
    // 4.8 from the middle and stays inside the limb's 5.
    strokeOnly(cr, colour.lighter(-0.18), width * 0.45, 0.8);
    cairo_save(cr);
    cairo_translate(cr, -width * 0.2, -width * 0.2);
    smoothPath(cr, pts);
    cairo_restore(cr);
    strokeOnly(cr, colour.lighter(0.35), width * 0.25, 0.6);
}

void fist(cairo_t* cr, double x, double y, double r, Rgb skin, Crease upper, Crease lower) {
    ellipsePath(cr, x, y, r * 1.1, r);
    shadedFill(cr, skin, kOutline, 1.5);
    // Creases are given in radii, so they scale with the fist: with r = 5, an x0 of -0.6 starts 3
    // units left of the centre.
    for (const Crease& c : {upper, lower}) {
        cairo_move_to(cr, x + r * c.x0, y + r * c.y);
        cairo_line_to(cr, x + r * c.x1, y + r * c.y);
    }
    strokeOnly(cr, skin.lighter(-0.4), 0.9);
    highlight(cr, x - r * 0.3, y - r * 0.4, r * 0.5, r * 0.35, 0.45);
}

// The root lies inside the outline that head() draws, so an ear drawn before the head has its root
// covered.
void ear(cairo_t* cr, int side, double lift, Rgb skin, const Ears& ears) {
    const double s = side;
    // Lift 0 points the ear straight out: length 10 puts the right tip at (22, -1). The sine is
    // subtracted because y grows downwards, so a positive lift raises the tip.
    const double tx = s * (12 + ears.length * std::cos(lift)),
                 ty = -1 - ears.length * std::sin(lift);
    cairo_new_path(cr);
    cairo_move_to(cr, s * 9.5, -6);
    cairo_curve_to(cr, s * 15, -7.5 - 4 * std::sin(lift), mix(s * 15, tx, 0.6), ty - 1.5, tx, ty);
    cairo_curve_to(cr, mix(s * 17, tx, 0.35), ty + 6.5, s * 16, 5, s * 11, 5.5);
    cairo_close_path(cr);
    shadedFill(cr, skin);
    // The inside of the ear, a warmer, darker fold.
    const double ix = mix(s * 12, tx, ears.fold), iy = mix(-0.5, ty, ears.fold);
    cairo_move_to(cr, s * 11.5, -3.5);
    cairo_curve_to(cr, s * 15, -4.5, mix(s * 14, ix, 0.6), iy, ix, iy + 0.8);
    cairo_curve_to(cr, mix(s * 15, ix, 0.5), iy + 4, s * 15, 2.5, s * 11.5, 2.8);
    cairo_close_path(cr);
    // The skin is darkened first and then mixed with the blush, so the fold follows each goblin's
    // own colour.
    setColor(cr, mixRgb(skin.lighter(-ears.darken), kBlush, ears.blush), 0.9);
    cairo_fill(cr);
}

void head(cairo_t* cr, Rgb skin, Face face, Point look, bool blushes) {
    // A round head that widens a little at the cheeks.
    cairo_move_to(cr, 0, -11.5);
    cairo_curve_to(cr, 8, -11.5, 13.5, -6, 13.5, 1);
    cairo_curve_to(cr, 13.5, 7.5, 8, 11.8, 0, 11.8);
    cairo_curve_to(cr, -8, 11.8, -13.5, 7.5, -13.5, 1);
    cairo_curve_to(cr, -13.5, -6, -8, -11.5, 0, -11.5);
    cairo_close_path(cr);
    shadedFill(cr, skin);
    highlight(cr, -5.5, -6.5, 6, 3.8, 0.45);
    if (blushes) {
        for (int s : {-1, 1}) {
            ellipsePath(cr, s * 9.3, 4.2, 2.8, 1.8);
            setColor(cr, kBlush, 0.35);
            cairo_fill(cr);
        }
    }
    // The nose comes after the eyes because it overlaps their inner edges, and the mouth comes
    // last because some mouths begin above the nose's lower edge at 4.9.
    eyes(cr, face, look, skin);
    // A big round nose.
    ellipsePath(cr, 0.4, 2.4, 3.1, 2.5);
    shadedFill(cr, skin.lighter(-0.12), kOutline, 1.5);
    highlight(cr, -0.6, 1.5, 1.3, 0.9, 0.6);
    mouth(cr, face);
}

}  // namespace artgen::goblin
