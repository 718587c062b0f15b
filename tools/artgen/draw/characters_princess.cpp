// The princess floating over the battle on her cloud, and the trickster: a
// goblin in her dress, wrong colours, goblin ears, a grin that gives it away.
#include <cmath>
#include <numbers>

#include "characters_parts.h"

namespace artgen::chars {

namespace {

// Draws one figure in two guises from shared path routines and registers her as sprite sheets. A
// PrincessLook brings the colours and the trickster flag, a Pose picks arms, hem, hair and mouth,
// and both meet in princess(), which layers the parts from back to front and returns the centre of
// the wand's star. The registered lambdas turn a frame number into a phase t, call princess(),
// then paint the cloud over her hem and place the sparks round the returned point. No state is
// kept between frames.
constexpr double kPi = std::numbers::pi;
const Rgb kOutline = palette::outlineCharacter;

// Both looks are filled by position, so the order of the eight colours must match the two
// initialisers below. Swapping two fields would still compile and only show up as wrong colours.
struct PrincessLook {
    Rgb dress, trim, crown, skin, hair, cloud, cloudShade, star;
    // Changes shapes as well as colours: the bent wand, tilted crown, narrow eyes, goblin ears and
    // the two sly mouths all depend on this flag.
    bool trickster;
};

const PrincessLook kPrincess{palette::princessDress, palette::princessTrim,  palette::princessCrown,
                             Rgb::hex(0xFFD8B5),     Rgb::hex(0xB5652F),     palette::white,
                             Rgb::hex(0xC9DDF2),     palette::princessCrown, false};
const PrincessLook kTrickster{
    palette::tricksterDress, palette::tricksterTrim, palette::tricksterCrown,
    Rgb::hex(0x9CCC65),      Rgb::hex(0x455A64),     Rgb::hex(0x90A4AE),
    Rgb::hex(0x546E7A),      Rgb::hex(0xB0BEC5),     true};

// Float and Fall are drawn with a running t; Attack is a single still drawn at t = 0, with no bob.
enum class Pose { Float, Fall, Attack };

// Ten corners 36 degrees apart alternate between r and 0.48 r, which makes five points. Starting
// at -pi/2 puts the first one straight up, as y grows downwards. For r = 6.2 the inner corners lie
// about 3 units from the centre.
void starPath(cairo_t* cr, double x, double y, double r, double turn) {
    // Drops any current point, so the first cairo_line_to starts the star instead of joining it to
    // an earlier path.
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + turn + i * kPi / 5;
        const double rr = i % 2 == 0 ? r : r * 0.48;
        cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
    }
    cairo_close_path(cr);
}

// The wand from the hand at (x, y) out to its star; the trickster's is bent.
Point wand(cairo_t* cr, double x, double y, double angle, const PrincessLook& look, double glint) {
    const double len = 17;
    // The angle counts clockwise from straight up, hence sine for x and a subtracted cosine for y.
    // At 0.5 the tip lies about 8.2 right of the hand and 14.9 above it.
    const double tx = x + std::sin(angle) * len, ty = y - std::cos(angle) * len;
    cairo_move_to(cr, x, y);
    if (look.trickster) {
        cairo_curve_to(cr, x + 4, y - 6, tx - 5, ty + 6, tx, ty);
    } else {
        cairo_line_to(cr, tx, ty);
    }
    // The path is copied so the same line can be stroked twice: 5 wide in the outline colour, then
    // 2 wide in the stick's colour, which leaves 1.5 units of outline on each side. The copy is
    // owned here and must be destroyed once it has been appended.
    cairo_path_t* stick = cairo_copy_path(cr);
    strokeOnly(cr, kOutline, 5);
    cairo_append_path(cr, stick);
    cairo_path_destroy(stick);
    strokeOnly(cr, look.trickster ? Rgb::hex(0x5D4037) : palette::white, 2);
    // The glow goes down before the star, so it shows round the star and not over it. With glint
    // between 0 and 1 its strength runs from 0.55 to 0.8 for the princess and from 0.45 to 0.7 for
    // the trickster.
    if (!look.trickster)
        glow(cr, tx, ty, 11, palette::princessCrown, Rgb::hex(0xFFF59D), 0.55 + 0.25 * glint);
    else
        glow(cr, tx, ty, 10, palette::curseSpark, palette::curse2, 0.45 + 0.25 * glint);
    starPath(cr, tx, ty, 6.2, angle + (look.trickster ? 0.35 : 0));
    shadedFill(cr, look.star, kOutline, 1.6);
    highlight(cr, tx - 1.5, ty - 1.8, 2, 1.5, 0.8);
    return {tx, ty};
}

// The origin is moved to the middle of the crown's base, so the trickster's rotation tilts
// outline, jewel and tip balls together. The closing restore keeps the tilt away from later
// drawing.
void crown(cairo_t* cr, double x, double y, const PrincessLook& look) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The trickster wears it crooked, with one point bent over.
    if (look.trickster) cairo_rotate(cr, 0.32);
    cairo_move_to(cr, -8, 0);
    cairo_line_to(cr, -9, -8);
    cairo_line_to(cr, -4.5, -4);
    cairo_line_to(cr, 0, -10.5);
    cairo_line_to(cr, 4.5, -4);
    if (look.trickster) {
        cairo_line_to(cr, 8.5, -6);
        cairo_line_to(cr, 12, -7.5);
    } else {
        cairo_line_to(cr, 9, -8);
    }
    cairo_line_to(cr, 8, 0);
    cairo_curve_to(cr, 3, 1.5, -3, 1.5, -8, 0);
    cairo_close_path(cr);
    shadedFill(cr, look.crown, kOutline, 1.6);
    highlight(cr, -4, -4, 2.5, 2, 0.7);
    ellipsePath(cr, 0, -3, 1.8, 1.8);
    flatFill(cr, look.trickster ? palette::curse2 : Rgb::hex(0xE91E63), kOutline, 1.0);
    // The right-hand ball has to sit on the outline's last tip, so these numbers repeat the
    // corners used above: (12, -7.5) when bent, (9, -8) when straight. Move one and the other must
    // follow.
    const double right = look.trickster ? 12 : 9, rightY = look.trickster ? -7.5 : -8;
    for (const Point& tip : {Point{-9, -8}, Point{0, -10.5}, Point{right, rightY}}) {
        ellipsePath(cr, tip.first, tip.second, 1.3, 1.3);
        flatFill(cr, look.crown.lighter(0.4), kOutline, 0.9);
    }
    cairo_restore(cr);
}

// Here s is -1 for the left side and +1 for the right, and offsets multiplied by it are mirrored.
// The white glints leave s out on purpose of the light: they sit on the same side of both eyes.
void face(cairo_t* cr, double cx, double cy, const PrincessLook& look, Pose pose) {
    for (int s : {-1, 1}) {
        const double ex = cx + s * 4.8, ey = cy + 0.5;
        if (look.trickster) {
            // Narrow, scheming eyes under slanted brows.
            cairo_move_to(cr, ex - 3.4, ey - 0.8 + (s > 0 ? 0.8 : 0));
            cairo_curve_to(cr, ex - 1.5, ey - 3.2, ex + 1.5, ey - 3.2, ex + 3.4, ey - 0.6);
            cairo_curve_to(cr, ex + 1.5, ey + 1.8, ex - 1.5, ey + 1.8, ex - 3.4,
                           ey - 0.8 + (s > 0 ? 0.8 : 0));
            cairo_close_path(cr);
            flatFill(cr, Rgb::hex(0xFFF59D), kOutline, 1.4);
            ellipsePath(cr, ex + s * 0.6, ey - 0.6, 1.3, 1.5);
            setColor(cr, kPupil);
            cairo_fill(cr);
            cairo_move_to(cr, ex - s * 3.5, ey - 6 + (s > 0 ? 0.5 : 0));
            cairo_line_to(cr, ex + s * 3.8, ey - 3.6);
            strokeOnly(cr, kOutline, 1.6);
        } else {
            ellipsePath(cr, ex, ey, 2.9, 3.6);
            // The gradient runs over exactly the eye's height, 3.6 above and below its centre, so
            // resizing the ellipse means changing these limits too.
            setVerticalGradient(cr, ey - 3.6, ey + 3.6, Rgb::hex(0x5D3A1A), Rgb::hex(0x2B1B0E));
            cairo_fill(cr);
            ellipsePath(cr, ex - 0.9, ey - 1.3, 1.1, 1.2);
            setColor(cr, palette::white);
            cairo_fill(cr);
            ellipsePath(cr, ex + 1, ey + 1.3, 0.55, 0.55);
            setColor(cr, palette::white);
            cairo_fill(cr);
            // Lashes and a soft brow.
            cairo_move_to(cr, ex + s * 2.6, ey - 2.6);
            cairo_line_to(cr, ex + s * 4.2, ey - 3.8);
            strokeOnly(cr, kOutline, 1.1);
            cairo_move_to(cr, ex - 2.4, ey - 5.8);
            cairo_curve_to(cr, ex - 0.8, ey - 6.8, ex + 0.8, ey - 6.8, ex + 2.4, ey - 5.8);
            strokeOnly(cr, look.hair.lighter(-0.3), 1.1);
        }
        ellipsePath(cr, cx + s * 8.2, cy + 4.6, 2.4, 1.5);
        setColor(cr, look.trickster ? Rgb::hex(0x558B2F) : Rgb::hex(0xFF8A80), 0.45);
        cairo_fill(cr);
    }
    const double my = cy + 5.8;
    // The tongue belongs to the trickster's Attack pose alone. In her other poses she gets the
    // grin, and the princess smiles whatever the pose.
    if (look.trickster && pose == Pose::Attack) {
        // A raspberry at the knight.
        cairo_move_to(cr, cx - 4.2, my);
        cairo_curve_to(cr, cx - 2, my + 1.4, cx + 2, my + 1.4, cx + 4.2, my - 0.4);
        cairo_curve_to(cr, cx + 3, my + 4.4, cx - 3, my + 4.4, cx - 4.2, my);
        cairo_close_path(cr);
        flatFill(cr, kMouth, kOutline, 1.3);
        // The tongue is filled after the mouth because it hangs out over it, down to about my +
        // 5.7 where the mouth ends near my + 3.3.
        cairo_move_to(cr, cx - 2.4, my + 1.6);
        cairo_curve_to(cr, cx - 2.6, my + 7, cx + 2.6, my + 7, cx + 2.4, my + 1.6);
        cairo_close_path(cr);
        shadedFill(cr, kTongue, kOutline, 1.2);
    } else if (look.trickster) {
        // A sly one-sided grin with a goblin fang.
        cairo_move_to(cr, cx - 4.5, my - 0.2);
        cairo_curve_to(cr, cx - 1.5, my + 2.2, cx + 3, my + 1.6, cx + 5.5, my - 2);
        cairo_curve_to(cr, cx + 4, my + 3.6, cx - 2, my + 4.2, cx - 4.5, my - 0.2);
        cairo_close_path(cr);
        flatFill(cr, kMouth, kOutline, 1.3);
        polygonPath(cr, {{cx + 1.5, my + 0.9}, {cx + 3.6, my + 0.2}, {cx + 2.8, my + 3}});
        flatFill(cr, kTeeth, kOutline, 0.8);
    } else {
        // A friendly open smile.
        cairo_move_to(cr, cx - 3.4, my - 0.3);
        cairo_curve_to(cr, cx - 1.5, my + 0.4, cx + 1.5, my + 0.4, cx + 3.4, my - 0.3);
        cairo_curve_to(cr, cx + 2.6, my + 3.6, cx - 2.6, my + 3.6, cx - 3.4, my - 0.3);
        cairo_close_path(cr);
        flatFill(cr, Rgb::hex(0xC2185B), kOutline, 1.3);
        ellipsePath(cr, cx, my + 2.1, 1.6, 0.8);
        setColor(cr, kTongue.lighter(0.2));
        cairo_fill(cr);
    }
}

// The princess or her double, centred at x = cx; `t` runs once round the loop.
Point princess(cairo_t* cr, double cx, const PrincessLook& look, Pose pose, double t) {
    // One full sine as t goes from 0 to 1. The value at 1 equals the value at 0, so the loop
    // closes without a jump.
    const double wave = std::sin(2 * kPi * t);
    const double bob = pose == Pose::Attack ? 0 : 0.6 * wave;
    // Head, hair, bodice top and arms are placed from hy, while waist and hem add the same bob
    // themselves, so the whole body rises and sinks together.
    const double hy = 20 + bob;  // head centre
    const Rgb skin = look.skin;

    // Long hair behind, lifted by the fall for the trickster.
    const double lift = pose == Pose::Fall ? 3 + 0.8 * wave : 0;
    cairo_move_to(cr, cx - 11, hy - 6);
    cairo_curve_to(cr, cx - 16, hy + 6, cx - 17, hy + 14 - lift, cx - 14.5, hy + 19 - lift * 1.5);
    cairo_curve_to(cr, cx - 11, hy + 16 - lift, cx - 6, hy + 16, cx, hy + 14);
    cairo_curve_to(cr, cx + 6, hy + 16, cx + 11, hy + 16 - lift, cx + 14.5, hy + 19 - lift * 1.5);
    cairo_curve_to(cr, cx + 17, hy + 14 - lift, cx + 16, hy + 6, cx + 11, hy - 6);
    cairo_close_path(cr);
    shadedFill(cr, look.hair);

    // The skirt, a flared bell; its hem sinks into the cloud.
    const double flare = pose == Pose::Fall ? 2.5 + 0.9 * wave : 0.5 * wave;
    const double wy = 44 + bob, hem = 65 + bob - (pose == Pose::Fall ? 1.5 : 0);
    cairo_move_to(cr, cx - 6, wy);
    cairo_curve_to(cr, cx - 10, wy + 8, cx - 18 - flare, hem - 6, cx - 19 - flare, hem);
    // Six scallops share the hem's full width of 38 + 2 * flare, and the last one ends at cx + 19
    // + flare, just where the right side starts back up. With a flare of 2.5 each is 43 / 6, about
    // 7.2 wide.
    for (int i = 0; i < 6; ++i) {
        const double x0 = cx - 19 - flare + i * (38 + 2 * flare) / 6;
        const double x1 = x0 + (38 + 2 * flare) / 6;
        cairo_curve_to(cr, x0 + 1, hem + 2.6, x1 - 1, hem + 2.6, x1, hem);
    }
    cairo_curve_to(cr, cx + 18 + flare, hem - 6, cx + 10, wy + 8, cx + 6, wy);
    cairo_close_path(cr);
    shadedFill(cr, look.dress);
    // Trim: a scalloped band above the hem and a front panel.
    cairo_save(cr);
    // Traces the skirt again as a clip, with a straight hem, so that the trim and panel can't
    // spill past its sides. The side curves must stay the same as in the fill above, and the
    // restore after the panel lifts the clip.
    cairo_move_to(cr, cx - 6, wy);
    cairo_curve_to(cr, cx - 10, wy + 8, cx - 18 - flare, hem - 6, cx - 19 - flare, hem);
    cairo_line_to(cr, cx + 19 + flare, hem);
    cairo_curve_to(cr, cx + 18 + flare, hem - 6, cx + 10, wy + 8, cx + 6, wy);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_move_to(cr, cx - 20, hem - 4);
    for (int i = 0; i < 8; ++i) {
        const double x0 = cx - 20 + i * 5;
        cairo_curve_to(cr, x0 + 1, hem - 6.4, x0 + 4, hem - 6.4, x0 + 5, hem - 4);
    }
    cairo_line_to(cr, cx + 20, hem + 4);
    cairo_line_to(cr, cx - 20, hem + 4);
    cairo_close_path(cr);
    setColor(cr, look.trim);
    // Keeps the path alive for the outline that follows.
    cairo_fill_preserve(cr);
    outline(cr, kOutline, 1.3);
    cairo_move_to(cr, cx - 2.5, wy);
    cairo_line_to(cr, cx - 5, hem - 5);
    cairo_line_to(cr, cx + 5, hem - 5);
    cairo_line_to(cr, cx + 2.5, wy);
    cairo_close_path(cr);
    setColor(cr, look.dress.lighter(0.35), 0.7);
    cairo_fill(cr);
    cairo_restore(cr);

    // The bodice with a trim collar.
    cairo_move_to(cr, cx - 6.5, hy + 11);
    cairo_curve_to(cr, cx - 7.5, hy + 17, cx - 5.5, wy - 3, cx - 6, wy + 1);
    cairo_curve_to(cr, cx - 2, wy + 3, cx + 2, wy + 3, cx + 6, wy + 1);
    cairo_curve_to(cr, cx + 5.5, wy - 3, cx + 7.5, hy + 17, cx + 6.5, hy + 11);
    cairo_close_path(cr);
    shadedFill(cr, look.dress);
    cairo_move_to(cr, cx - 6.5, hy + 11.5);
    cairo_curve_to(cr, cx - 3, hy + 15.5, cx + 3, hy + 15.5, cx + 6.5, hy + 11.5);
    cairo_curve_to(cr, cx + 3, hy + 12.5, cx - 3, hy + 12.5, cx - 6.5, hy + 11.5);
    cairo_close_path(cr);
    flatFill(cr, look.trim, kOutline, 1.2);
    // The sash covers wy - 1.4 to wy + 1.6 and so hides the seam where the sides of the bodice end
    // at wy + 1 over the skirt.
    roundedRectPath(cr, cx - 6.5, wy - 1.4, 13, 3, 1.4);
    flatFill(cr, look.trim, kOutline, 1.2);

    // Arms: the near one with the wand, the other waving (or grabbing).
    const double sh = hy + 14;
    Point elbowL, handL, elbowR, handR;
    // Has no starting value. The default label shares the Attack case, so each way through the
    // switch sets it, along with both elbows and both hands; a new pose has to set all five.
    double wandAngle;
    switch (pose) {
        case Pose::Float:
            elbowL = {cx - 14, sh + 4};
            handL = {cx - 18, sh - 5 + 0.8 * wave};
            elbowR = {cx + 13, sh + 5};
            handR = {cx + 16.5, sh - 3};
            wandAngle = 0.5;
            break;
        case Pose::Fall:
            elbowL = {cx - 15, sh + 1};
            handL = {cx - 18.5, sh - 9 + 0.6 * wave};
            elbowR = {cx + 14, sh + 2};
            handR = {cx + 17.5, sh - 7};
            wandAngle = 0.3;
            break;
        case Pose::Attack:
        default:
            elbowL = {cx - 13.5, sh + 5};
            handL = {cx - 8, wy - 0.5};
            elbowR = {cx + 12, sh + 1};
            handR = {cx + 19, sh - 1.5};
            // Nearly level. With cx = 38 and t = 0 the hand is at (57, 32.5) and the star at about
            // (73.1, 27.1), which would lie beyond the right edge of a 70-wide frame.
            wandAngle = 1.25;
            break;
    }
    limb(cr, {{cx - 6, sh}, elbowL, handL}, 3.4, skin);
    if (pose == Pose::Attack)
        fist(cr, handL.first, handL.second, 2.6, skin);
    else
        hand(cr, handL.first, handL.second, 2.6, skin, -2.0, true);
    limb(cr, {{cx + 6, sh}, elbowR, handR}, 3.4, skin);
    // The puffed sleeves come after both arms, so they cover the ends of the limbs at the
    // shoulders.
    for (int s : {-1, 1}) {
        ellipsePath(cr, cx + s * 6.6, sh + 0.3, 3.4, 3);
        shadedFill(cr, look.trim, kOutline, 1.4);
    }
    // The wand is drawn before the fist, so the fingers close over its lower end. The last
    // argument maps wave from -1..1 to a glint of 0..1.
    const Point tip = wand(cr, handR.first, handR.second, wandAngle, look, 0.5 + 0.5 * wave);
    fist(cr, handR.first, handR.second, 2.6, skin);

    // The head.
    if (look.trickster) {
        // The ears are drawn about the origin, hence the shift to the head's centre. They come
        // before the head, whose ellipse then covers their roots.
        cairo_save(cr);
        cairo_translate(cr, cx, hy);
        cairo_scale(cr, 0.88, 0.88);
        for (int s : {-1, 1})
            goblin::ear(cr, s, 0.35 + (pose == Pose::Fall ? 0.1 * wave : 0), skin, kGoblinEars);
        cairo_restore(cr);
    }
    ellipsePath(cr, cx, hy, 11.5, 11);
    shadedFill(cr, skin);
    highlight(cr, cx - 4.5, hy - 4, 5, 3, 0.4);
    face(cr, cx, hy + 1, look, pose);
    // The fringe over the forehead.
    cairo_move_to(cr, cx - 11.6, hy + 1);
    cairo_curve_to(cr, cx - 12.5, hy - 9, cx - 6, hy - 12.5, cx, hy - 12.2);
    cairo_curve_to(cr, cx + 6, hy - 12.5, cx + 12.5, hy - 9, cx + 11.6, hy + 1);
    cairo_curve_to(cr, cx + 9.5, hy - 3, cx + 6, hy - 5, cx + 3, hy - 5.5);
    cairo_curve_to(cr, cx + 1.5, hy - 3.8, cx - 0.5, hy - 3.5, cx - 2, hy - 6);
    cairo_curve_to(cr, cx - 5, hy - 5.5, cx - 9, hy - 4, cx - 11.6, hy + 1);
    cairo_close_path(cr);
    shadedFill(cr, look.hair);
    highlight(cr, cx - 5, hy - 9, 3.5, 1.6, 0.45);
    // Last of all, so its base rests on top of the fringe.
    crown(cr, cx + (look.trickster ? 1.5 : 0), hy - 10.5, look);
    return tip;
}

// Each spark runs the same life, shifted by i / count, so they take turns. Its size follows a half
// sine and is zero at birth and death, which hides the jump back to the start. For t = 0.5, count
// = 4 and i = 3 the phase is 1.25 and the life 0.25, giving a size of about 1.84.
void sparkles(cairo_t* cr, double cx, double cy, double t, Rgb colour, int count, double spread) {
    for (int i = 0; i < count; ++i) {
        const double phase = t + static_cast<double>(i) / count;
        const double life = phase - std::floor(phase);
        const double a = i * 2.4 + 0.6;
        const double d = spread * (0.45 + 0.55 * life);
        const double r = 2.6 * std::sin(kPi * life);
        sparkle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r, colour, 0.95);
    }
}

}  // namespace

void registerPrincesses(Registry& r) {
    // The princess, 70 × 78: floating on her cloud, waving, wand twinkling.
    r.add(SheetEntry{"assets/characters/PrincessTypeA1",
                     {SetEntry{"appear", 9, 0, 70, 78, -1, -1, [](cairo_t* cr, int frame, double) {
                                   // Divided by the frame count, not by one less: the last frame
                                   // is at 8/9, and the next step is the first frame again.
                                   const double t = frame / 9.0;
                                   const double wobble = std::sin(2 * kPi * t);
                                   const Point tip = princess(cr, 35, kPrincess, Pose::Float, t);
                                   // Comes after princess() because the cloud has to cover the
                                   // hem.
                                   cloud(cr, 35, 68 + 0.4 * wobble, 54, 14, kPrincess.cloud,
                                         kPrincess.cloudShade, wobble);
                                   sparkles(cr, tip.first, tip.second, t, Rgb::hex(0xFFF59D), 4, 9);
                               }}}});
    // The trickster, same frame: dropping on a grey cloud, dress and hair
    // blown up; on arrival she sticks her tongue out and zaps the wall.
    r.add(SheetEntry{
        "assets/characters/PrincessTypeA2",
        {SetEntry{"falling", 9, 0, 70, 78, -1, -1,
                  [](cairo_t* cr, int frame, double) {
                      const double t = frame / 9.0;
                      const double wobble = std::sin(2 * kPi * t);
                      // Wind streaks rushing up past her as she drops.
                      const double streaks[4][2] = {{6, 58}, {11, 48}, {57, 54}, {63, 44}};
                      for (int i = 0; i < 4; ++i) {
                          // The four streaks are a quarter of the loop apart, and taking off the
                          // floor keeps run between 0 and 1. At t = 0.5 the last one has run =
                          // 0.25 and so starts at 44 - 7.5 = 36.5. They are drawn before her and
                          // pass behind.
                          const double run = t + i * 0.25 - std::floor(t + i * 0.25);
                          const double x = streaks[i][0], y = streaks[i][1] - 30 * run;
                          cairo_move_to(cr, x, y);
                          cairo_line_to(cr, x, y - 9);
                          strokeOnly(cr, palette::white, 1.6, 0.75);
                      }
                      const Point tip = princess(cr, 35, kTrickster, Pose::Fall, t);
                      cloud(cr, 35, 68 + 0.5 * wobble, 52, 13, kTrickster.cloud,
                            kTrickster.cloudShade, wobble);
                      sparkles(cr, tip.first, tip.second, t, palette::curseSpark, 3, 8);
                  }},
         SetEntry{"arrived", 1, 1, 84, 78, 38, 39, [](cairo_t* cr, int, double) {
                      groundShadow(cr, 42, 73, 24, 3);
                      const Point tip = princess(cr, 38, kTrickster, Pose::Attack, 0);
                      cloud(cr, 38, 70, 48, 10, kTrickster.cloud, kTrickster.cloudShade, 0.3);
                      // The zap bursting from the wand's star.
                      const double tx = tip.first, ty = tip.second;
                      glow(cr, tx + 3, ty, 12, palette::curseSpark, palette::curse2, 0.8);
                      for (int i = 0; i < 5; ++i) {
                          // Five sparks fan out from -0.9 to 0.9 radians, evenly about straight
                          // right. The odd ones are larger and sit 10.5 from the star instead of
                          // 8.
                          const double a = -0.9 + i * 0.45;
                          sparkle(cr, tx + std::cos(a) * (8 + (i % 2) * 2.5),
                                  ty + std::sin(a) * (8 + (i % 2) * 2.5), 2.4 + (i % 2),
                                  palette::curseSpark);
                      }
                  }}}});
}

}  // namespace artgen::chars
