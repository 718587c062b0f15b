// The ship's goblins: two crew at the rail, the king between them, and the
// mini goblins it drops through its trapdoors.
#include <cmath>

#include "boss_parts.h"

namespace artgen::boss {

namespace {

const Rgb kShirt = Rgb::hex(0xF2E2C0), kStripe = Rgb::hex(0x3A6EA5), kCape = Rgb::hex(0xC62E3A),
          kErmine = Rgb::hex(0xFFF8EC), kGold = palette::princessCrown;

// The crew stand behind the rail; their sheet is placed well to the left of
// where they stand, so the figure sits 139 units right and 92 units below
// the anchor (the rail is then at y 121 of the frame).
constexpr double kCrewAnchorX = 20, kCrewAnchorY = 10;
constexpr double kCrewX = kCrewAnchorX + 139.3, kCrewRail = 121, kCrewHeadY = 102;

void bandana(cairo_t* cr) {
    // A red head scarf knotted at the side, in unit head coordinates.
    cairo_move_to(cr, -13.2, -3);
    cairo_curve_to(cr, -14, -14, -6, -17, 0, -17);
    cairo_curve_to(cr, 7, -17, 14, -14, 13.2, -3);
    cairo_curve_to(cr, 8, -7.5, -8, -7.5, -13.2, -3);
    cairo_close_path(cr);
    shadedFill(cr, kRed, kOutline, 1.6);
    for (double x : {-7.0, 0.0, 7.0}) {
        ellipsePath(cr, x, -11.5 + std::abs(x) * 0.15, 1.3, 1.3);
        setColor(cr, palette::white, 0.85);
        cairo_fill(cr);
    }
    highlight(cr, -5, -13.5, 4, 2, 0.5);
    // The knot and its two tails.
    polygonPath(cr, {{12, -6}, {19, -9}, {17.5, -3.5}});
    shadedFill(cr, kRed, kOutline, 1.3);
    polygonPath(cr, {{12, -5}, {18, 0.5}, {13.5, 1}});
    shadedFill(cr, kRed.lighter(-0.1), kOutline, 1.3);
    ellipsePath(cr, 12.5, -5.5, 2.4, 2.4);
    shadedFill(cr, kRed, kOutline, 1.3);
}

void crewTorso(cairo_t* cr, double cx, double top) {
    // A striped sailor shirt, mostly hidden behind the rail.
    cairo_move_to(cr, cx - 11, top);
    cairo_curve_to(cr, cx - 19, top + 2, cx - 21, top + 14, cx - 20, top + 40);
    cairo_line_to(cr, cx + 20, top + 40);
    cairo_curve_to(cr, cx + 21, top + 14, cx + 19, top + 2, cx + 11, top);
    cairo_close_path(cr);
    shadedFill(cr, kShirt);
    cairo_save(cr);
    cairo_move_to(cr, cx - 11, top);
    cairo_curve_to(cr, cx - 19, top + 2, cx - 21, top + 14, cx - 20, top + 40);
    cairo_line_to(cr, cx + 20, top + 40);
    cairo_curve_to(cr, cx + 21, top + 14, cx + 19, top + 2, cx + 11, top);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (double y = top + 6; y < top + 40; y += 7) {
        cairo_rectangle(cr, cx - 22, y, 44, 3);
        setColor(cr, kStripe);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A small club: round head up at the far end.
void smallClub(cairo_t* cr, double x, double y, double angle, double len) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -1.8, 3);
    cairo_curve_to(cr, -2.2, -len * 0.4, -5, -len * 0.6, -4.8, -len * 0.85);
    cairo_curve_to(cr, -4.6, -len * 1.05, 4.6, -len * 1.05, 4.8, -len * 0.85);
    cairo_curve_to(cr, 5, -len * 0.6, 2.2, -len * 0.4, 1.8, 3);
    cairo_curve_to(cr, 1.2, 4.5, -1.2, 4.5, -1.8, 3);
    cairo_close_path(cr);
    shadedFill(cr, palette::wood);
    ellipsePath(cr, -1.6, -len * 0.78, 1, 1.3);
    ellipsePath(cr, 2.2, -len * 0.62, 0.8, 1);
    setColor(cr, palette::woodGrain);
    cairo_fill(cr);
    highlight(cr, -2.4, -len * 0.8, 1.5, len * 0.12, 0.5);
    cairo_restore(cr);
}

// The crew's cheer: one bounce per loop of the fighting set (9 frames, 0.3 s
// at 30 fps), the left fist shaking high and the club pumping with it. `u`
// runs 0 → 1 → 0 over the loop as a cosine, so it eases at both ends and the
// last frame flows into the first. The fight shows the frame top from y 72
// on (the top of the screen), so fists, club and ears stay below y 75; frame 2
// (u ≈ 0.1, near the rest) doubles as the frozen pose when the ship is wrecked.
void drawCrew(cairo_t* cr, int frame, bool idle) {
    const double cx = kCrewX;
    const double u = idle ? 0 : 0.5 - 0.5 * std::cos(frame * 2 * kPi / 9);
    const double sway = idle ? 0 : std::sin(frame * 2 * kPi / 9);
    const double hop = -2.2 * u;
    const double headY = kCrewHeadY + 3 + hop;
    crewTorso(cr, cx, headY + 9);
    // Arms: the left fist shakes up by the head, the right pumps the club.
    Point leftHand, rightHand;
    double clubAngle = 0;
    if (idle) {
        leftHand = {cx - 20, kCrewRail + 1};
        rightHand = {cx + 20, kCrewRail + 1};
    } else {
        leftHand = {cx - 25 - 1.5 * u, headY - 11 - 6 * u};
        rightHand = {cx + 22 + 0.8 * sway, headY - 1 - 4 * u};
        clubAngle = 0.62 - 0.4 * u;
    }
    const Point lShoulder{cx - 13, headY + 15}, rShoulder{cx + 13, headY + 15};
    limb(cr,
         {lShoulder,
          {mix(lShoulder.first, leftHand.first, 0.5) - 4,
           mix(lShoulder.second, leftHand.second, 0.5) + 2},
          leftHand},
         6, kCrewSkin);
    if (!idle) smallClub(cr, rightHand.first, rightHand.second, clubAngle, 17);
    limb(cr,
         {rShoulder,
          {mix(rShoulder.first, rightHand.first, 0.5) + 4,
           mix(rShoulder.second, rightHand.second, 0.5) + 2},
          rightHand},
         6, kCrewSkin);
    // One face for the whole cheer: a face swapped between frames strobes.
    cairo_save(cr);
    cairo_translate(cr, cx, headY);
    cairo_rotate(cr, idle ? 0 : 0.05 * sway);
    cairo_scale(cr, 1.15, 1.15);
    goblinHead(cr, kCrewSkin, idle ? Face::Grin : Face::Yell, idle ? 0.2 : 0.25 + 0.12 * u,
               {0, 0.7});
    bandana(cr);
    cairo_restore(cr);
    fist(cr, leftHand.first, leftHand.second, 4.6, kCrewSkin);
    fist(cr, rightHand.first, rightHand.second, 4.6, kCrewSkin);
}

// The king stands between his crew; the anchor is on him, his chin just
// above the rail (at y 97 of the frame).
constexpr double kKingX = 75, kKingHeadY = 77, kKingRail = 97, kKingScale = 0.86;

void crown(cairo_t* cr, double tilt) {
    // Unit head coordinates: a five-pointed gold crown with gems.
    cairo_save(cr);
    cairo_translate(cr, 0, -9);
    cairo_rotate(cr, tilt);
    const std::vector<Point> pts = {{-11, 0},   {-12.5, -11}, {-6.5, -5.5}, {-3, -12.5}, {0, -6.5},
                                    {3, -12.5}, {6.5, -5.5},  {12.5, -11},  {11, 0}};
    polygonPath(cr, pts);
    shadedFill(cr, kGold, kOutline, 1.5);
    roundedRectPath(cr, -11.8, -3.6, 23.6, 5, 2);
    shadedFill(cr, kGold.lighter(-0.1), kOutline, 1.3);
    for (const auto& [x, y] :
         {Point{-12.5, -11}, Point{-3, -12.5}, Point{3, -12.5}, Point{12.5, -11}}) {
        ellipsePath(cr, x, y, 1.6, 1.6);
        shadedFill(cr, kGold, kOutline, 1);
    }
    const Rgb gems[] = {Rgb::hex(0x3F7CE0), kRed, Rgb::hex(0x3FA89A)};
    for (int i = 0; i < 3; ++i) {
        const double x = -6.5 + i * 6.5;
        ellipsePath(cr, x, -1.1, 1.7, 1.4);
        shadedFill(cr, gems[i], kOutline, 0.8);
    }
    ellipsePath(cr, 0, -7.6, 1.8, 2.1);
    shadedFill(cr, kRed, kOutline, 0.9);
    highlight(cr, -7, -7, 2.5, 2, 0.7);
    cairo_restore(cr);
}

void kingBody(cairo_t* cr, double cx, double top) {
    // A red cape with an ermine collar hugging the shoulders.
    cairo_move_to(cr, cx - 14, top);
    cairo_curve_to(cr, cx - 30, top + 2, cx - 34, top + 16, cx - 33, top + 40);
    cairo_line_to(cr, cx + 33, top + 40);
    cairo_curve_to(cr, cx + 34, top + 16, cx + 30, top + 2, cx + 14, top);
    cairo_close_path(cr);
    shadedFill(cr, kCape);
    cairo_move_to(cr, cx - 25, top + 4);
    cairo_curve_to(cr, cx - 14, top + 13, cx + 14, top + 13, cx + 25, top + 4);
    cairo_curve_to(cr, cx + 20, top - 4, cx - 20, top - 4, cx - 25, top + 4);
    cairo_close_path(cr);
    shadedFill(cr, kErmine);
    for (double x : {-16.0, -6.0, 5.0, 15.0}) {
        polygonPath(cr, {{cx + x, top + 2}, {cx + x + 1.3, top + 6}, {cx + x - 1.3, top + 6}});
        setColor(cr, kOutline);
        cairo_fill(cr);
    }
}

void scepter(cairo_t* cr, double x, double y, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    roundedRectPath(cr, -2, -26, 4, 34, 2);
    shadedFill(cr, kGold, kOutline, 1.5);
    roundedRectPath(cr, -4, -27, 8, 3.5, 1.5);
    shadedFill(cr, kGold.lighter(-0.1), kOutline, 1.2);
    ellipsePath(cr, 0, -32, 5.5, 5.5);
    shadedFill(cr, kRed, kOutline, 1.5);
    highlight(cr, -1.8, -34, 2, 1.6, 0.85);
    cairo_restore(cr);
    sparkle(cr, x + std::sin(angle) * 32 + 5, y - std::cos(angle) * 32 - 5, 3, palette::white, 0.9);
}

enum class KingPose { Idle, Fighting, Arriving };

void drawKing(cairo_t* cr, int frame, KingPose pose) {
    const double cx = kKingX;
    double bob = 0, tilt = 0, crownTilt = 0.06;
    Face mood = Face::Grin;
    Point look{0, 0.8};
    Point leftHand{cx - 30, kKingRail}, rightHand{cx + 30, kKingRail};
    double scepterAngle = 0.3;
    bool shake = false;
    double thump = 0;
    switch (pose) {
        case KingPose::Idle:
            // Beaten: hands clutching the rail, crown askew, sweating.
            mood = Face::Dismay;
            crownTilt = -0.3;
            tilt = -0.06;
            look = {-0.3, 0.9};
            leftHand = {cx - 26, kKingRail - 1};
            rightHand = {cx + 26, kKingRail - 1};
            break;
        case KingPose::Fighting: {
            // Laughing, pounding the rail once per loop (16 frames) and
            // shaking the scepter twice; all of it cosines of the loop, so it
            // eases at the ends and wraps without a seam. The fist lands at
            // frame 1; `up` is how far it has risen from the rail.
            const double p = frame * 2 * kPi / 16;
            const double up = 0.5 - 0.5 * std::cos(p);
            bob = 1.8 * (1 - up);  // the whole king dips into each thump
            tilt = 0.05 * std::sin(p);
            mood = Face::Laugh;
            leftHand = {cx - 31 + 1.5 * up, kKingRail - 2 - 10 * up};
            rightHand = {cx + 31, kKingHeadY + 3 + 2.5 * std::sin(p)};
            scepterAngle = 0.78 + 0.2 * std::sin(2 * p);
            shake = true;
            thump = std::pow(1 - up, 3);
            break;
        }
        case KingPose::Arriving: {
            // Smug: the scepter points down at the knight.
            const double p = frame * 2 * kPi / 9;
            mood = Face::Smug;
            bob = -0.8 * std::sin(p);
            leftHand = {cx - 26, kKingRail - 2};
            rightHand = {cx + 30, kKingHeadY + 8 + 2 * std::sin(p)};
            scepterAngle = 2.1 + 0.12 * std::sin(p);
            look = {0.3, 0.9};
            break;
        }
    }
    // The fight shows this frame from y 48 on (the top of the screen): drawn
    // at 86 % about his place on the rail, crown and scepter stay below y 50.
    cairo_save(cr);
    cairo_translate(cr, cx, kKingRail);
    cairo_scale(cr, kKingScale, kKingScale);
    cairo_translate(cr, -cx, -kKingRail);
    const double headY = kKingHeadY + bob;
    kingBody(cr, cx, headY + 12);
    const Point lS{cx - 20, headY + 19}, rS{cx + 20, headY + 19};
    limb(cr,
         {lS,
          {mix(lS.first, leftHand.first, 0.5) - 4, mix(lS.second, leftHand.second, 0.5)},
          leftHand},
         8, kCape);
    limb(cr,
         {rS,
          {mix(rS.first, rightHand.first, 0.5) + 4, mix(rS.second, rightHand.second, 0.5)},
          rightHand},
         8, kCape);
    if (pose != KingPose::Idle) scepter(cr, rightHand.first, rightHand.second, scepterAngle);
    // Ermine cuffs and fists.
    for (const Point& h : {leftHand, rightHand}) {
        ellipsePath(cr, h.first, h.second + 4, 6, 3.2);
        shadedFill(cr, kErmine, kOutline, 1.3);
        fist(cr, h.first, h.second, 5.5, kKingSkin);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, headY);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, 1.5, 1.4);
    goblinHead(cr, kKingSkin, mood, pose == KingPose::Idle ? -0.15 : 0.25, look);
    crown(cr, crownTilt);
    if (pose == KingPose::Idle) {
        cairo_move_to(cr, 14, -9);
        cairo_curve_to(cr, 16.5, -5.5, 17, -3.5, 15, -2.8);
        cairo_curve_to(cr, 13, -2.2, 12.5, -5, 14, -9);
        cairo_close_path(cr);
        flatFill(cr, Rgb::hex(0xB3E5FC), kOutline, 1.0);
    }
    cairo_restore(cr);
    if (shake && thump > 0.05) {
        // Little shake lines by the fist as it lands, fading as it lifts.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, leftHand.first - 9 - i * 1.5, leftHand.second - 6 + i * 5);
            cairo_line_to(cr, leftHand.first - 14 - i * 1.5, leftHand.second - 7 + i * 5);
        }
        strokeOnly(cr, kOutline, 1.4, thump);
    }
    cairo_restore(cr);
}

// Mini goblins: little red-capped raiders with a club.
void miniCap(cairo_t* cr) {
    cairo_move_to(cr, -13, -4);
    cairo_curve_to(cr, -14, -15, -6, -18, 1, -17.5);
    cairo_curve_to(cr, 6, -17, 10, -19, 13, -24);
    cairo_curve_to(cr, 15, -17, 14, -10, 13, -4);
    cairo_curve_to(cr, 8, -8, -8, -8, -13, -4);
    cairo_close_path(cr);
    shadedFill(cr, kRed, kOutline, 1.6);
    ellipsePath(cr, 13, -24, 2.6, 2.6);
    shadedFill(cr, palette::white, kOutline, 1.2);
    highlight(cr, -6, -13, 4, 2, 0.5);
}

void miniBody(cairo_t* cr, double cx, double cy, double squash, double kick = 0) {
    // A short tunic and two little legs; `kick` lifts one foot and drops the other.
    const double w = 9 * (1 + squash * 0.2), h = 11 * (1 - squash * 0.2);
    for (int s : {-1, 1}) {
        const double lift = s * kick;
        limb(cr, {{cx + s * 3.5, cy + h * 0.6}, {cx + s * 5.5, cy + h + 3 - lift}}, 3.6, kMiniSkin);
        ellipsePath(cr, cx + s * 6.5, cy + h + 4.5 - lift, 3.6, 2.2);
        shadedFill(cr, Rgb::hex(0x7A4A24), kOutline, 1.3);
    }
    cairo_move_to(cr, cx - w * 0.6, cy - h * 0.5);
    cairo_curve_to(cr, cx - w, cy, cx - w, cy + h * 0.6, cx - w * 0.9, cy + h);
    cairo_line_to(cr, cx + w * 0.9, cy + h);
    cairo_curve_to(cr, cx + w, cy + h * 0.6, cx + w, cy, cx + w * 0.6, cy - h * 0.5);
    cairo_close_path(cr);
    shadedFill(cr, Rgb::hex(0x8D5A2B));
    cairo_move_to(cr, cx - w * 0.95, cy + h * 0.45);
    cairo_line_to(cr, cx + w * 0.95, cy + h * 0.45);
    strokeOnly(cr, kOutline, 3.6);
    cairo_move_to(cr, cx - w * 0.9, cy + h * 0.45);
    cairo_line_to(cr, cx + w * 0.9, cy + h * 0.45);
    strokeOnly(cr, kRed, 1.8);
}

// The drop out of a trapdoor, played once (9 frames at 30 fps) before it rests
// on the last frame for the whole fall: it tumbles out tilted, arms
// windmilling and legs kicking, and the flailing dies down into the panicked
// arms-up pose, club still in hand. Everything stays inside the 48 × 54 frame.
void drawMiniFalling(cairo_t* cr, int frame) {
    const double t = frame / 8.0;
    const double settle = 1 - easeOut(t);  // 1 at the drop, 0 at rest
    const double beat = std::sin(t * 2.5 * kPi);
    const double cx = 24, cy = 32;
    // Wind streaks rush up past the fall.
    for (const auto& [x, y0] : {Point{5.0, 30.0}, Point{43.0, 24.0}}) {
        const double y = y0 - std::fmod(frame * 3.5, 10);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 12);
    }
    strokeOnly(cr, palette::white, 1.4, 0.7);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.3 * settle * std::cos(t * 2.5 * kPi));
    cairo_scale(cr, 0.9, 0.9);
    cairo_translate(cr, -cx, -cy + 1.5);
    // The legs kick in turn, then dangle.
    miniBody(cr, cx, cy, 0, 2.2 * settle * beat);
    // Each arm swings about its raised rest, the two out of step.
    const auto swingOf = [&](int side) {
        return settle * std::sin(t * 2.5 * kPi + (side > 0 ? 0 : 1.7));
    };
    const auto hand = [&](int side) {
        const double swing = (side > 0 ? 0.6 : 0.9) * swingOf(side);
        const double a = -kPi / 2 + side * 0.55 + swing * side;
        return Point{cx + side * 6 + 15 * std::cos(a), cy - 3 + 15 * std::sin(a)};
    };
    const Point left = hand(-1), right = hand(1);
    for (const auto& [side, h] : {std::pair{-1, left}, {1, right}}) {
        const Point shoulder{cx + side * 6, cy - 3};
        const Point elbow{mix(shoulder.first, h.first, 0.5) + side * 2.5,
                          mix(shoulder.second, h.second, 0.5) + 1};
        limb(cr, {shoulder, elbow, h}, 3.8, kMiniSkin);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy - 12);
    cairo_rotate(cr, -0.12 * settle * beat);
    cairo_scale(cr, 0.78, 0.78);
    goblinHead(cr, kMiniSkin, Face::Yell, 0.55 + 0.15 * settle * beat, {0, 0.8});
    miniCap(cr);
    cairo_restore(cr);
    // The heavy club lags behind its arm's swing.
    smallClub(cr, right.first, right.second, 0.3 - 0.45 * swingOf(1), 13);
    fist(cr, left.first, left.second, 3.2, kMiniSkin);
    fist(cr, right.first, right.second, 3.2, kMiniSkin);
    cairo_restore(cr);
}

void drawMiniArrived(cairo_t* cr, int frame) {
    // Lands with a squash, then hauls the club up, tongue out, ready to smash.
    const double t = frame / 7.0;
    const double squash = frame == 0 ? 1 : (frame == 1 ? 0.4 : 0);
    const double cx = 32, cy = 40 + squash * 1.5;
    const double raise = easeOut(std::min(1.0, frame / 3.0));
    const double wobble = frame >= 4 ? 0.08 * ((frame % 2) ? 1 : -1) : 0;
    miniBody(cr, cx, cy, squash);
    // Left arm out for balance.
    limb(cr, {{cx - 6, cy - 3}, {cx - 12, cy}, {cx - 16, cy - 2 - 4 * raise}}, 3.8, kMiniSkin);
    const double clubAngle = mix(1.9, -0.5, raise) + wobble;
    const Point hand{cx + mix(14, 10, raise), cy - mix(2, 18, raise)};
    limb(cr, {{cx + 6, cy - 3}, {mix(cx + 12, cx + 10, raise), mix(cy, cy - 9, raise)}, hand}, 3.8,
         kMiniSkin);
    smallClub(cr, hand.first, hand.second, clubAngle, 17);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - 12 + squash * 2);
    cairo_rotate(cr, -wobble * 0.5);
    cairo_scale(cr, 0.78 * (1 + squash * 0.08), 0.78 * (1 - squash * 0.08));
    goblinHead(cr, kMiniSkin, frame >= 2 ? Face::Taunt : Face::Yell, 0.25, {0, 0.6});
    miniCap(cr);
    cairo_restore(cr);
    fist(cr, cx - 16, cy - 2 - 4 * raise, 3.2, kMiniSkin);
    fist(cr, hand.first, hand.second, 3.2, kMiniSkin);
    if (frame <= 2) {
        // A puff of dust from the landing.
        for (int s : {-1, 1}) {
            const double d = 10 + frame * 4;
            ellipsePath(cr, cx + s * d, cy + 15, 4 - frame, 2.6 - frame * 0.6);
            setColor(cr, kCream, 0.8 - t);
            cairo_fill(cr);
        }
    }
}

}  // namespace

void registerCrew(Registry& r) {
    r.add(SheetEntry{"assets/boss/boatGoblin",
                     {SetEntry{"fighting", 9, 0, 200, 150, kCrewAnchorX, kCrewAnchorY,
                               [](cairo_t* cr, int frame, double) { drawCrew(cr, frame, false); }},
                      SetEntry{"idle", 1, 1, 200, 150, kCrewAnchorX, kCrewAnchorY,
                               [](cairo_t* cr, int, double) { drawCrew(cr, 0, true); }}}});
    // Anchor (75, 80): the point the fight puts at (240, 51.6) of the ship, just
    // below the king's nose.
    r.add(SheetEntry{
        "assets/boss/boatKing",
        {SetEntry{"idle", 1, 1, 150, 130, 75, 80,
                  [](cairo_t* cr, int, double) { drawKing(cr, 0, KingPose::Idle); }},
         SetEntry{"fighting", 16, 0, 150, 130, 75, 80,
                  [](cairo_t* cr, int frame, double) { drawKing(cr, frame, KingPose::Fighting); }},
         SetEntry{"arriving", 9, 0, 150, 130, 75, 80, [](cairo_t* cr, int frame, double) {
                      drawKing(cr, frame, KingPose::Arriving);
                  }}}});
    // Both sets share the body's centre as their anchor.
    r.add(SheetEntry{"assets/boss/boatMiniGoblin",
                     {SetEntry{"falling", 9, 1, 48, 54, 24, 32,
                               [](cairo_t* cr, int frame, double) { drawMiniFalling(cr, frame); }},
                      SetEntry{"arrived", 8, 1, 64, 60, 32, 40, [](cairo_t* cr, int frame, double) {
                                   drawMiniArrived(cr, frame);
                               }}}});
}

}  // namespace artgen::boss
