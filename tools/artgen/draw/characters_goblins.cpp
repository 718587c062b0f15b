// The six goblins: A falls with its arms up, B glides on bat wings, C dangles
// from a balloon or a leaf rotor. Each lands in the same club-swinging attack.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "characters_parts.h"

namespace artgen::chars {

namespace {

constexpr double kPi = std::numbers::pi;

enum class Kind { A, B, C };

struct Goblin {
    Kind kind;
    GoblinLook look;
    Rgb extra;           // wing membrane, balloon
    bool rotor = false;  // hangs from a leaf rotor instead of a balloon
};

const Goblin kA1{
    Kind::A, {palette::goblinA, Rgb::hex(0x8D5A2B), Rgb::hex(0x4E2C14), Gear::Tuft}, {}};
const Goblin kA2{
    Kind::A, {Rgb::hex(0x5E9430), Rgb::hex(0xB5492F), Rgb::hex(0x5E2414), Gear::Helmet}, {}};
const Goblin kB1{Kind::B,
                 {palette::goblinB, Rgb::hex(0xE58A3A), Rgb::hex(0x7A3A18), Gear::Tuft},
                 Rgb::hex(0x7B4E6B)};
const Goblin kB2{Kind::B,
                 {Rgb::hex(0x2F8A6C), Rgb::hex(0xD4A72C), Rgb::hex(0x6B4E12), Gear::Goggles},
                 Rgb::hex(0x8A4A36)};
const Goblin kC1{Kind::C,
                 {palette::goblinC, Rgb::hex(0xF2B233), Rgb::hex(0x8A5A12), Gear::Tuft},
                 palette::plume};
const Goblin kC2{
    Kind::C, {Rgb::hex(0x8A4B9E), Rgb::hex(0x3E8E5A), Rgb::hex(0x1F4F30), Gear::Beanie}, {}, true};

// "falling" plays once as the goblin drops in and then holds its last frame
// for the rest of the fall, so each kind gets a short entrance that settles
// into its resting pose on frame 8.
constexpr int kFallFrames = 9;
constexpr double kFallFit = 0.92;

// `p` turned by `angle` round `pivot`.
Point turned(Point p, Point pivot, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = p.first - pivot.first, dy = p.second - pivot.second;
    return {pivot.first + dx * c - dy * s, pivot.second + dx * s + dy * c};
}
std::vector<Point> turned(std::vector<Point> pts, Point pivot, double angle) {
    for (Point& p : pts) p = turned(p, pivot, angle);
    return pts;
}

// Falling, 63 × 63: arms flung up above the head, legs kicking, ears blown up.
// It tumbles in head over heels, flailing, and rights itself with a wobble.
void fallingA(cairo_t* cr, const Goblin& g, int frame) {
    constexpr double spin[kFallFrames] = {-2.35, -1.75, -1.15, -0.62, -0.22, 0.1, 0.12, 0.04, 0};
    // How far each arm swings out from straight up, and each leg kicks.
    constexpr double armL[kFallFrames] = {0.45, -0.25, 0.5, -0.2, 0.1, 0.05, 0.12, 0.04, 0};
    constexpr double armR[kFallFrames] = {-0.25, 0.45, -0.2, 0.5, -0.05, 0.08, 0.02, 0.1, 0};
    constexpr double kick[kFallFrames] = {0.45, -0.35, 0.4, -0.3, 0.25, -0.15, 0.1, -0.05, 0};
    const Rgb skin = g.look.skin;
    const double cx = 31.5;
    const double turn = spin[frame];
    // Shrunk while it is crosswise so the spinning figure stays in its frame.
    const double c = std::cos(turn), sn = std::sin(turn);
    const double fit = std::min(1.0, 0.07 * c * c + 1 / (std::abs(c) + 1.05 * std::abs(sn)));
    // Upright it sits a little low, as the helmet and the raised hands need
    // the room; head down it needs the room below.
    const double pivotY = 33 + 3.4 * std::max(0.0, c);
    cairo_save(cr);
    cairo_translate(cr, cx, pivotY);
    cairo_rotate(cr, turn);
    cairo_scale(cr, fit, fit);
    cairo_translate(cr, -cx, -34);
    for (int s : {-1, 1}) {
        const Point hip{cx + s * 4, 46};
        const double k = s * kick[frame];
        const auto leg = s < 0 ? std::vector<Point>{{cx - 4, 46}, {cx - 8, 51}, {cx - 12, 53}}
                               : std::vector<Point>{{cx + 4, 46}, {cx + 7, 52}, {cx + 9.5, 56}};
        limb(cr, turned(leg, hip, k), 4.4, skin);
        const Point foot = turned(s < 0 ? Point{cx - 14, 53.5} : Point{cx + 11, 57}, hip, k);
        shoe(cr, foot.first, foot.second, (s < 0 ? 0.45 : -0.2) + k, s);
    }
    tunic(cr, cx, 35.5, 20, 13, 0, g.look);
    for (int s : {-1, 1}) {
        const Point shoulder{cx + s * 6.5, 39};
        const double out = s * (s < 0 ? armL[frame] : armR[frame]);
        limb(cr,
             turned({shoulder, {cx + s * 10.5, 30}, {cx + s * 15, 17}, {cx + s * 18.5, 9.5}},
                    shoulder, out),
             4.2, skin);
        const Point h = turned({cx + s * 18.7, 8.6}, shoulder, out);
        hand(cr, h.first, h.second, 3.2, skin, -kPi / 2 + s * 0.45 + out, true);
    }
    const double wobble = 0.3 * std::sin(frame * 2.1) * (1 - frame / 8.0);
    goblinHead(cr, cx, 24.5, 1.06, wobble * 0.3, g.look, Face::Panic, 0.3 + wobble, {0, -0.1});
    cairo_restore(cr);
}

// Gliding, 63 × 63: bat wings spread, tilted into a swoop, legs trailing.
// Two beats of the wings, then they hold still and it leans into the glide.
void fallingB(cairo_t* cr, const Goblin& g, int frame) {
    // Wings up, level, down, twice, easing out to the glide.
    constexpr double beat[kFallFrames] = {0.9, 0.1, -0.38, 0.95, 0.1, -0.36, -0.18, 0.06, 0};
    // Each downstroke lifts the body a little.
    constexpr double lift[kFallFrames] = {0, 0, -1.6, 0.3, 0, -1.3, -0.5, -0.1, 0};
    const Rgb skin = g.look.skin;
    const double u = frame / 8.0;
    cairo_save(cr);
    cairo_translate(cr, 31.5, 33 + lift[frame]);
    cairo_rotate(cr, mix(0.08, 0.28, easeInOut(u)));
    cairo_translate(cr, -31.5, -33);
    const double cx = 31.5;
    batWing(cr, cx - 5, 38, -1, 0.35 + beat[frame], 1.12, g.extra);
    batWing(cr, cx + 5, 38, 1, 0.2 + beat[frame], 1.12, g.extra);
    // Legs swept back behind the swoop, kicking a little with each beat.
    const double kick = 0.12 * beat[frame];
    limb(cr, turned({{cx - 3.5, 49}, {cx - 6, 54}, {cx - 10.5, 56}}, {cx - 3.5, 49}, kick), 4.2,
         skin);
    limb(cr, turned({{cx + 3.5, 49}, {cx + 3, 55}, {cx + 0.5, 59}}, {cx + 3.5, 49}, -kick), 4.2,
         skin);
    const Point footL = turned({cx - 13, 56}, {cx - 3.5, 49}, kick);
    const Point footR = turned({cx - 0.5, 59.5}, {cx + 3.5, 49}, -kick);
    shoe(cr, footL.first, footL.second, 0.6 + kick, -1);
    shoe(cr, footR.first, footR.second, 1.0 - kick, -1);
    tunic(cr, cx, 36, 18, 15, 0, g.look);
    // Arms stretched ahead, hands out like a diver.
    limb(cr, {{cx - 6, 40}, {cx - 11, 44}, {cx - 14, 46}}, 4, skin);
    limb(cr, {{cx + 6, 40}, {cx + 12, 43}, {cx + 17.5, 42}}, 4, skin);
    hand(cr, cx - 14.5, 46.5, 3, skin, 2.3, false);
    hand(cr, cx + 18, 41.5, 3, skin, 0, false);
    goblinHead(cr, cx, 25.5, 0.95, -0.05, g.look, Face::Glide, -0.15 + 0.25 * beat[frame],
               {0.65, 0.55});
    cairo_restore(cr);
    // Speed streaks trailing up-left once it glides.
    const double streaks = 0.8 * std::clamp((frame - 4.5) / 3.5, 0.0, 1.0);
    if (streaks <= 0) return;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        const double x = 6 + i * 5, y = 6 + i * 7.5 - (i == 1 ? 2 : 0);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 6 - i, y + 3.5 - i * 0.5);
        cairo_set_line_width(cr, 1.6);
        setColor(cr, palette::white, streaks);
        cairo_stroke(cr);
    }
}

// Dangling, 63 × 63: both hands up on a balloon string or a rotor stick,
// legs swinging below, eyes rolled up at what keeps it aloft. It swings in
// under its ride and the swing dies away; the balloon bobs on its string, the
// rotor spins down to a steady turn.
void fallingC(cairo_t* cr, const Goblin& g, int frame) {
    const Rgb skin = g.look.skin;
    const double cx = 31.5;
    const double u = frame / 8.0;
    const double settle = std::pow(1 - u, 1.4);
    const double swing = (g.rotor ? 0.11 : 0.15) * settle * std::cos(frame * 2.4);
    // The legs lag behind the swing.
    const double legLag = -0.25 * settle * std::sin(frame * 2.4);
    // Hands grip above the hat: together on a balloon string, apart on the
    // rotor's cross bar.
    const double gripY = 21, gripX = g.rotor ? 9 : 2.8;
    const double hubY = 8;
    cairo_save(cr);
    // Up a touch: the swinging shoes want the room below.
    cairo_translate(cr, 0, -1);
    if (g.rotor) {
        // Two blade-steps of turn, slowing, end where the resting frame is.
        leafRotor(cr, cx, hubY, 26, 0.35 - 4 * kPi / 3 * std::pow(1 - u, 1.3));
    }
    cairo_save(cr);
    // The whole figure hangs a little to one side under its ride.
    const double pivotY = g.rotor ? hubY : 4;
    cairo_translate(cr, cx, pivotY);
    cairo_rotate(cr, 0.07 + swing);
    cairo_translate(cr, -cx, -pivotY);
    if (g.rotor) {
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, cx, hubY + 1);
            cairo_line_to(cr, cx, gripY);
            cairo_move_to(cr, cx - gripX - 2, gripY);
            cairo_line_to(cr, cx + gripX + 2, gripY);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, pass == 0 ? 5 : 2);
            setColor(cr, pass == 0 ? palette::outlineCharacter : palette::woodLight);
            cairo_stroke(cr);
        }
    } else {
        // The balloon dips and squashes on each tug of the string, then floats.
        const double bob = 1.6 * settle * std::abs(std::sin(frame * 1.2));
        const double squash = 0.07 * settle * std::sin(frame * 1.2 + 0.6);
        const double by = 9.6 + bob;
        cairo_move_to(cr, cx, gripY);
        cairo_curve_to(cr, cx + 2.5, 19.5, cx - 2.5 + swing * 8, 20, cx + 0.2, by + 9.4);
        cairo_set_line_width(cr, 1.2);
        setColor(cr, palette::outlineCharacter);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, cx + 0.2, by + 8);
        cairo_rotate(cr, -1.4 * swing);
        cairo_scale(cr, 1 + squash, 1 - squash);
        cairo_translate(cr, -cx - 0.2, -by - 8);
        balloon(cr, cx + 0.2, by, 8.4, g.extra);
        cairo_restore(cr);
    }
    // Legs dangle, one bent, and a tunic under the big head.
    const Point hipL{cx - 3.5, 55}, hipR{cx + 3.5, 55};
    limb(cr, turned({{cx - 3.5, 55}, {cx - 5, 58.5}, {cx - 7.5, 60}}, hipL, legLag), 4, skin);
    limb(cr, turned({{cx + 3.5, 55}, {cx + 4, 58.5}, {cx + 3.5, 60.5}}, hipR, legLag * 0.7), 4,
         skin);
    const Point footL = turned({cx - 9.5, 60}, hipL, legLag);
    const Point footR = turned({cx + 4.5, 61}, hipR, legLag * 0.7);
    shoe(cr, footL.first, footL.second, 0.35 + legLag, -1);
    shoe(cr, footR.first, footR.second, 0.15 + legLag * 0.7, 1);
    tunic(cr, cx, 47.5, 17, 10.5, 0, g.look);
    for (int s : {-1, 1}) {
        limb(cr,
             {{cx + s * 5.5, 50},
              {cx + s * 9, 41},
              {cx + s * (gripX + 2.5), 30},
              {cx + s * gripX, gripY + 1}},
             3.8, skin);
    }
    fist(cr, cx - gripX, gripY + 0.3, 2.8, skin);
    fist(cr, cx + gripX, gripY + (g.rotor ? 0.3 : 2.6), 2.8, skin);
    goblinHead(cr, cx, 40, 0.84, -0.6 * swing, g.look, Face::Dangle, -0.45 + legLag * 0.5,
               {0.1, -0.9});
    cairo_restore(cr);
    cairo_restore(cr);
}

// Arrived, 83 × 64: landed on the wall, feet planted, club up, tongue out.
void arrived(cairo_t* cr, const Goblin& g) {
    const Rgb skin = g.look.skin;
    const double cx = 41.5;
    groundShadow(cr, cx, 61.5, 19, 2.6);
    if (g.kind == Kind::B) {
        batWing(cr, cx - 9, 40, -1, 0.75, 1.2, g.extra);
        batWing(cr, cx + 9, 40, 1, 0.75, 1.2, g.extra);
    } else if (g.kind == Kind::C && !g.rotor) {
        // The balloon, now tied to the belt, bobs above the left shoulder.
        cairo_move_to(cr, cx - 7, 45);
        cairo_curve_to(cr, cx - 16, 42, cx - 22, 36, cx - 27, 25);
        cairo_set_line_width(cr, 1.2);
        setColor(cr, palette::outlineCharacter);
        cairo_stroke(cr);
        balloon(cr, cx - 29, 14, 9, g.extra);
    } else if (g.kind == Kind::C) {
        // The leaf rotor rides on its back, still turning lazily.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, cx - 4, 42);
            cairo_line_to(cr, cx - 22, 10);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, pass == 0 ? 5 : 2);
            setColor(cr, pass == 0 ? palette::outlineCharacter : palette::woodLight);
            cairo_stroke(cr);
        }
        cairo_save(cr);
        cairo_translate(cr, cx - 22.5, 9.5);
        cairo_rotate(cr, -0.5);
        leafRotor(cr, 0, 0, 15, 1.0);
        cairo_restore(cr);
    }
    limb(cr, {{cx - 4, 49}, {cx - 8, 54}, {cx - 10, 58.5}}, 4.6, skin);
    limb(cr, {{cx + 4, 49}, {cx + 8, 54}, {cx + 10, 58.5}}, 4.6, skin);
    shoe(cr, cx - 12, 59.2, 0, -1);
    shoe(cr, cx + 12, 59.2, 0, 1);
    tunic(cr, cx, 37.5, 21, 14, 0, g.look);
    // The free fist shakes at the knight.
    limb(cr, {{cx - 6.5, 41}, {cx - 13, 45}, {cx - 18.5, 40}}, 4.2, skin);
    fist(cr, cx - 19.5, 38.5, 3.3, skin);
    // The club arm, behind the head, club swung back over it.
    limb(cr, {{cx + 6.5, 41}, {cx + 15, 40}, {cx + 21, 33}}, 4.2, skin);
    goblinHead(cr, cx - 1, 25.5, 1.04, -0.07, g.look, Face::Attack, 0.35, {-0.1, 0.35});
    club(cr, cx + 22, 31.5, -0.42, 26);
    fist(cr, cx + 22, 31.5, 3.3, skin);
}

}  // namespace

void registerGoblins(Registry& r) {
    auto falling = [](const Goblin& g) {
        return SetEntry{
            "falling", kFallFrames, 1, 63, 63, -1, -1, [g](cairo_t* cr, int frame, double) {
                // A touch smaller than the frame, so the swings and
                // wing beats never run off its edges.
                cairo_translate(cr, 31.5, 32);
                cairo_scale(cr, kFallFit, kFallFit);
                cairo_translate(cr, -31.5, -32);
                switch (g.kind) {
                    case Kind::A: fallingA(cr, g, frame); break;
                    case Kind::B: fallingB(cr, g, frame); break;
                    case Kind::C: fallingC(cr, g, frame); break;
                }
            }};
    };
    // The landed goblin stands on the wall: its body lines up with the falling
    // one's, the wider frame makes room for the club.
    auto landed = [](const Goblin& g) {
        return SetEntry{"arrived", 1,    1,  83,
                        64,        41.5, 32, [g](cairo_t* cr, int, double) { arrived(cr, g); }};
    };
    r.add(SheetEntry{"assets/characters/goblinTypeA1", {falling(kA1), landed(kA1)}});
    r.add(SheetEntry{"assets/characters/goblinTypeA2", {landed(kA2), falling(kA2)}});
    r.add(SheetEntry{"assets/characters/goblinTypeB1", {falling(kB1), landed(kB1)}});
    r.add(SheetEntry{"assets/characters/goblinTypeB2", {falling(kB2), landed(kB2)}});
    r.add(SheetEntry{"assets/characters/goblinTypeC1", {falling(kC1), landed(kC1)}});
    r.add(SheetEntry{"assets/characters/goblinTypeC2", {falling(kC2), landed(kC2)}});
}

}  // namespace artgen::chars
