// Animated effects around the knight: the power-up swirls, the two explosions,
// the 1-up heart, the diamond and the light flash.
#include <cmath>
#include <vector>

#include "draw/knight_parts.h"

namespace artgen::kn {
namespace {

// Where the knight stands inside the 140 × 140 activation frames.
constexpr double kSwirlW = 140, kSwirlH = 140;
// The swirls are all placed from these two: kFeetY is the ground line and kMidX is half of
// kSwirlW, so a new frame width means a new middle as well.
constexpr double kFeetY = 112, kMidX = 70;

// A soft tapering ribbon along a part of an ellipse, for wisps and swirls.
void ribbon(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1, double w,
            Rgb c, double alpha) {
    if (alpha <= 0.01) return;
    // The dots are filled as one solid shape in a group, and only the finished group is made
    // see-through when it is painted back.
    cairo_push_group(cr);
    const int n = 28;
    for (int i = 0; i <= n; ++i) {
        const double u = static_cast<double>(i) / n;
        const double a = mix(a0, a1, u);
        // The sine closes both ends and the last factor adds weight towards a1, so the ribbon is
        // fattest past its middle. With w = 7 and u = 0.5 the radius is 3.5 * 0.7 = 2.45. The 0.2
        // added below keeps the end dots from having no size.
        const double rr = w * 0.5 * std::sin(kPi * u) * (0.4 + 0.6 * u);
        ellipsePath(cr, cx + rx * std::cos(a), cy + ry * std::sin(a), rr + 0.2, rr + 0.2);
    }
    setColor(cr, c);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// One band of fire wound round the knight like a helix, seen from the front;
// only its part between `tail` and `head` (0 = feet, 1 = above the head) shows.
void fireHelix(cairo_t* cr, double a0, double tail, double head, double fade) {
    // Nothing is left to draw once the tail has caught up with the head or the band has faded out.
    if (head <= tail || fade <= 0.01) return;
    // Turns a height v into a point on the band. From v = 0 to 1 it makes 1.3 turns, climbs 80
    // units and narrows from a radius of 50 to 26. depth is 1 at the front and -1 behind him; it
    // also shifts the point down or up, which makes the turns look like tilted rings.
    auto at = [&](double v, double& x, double& y, double& depth) {
        const double ang = a0 + v * 2.6 * kPi;
        const double rr = 50 - 24 * v;
        depth = std::sin(ang);
        x = kMidX + rr * std::cos(ang);
        y = kFeetY - 2 - v * 80 + rr * 0.28 * depth;
    };
    const int n = 150;
    const Rgb layers[3] = {palette::fire3, palette::fire2, palette::fire1};
    const double widths[3] = {1.0, 0.7, 0.38};
    // Widest layer first: each narrower one leaves a rim of the colour before it showing, so the
    // order of layers and widths belongs together.
    for (int layer = 0; layer < 3; ++layer) {
        cairo_push_group(cr);
        for (int i = 0; i <= n; ++i) {
            const double u = static_cast<double>(i) / n;
            const double v = mix(tail, head, u);
            double x, y, depth;
            at(v, x, y, depth);
            // Thickness along the visible part: thin at the tail, full at about u = 0.41, and down
            // to nothing from about u = 0.86, where the cap of 1 takes hold. The visible band
            // therefore ends a little short of head.
            const double env = std::sin(kPi * std::min(1.0, u * 1.1 + 0.05));
            // The dots shrink from 8 at the feet to 4.5 at the top, and those at the back are only
            // 0.6 times the size of those in front.
            const double rad = (8 - 3.5 * v) * (0.8 + 0.2 * depth) * env * widths[layer];
            if (rad > 0.2) ellipsePath(cr, x, y, rad, rad);
        }
        setColor(cr, layers[layer]);
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
    }
    // Flame tongues licking up from the front of the band.
    for (int i = 1; i < 6; ++i) {
        // Sixths of the visible stretch, leaving out both ends, where the band is thin.
        const double v = mix(tail, head, i / 6.0);
        double x, y, depth;
        at(v, x, y, depth);
        // Tongues on the far side are skipped, as they would seem to burn in front of him.
        if (depth < -0.2) continue;
        const double sz = (1 - 0.5 * v) * (0.6 + 0.4 * depth);
        flame(cr, x, y - 3, 11 * sz, 21 * sz, -2, fade);
    }
}

// Frames 0 to 26 map to t = 0..1. `out` takes the glows, bands and ground flames down together
// over the last part, while the ignition flash and the embers keep their own time.
void fireSwirl(cairo_t* cr, int frame) {
    const double t = frame / 26.0;
    const double out = 1 - ramp(t, 0.72, 1);
    softGlow(cr, kMidX, 78, 60, palette::fire1, 0.45 * ramp(t, 0, 0.15) * out);
    ellipseGlow(cr, kMidX, kFeetY, 58, 15, palette::fire2, 0.6 * ramp(t, 0, 0.1) * out);
    // A flash at ignition.
    if (frame < 5)
        glow(cr, kMidX, 80, 26 + frame * 7, palette::fire1, palette::fire2, 1 - frame / 5.0);
    // The head climbs in the first half and the tail sets off at t = 0.4, before the head has
    // arrived. The bands thus grow from the feet, stand for a moment and are then eaten up from
    // below.
    const double head = easeOut(ramp(t, 0.02, 0.5));
    const double tail = easeInOut(ramp(t, 0.4, 0.98));
    for (int j = 0; j < 3; ++j) {
        // Three bands a third of a turn apart, all turning by 5 radians over the run. Each reaches
        // 8% less high than the one before, so with head at 1 the tops are at 1, 0.92 and 0.84.
        fireHelix(cr, j * 2 * kPi / 3 + t * 5, tail * 0.9, head * (1 - j * 0.08), out);
    }
    // Ground flames at the feet.
    for (int i = 0; i < 7; ++i) {
        // Seven flames 15 units apart, from x = 25 to 115. The middle one stands lowest and the
        // outer ones 4.5 higher, so the row bends like the front of a ring round his feet.
        const double x = kMidX - 45 + i * 15;
        const double h = (12 + 6 * std::sin(frame * 1.3 + i * 1.9)) * ramp(t, 0, 0.12) * out;
        flame(cr, x, kFeetY + 5 - std::abs(i - 3) * 1.5, 10, h, std::sin(frame * 0.8 + i) * 3);
    }
    Rng rng(91);
    for (int i = 0; i < 16; ++i) {
        const double x0 = rng.range(25, 115), speed = rng.range(50, 95), start = rng.range(0, 0.5);
        // An ember lives for half the run. Starts are at most 0.5, so each has burnt out by the
        // last frame.
        const double u = (t - start) / 0.5;
        if (u <= 0 || u >= 1) continue;
        const double x = x0 + std::sin(u * 6 + i) * 5, y = kFeetY - u * speed;
        const double r = rng.range(1.2, 2.4) * (1 - u * 0.5);
        softGlow(cr, x, y, r * 3, palette::fire2, 0.6 * (1 - u));
        ellipsePath(cr, x, y, r, r);
        setColor(cr, palette::fire1.lighter(0.3), 1 - u);
        cairo_fill(cr);
    }
}

// The ground flames of fireSwirl dying down: fireLeft drops from 1 to 0 by t = 0.55 and drives
// their height, width and opacity as well as the glow. Smoke and embers have their own start times
// and go on after the flames.
void fireOff(cairo_t* cr, int frame) {
    const double t = frame / 26.0;
    const double fireLeft = 1 - ramp(t, 0, 0.55);
    ellipseGlow(cr, kMidX, kFeetY, 52, 13, palette::fire2, 0.5 * fireLeft);
    for (int i = 0; i < 7; ++i) {
        const double x = kMidX - 45 + i * 15;
        const double h = (16 + 6 * std::sin(frame * 1.4 + i * 2.3)) * fireLeft;
        // The square root lets the width shrink more slowly than the height: at fireLeft = 0.25
        // the flame has a quarter of its height but half its width. The 0.1 keeps the width above
        // zero at the end, and the opacity stays full until fireLeft falls below two thirds.
        flame(cr, x, kFeetY + 5 - std::abs(i - 3) * 1.5, 11 * std::sqrt(fireLeft) + 0.1, h,
              std::sin(frame * 0.7 + i) * 3, std::min(1.0, fireLeft * 1.5));
    }
    // Smoke rises from each dying flame and spreads out.
    Rng rng(17);
    for (int i = 0; i < 14; ++i) {
        const double x0 = kMidX - 34 + rng.range(0, 68);
        const double start = rng.range(0.05, 0.45), life = rng.range(0.45, 0.6);
        const double u = (t - start) / life;
        if (u <= 0 || u >= 1) continue;
        // Puffs drift away from the middle by up to 15% of their starting distance, so the outer
        // ones spread most, with a small sideways sway on top.
        const double x = x0 + (x0 - kMidX) * u * 0.15 + std::sin(u * 4 + i) * 3;
        const double y = kFeetY - 4 - easeOut(u) * rng.range(45, 80);
        const double r = mix(5, rng.range(12, 17), easeOut(u));
        const Rgb c = Rgb::hex(0xA89F96).lighter(0.3 * u);
        // Each puff is three circles sized from r, so it keeps its shape while it grows. It fades
        // in over the first 15% of its life and out after 55%.
        cloud(
            cr,
            {{x, y, r}, {x - r * 0.7, y + r * 0.35, r * 0.65}, {x + r * 0.7, y + r * 0.3, r * 0.7}},
            c, 0.8 * ramp(u, 0, 0.15) * (1 - ramp(u, 0.55, 1)), 1.2);
    }
    // A last few embers.
    for (int i = 0; i < 8; ++i) {
        // Starting by 0.3 and living for 0.4, the embers are gone by t = 0.7.
        const double u = (t - rng.range(0, 0.3)) / 0.4;
        if (u <= 0 || u >= 1) continue;
        const double x = kMidX + rng.range(-45, 45), y = kFeetY - u * rng.range(30, 60);
        softGlow(cr, x, y, 4, palette::fire2, 0.7 * (1 - u));
        ellipsePath(cr, x, y, 1.3, 1.3);
        setColor(cr, palette::fire1, 1 - u);
        cairo_fill(cr);
    }
}

// k joins the fade-in and fade-out and dims the body glow and the magic circle together. The wisps
// and sparks follow their own lives, and the cloud above shares only the fade-out.
void curseSwirl(cairo_t* cr, int frame) {
    const double t = frame / 26.0;
    const double in = ramp(t, 0, 0.15), out = 1 - ramp(t, 0.72, 1);
    const double k = in * out;
    softGlow(cr, kMidX, 76, 58, palette::curse1, 0.4 * k);
    // A purple flash as the curse strikes.
    if (frame < 6)
        glow(cr, kMidX, 70, 26 + frame * 7, palette::curseSpark, palette::curse2, 1 - frame / 6.0);
    // A magic circle under his feet.
    ellipseGlow(cr, kMidX, kFeetY, 56, 15, palette::curse2, 0.55 * k);
    // The circle opens to its full radius of 44 in the first quarter of the run; the twinkles
    // below ride on it at 0.88 of that radius.
    const double ringR = 44 * easeOut(ramp(t, 0, 0.25));
    cairo_save(cr);
    cairo_translate(cr, kMidX, kFeetY);
    // Flattens the circles so they lie on the ground. The strokes are made under this scale too,
    // so the 3.5 line is that wide at the sides but only about 0.9 at the front and back.
    cairo_scale(cr, 1, 0.27);
    cairo_set_line_width(cr, 3.5);
    setColor(cr, palette::curse1, k);
    cairo_arc(cr, 0, 0, ringR, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, palette::curseSpark, k * 0.9);
    cairo_arc(cr, 0, 0, ringR * 0.75, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4 + t * 2.5;
        // The flattening has been undone by now, so the 0.27 is put into y by hand; the twinkles
        // themselves keep their round shape. It must match the scale above.
        twinkle(cr, kMidX + ringR * 0.88 * std::cos(a), kFeetY + ringR * 0.88 * 0.27 * std::sin(a),
                2.6, palette::curseSpark, k, a);
    }
    // Wisps spiral up round him and close in.
    for (int j = 0; j < 6; ++j) {
        // Wisps set off 0.06 apart and run for 0.7 each, so the last goes from 0.3 to 1 and ends
        // with the animation.
        const double u = ramp(t, j * 0.06, j * 0.06 + 0.7);
        if (u <= 0 || u >= 1) continue;
        const double y = mix(kFeetY - 4, 40, easeInOut(u));
        // The wisp's ellipse shrinks to half its width while it climbs from y = 108 to 40, which
        // draws it in round him.
        const double rx = mix(52, 26, u), ry = rx * 0.35;
        const double a0 = j * kPi / 3 + u * 5;
        const Rgb c = j % 2 == 0 ? palette::curse2.lighter(0.15) : palette::curse1;
        // Each wisp covers 2.2 radians, about a third of a turn. Its opacity is a half sine over
        // its life, so it appears and leaves softly.
        ribbon(cr, kMidX, y, rx, ry, a0, a0 + 2.2, 7, c, std::sin(kPi * u) * 0.9);
    }
    // Sparks twinkle all round, and a sulky purple cloud gathers above.
    Rng rng(66);
    for (int i = 0; i < 18; ++i) {
        const double x = rng.range(12, 128), y0 = rng.range(30, 115);
        const double start = rng.range(0, 0.6);
        // The latest start is 0.6, so with a life of 0.35 the sparks are out by t = 0.95.
        const double u = (t - start) / 0.35;
        if (u <= 0 || u >= 1) continue;
        twinkle(cr, x, y0 - u * 12, rng.range(2.5, 4.5) * std::sin(kPi * u), palette::curseSpark, 1,
                u * 2);
    }
    // The cloud gathers well after the strike, between t = 0.25 and 0.45, and then leaves with the
    // rest through `out`.
    const double gloom = ramp(t, 0.25, 0.45) * out;
    const double cy = 24 - 3 * ramp(t, 0.25, 0.6);
    softGlow(cr, kMidX, cy + 4, 20, palette::curse2, 0.35 * gloom);
    cloud(cr,
          {{kMidX - 14, cy + 4, 7},
           {kMidX - 6, cy - 1, 9},
           {kMidX + 4, cy, 9.5},
           {kMidX + 13, cy + 5, 7},
           {kMidX, cy + 7, 8}},
          Rgb::hex(0x6A3FD8), gloom);
}

// A radial glow squashed to an ellipse, through the given colour stops
// (offset, colour, opacity); the last stop should be fully see-through.
struct GlowStop {
    double at;
    Rgb c;
    double alpha;
};
// The squash is put on the axes, so the gradient and the circle that bounds it are stretched
// alike. `alpha` multiplies the opacity of each stop and fades the glow as a whole.
void radialBurst(cairo_t* cr, double cx, double cy, double r, double sx, double sy,
                 const std::vector<GlowStop>& stops, double alpha) {
    // Bursts that are too small or too faint to see are dropped here, so callers can pass a radius
    // or opacity that has run down to zero.
    if (r <= 0.2 || alpha <= 0.005) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, sx, sy);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    for (const GlowStop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.at, s.c.r, s.c.g, s.c.b, s.alpha * alpha);
    // Cairo ties a pattern to the coordinates in force at this call. It has to come after the
    // translate and scale, or the glow would be centred on the frame's origin and stay round.
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_fill(cr);
    // The context holds its own reference while the pattern is its source, so this one can be let
    // go.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// The colours of one explosion, from its white-hot heart out to its rim.
struct BurstColours {
    // Filled by position in kPop and kFire: four colours from the heart outwards, then the sparks
    // and the haze.
    Rgb core, hot, warm, rim, spark, smoke;
};
constexpr BurstColours kPop{Rgb::hex(0xFFFDF2), Rgb::hex(0xFFE45C), Rgb::hex(0xFFA726),
                            Rgb::hex(0xF4511E), Rgb::hex(0xFFF3C4), Rgb::hex(0xC9BBA8)};
constexpr BurstColours kFire{Rgb::hex(0xFFF3B0), palette::fire1,     palette::fire2,
                             palette::fire3,     Rgb::hex(0xFFD54F), Rgb::hex(0x6D4C41)};

// An explosion as light, not as a cloud: a white-hot flash that swells in three
// frames, cools through orange and burns out from the middle, throwing sparks;
// `fire` gives the fire-blast kind with flame tongues and embers.
void explosion(cairo_t* cr, int frame, bool fire, double w, double h) {
    const BurstColours& k = fire ? kFire : kPop;
    // For the 186 × 137 frame the centre is (93, 70.5), a little below the middle.
    const double cx = w / 2, cy = h / 2 + 2;
    const double t = frame / 10.0;
    // Full size by the fourth frame, then a slow spread while it fades.
    const double swell = 1 - std::pow(1 - ramp(t, 0, 0.3), 2);
    // The radius that the halo, tongues, lobes, ring and rays are scaled from. It starts at about
    // 15.8, reaches 44 at t = 0.3 and creeps on to about 50.2 by the end.
    const double R = 44 * (0.36 + 0.64 * swell + 0.14 * ramp(t, 0.3, 1));
    const double sx = 1.25, sy = 0.9;
    const double fade = std::pow(1 - ramp(t, 0.3, 1), 1.4);
    // Cooling: the white heart shrinks, then the middle thins out to a ring.
    const double heat = 1 - ramp(t, 0.1, 0.6);
    // Rises late and thins the two inner stops of the fireball, the middle one most: from an
    // opacity of 1 down to 0.15, while the outer stops stay as they are.
    const double hollow = ramp(t, 0.45, 0.9);
    const Rgb centre = mixRgb(k.hot, k.core, heat);

    // Seeded afresh for each frame, so the same numbers come in the same order and each lobe and
    // spark keeps its place from frame to frame. A draw made only on some frames would shift all
    // the draws after it and make the burst jitter.
    Rng rng(fire ? 808 : 303);
    // A wide halo first, so the burst lights the sky round it.
    radialBurst(cr, cx, cy, R * 1.55, sx, sy,
                {{0, k.warm, 0.5}, {0.45, k.rim, 0.22}, {1, k.rim, 0}}, fade * (fire ? 0.9 : 0.7));

    if (fire) {
        // Flame tongues lick outwards from under the fireball, then shrink back.
        const double lick = std::sin(kPi * ramp(t, 0.02, 0.85));
        for (int i = 0; i < 10; ++i) {
            // Starts straight up and goes round in tenths of a turn, with a small random offset so
            // the tongues aren't evenly spaced. Every second one is shorter.
            const double a = i * 2 * kPi / 10 - kPi / 2 + rng.range(-0.12, 0.12);
            const double d = R * 0.55;
            const double len = R * (i % 2 ? 0.55 : 0.8) * rng.range(0.9, 1.1) * lick;
            const double x = cx + d * std::cos(a) * sx, y = cy + d * std::sin(a) * sy;
            softGlow(cr, x + len * 0.5 * std::cos(a), y + len * 0.5 * std::sin(a), len * 0.6,
                     palette::fire2, 0.5 * fade);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // The flame is drawn upright and the extra quarter turn points it outwards. The first
            // one, near a = -pi/2, is hardly turned at all.
            cairo_rotate(cr, a + kPi / 2);
            flame(cr, 0, 0, len * 0.5, len, std::sin(i * 1.7 + t * 7) * len * 0.22,
                  std::min(1.0, fade * 1.3), false);
            cairo_restore(cr);
        }
    }

    // The fireball: a core and lumpy lobes round it, all soft-edged.
    const std::vector<GlowStop> body{{0, centre, 1 - 0.85 * hollow},
                                     {0.22 + 0.1 * heat, k.hot, 1 - 0.6 * hollow},
                                     {0.55, k.warm, 0.85},
                                     {0.8, k.rim, 0.4},
                                     {1, k.rim, 0}};
    // Late on the lobes part, shrink and stay bright, so the burst breaks up
    // into dying embers of light instead of greying into the sky.
    const double breakUp = ramp(t, 0.35, 1);
    const Rgb lobeCore = mixRgb(centre, k.warm, breakUp);
    const std::vector<GlowStop> lobe{{0, lobeCore, 1},
                                     {0.3, mixRgb(k.hot, k.warm, breakUp), 0.9},
                                     {0.65, k.warm, 0.6},
                                     {1, k.rim, 0}};
    // Begins to fall at t = 0.5, while the fireball fades from 0.3, so the lobes outlast the body
    // between them.
    const double lobeFade = std::pow(1 - ramp(t, 0.5, 1), 1.2);
    const int lobes = 7;
    for (int i = 0; i < lobes; ++i) {
        const double a = i * 2 * kPi / lobes + rng.range(-0.3, 0.3);
        // As breakUp goes to 1 the lobes move out to 1.5 times their distance while the next line
        // shrinks them to 0.45 of their size; together this opens gaps between them.
        const double d = R * rng.range(0.38, 0.5) * (1 + 0.5 * breakUp);
        const double lr = R * rng.range(0.5, 0.62) * (1 - 0.55 * breakUp);
        radialBurst(cr, cx + d * std::cos(a) * sx, cy + d * std::sin(a) * sy, lr, sx, sy, lobe,
                    0.8 * lobeFade);
    }
    // The body goes over the inner parts of the lobes and binds them into one fireball.
    radialBurst(cr, cx, cy, R * 0.95 * (1 - 0.3 * breakUp), sx, sy, body, fade);
    // The white-hot heart of the first frames.
    radialBurst(cr, cx, cy, R * 0.55, 1.1, 1,
                {{0, palette::white, 1}, {0.4, k.core, 0.8}, {1, k.hot, 0}}, heat * heat);

    // A soft shock ring races out ahead of the fireball.
    const double ring = 1 - ramp(t, 0.05, 0.55);
    const Rgb ringC = mixRgb(k.spark, palette::white, 0.5);
    // The stops are clear up to 0.8 of the radius and peak at 0.9, which leaves just a thin band.
    // It grows from R to 1.6 R, and the second factor keeps it off frame 0, when there is no
    // fireball to race ahead of.
    radialBurst(cr, cx, cy, R * mix(1.0, 1.6, easeOut(ramp(t, 0, 0.5))), sx, sy,
                {{0, ringC, 0}, {0.8, ringC, 0}, {0.9, ringC, 0.85}, {1, ringC, 0}},
                ring * ramp(t, 0, 0.1));

    // The flash of the first frames, before the fireball has grown.
    const double flash = 1 - ramp(t, 0, 0.2);
    // A fixed radius of 30, because R is still only about 16 on the first frame. It is gone by
    // frame 2, when the fireball has taken over.
    radialBurst(cr, cx, cy, 30, 1.15, 1,
                {{0, palette::white, 1}, {0.35, k.core, 0.85}, {0.7, k.warm, 0.3}, {1, k.warm, 0}},
                flash);

    // The pop: rays that shoot out and vanish in the first frames.
    const double rays = 1 - ramp(t, 0, 0.4);
    if (rays > 0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The rays share the fireball's stretch, so they reach further sideways than up and down.
        cairo_scale(cr, sx, sy);
        for (int i = 0; i < 12; ++i) {
            const double a = i * kPi / 6 + 0.13;
            const double len = R * (i % 2 ? 1.2 : 1.55) * (0.8 + 0.2 * swell);
            streak(cr, 0, 0, len * std::cos(a), len * std::sin(a), i % 2 ? 5 : 8, k.spark,
                   rays * 0.85);
        }
        cairo_restore(cr);
    }

    // Sparks fly out fast, slow down and burn out, each at its own pace.
    for (int i = 0; i < 14; ++i) {
        const double a = i * 2 * kPi / 14 + rng.range(-0.2, 0.2);
        const double speed = rng.range(0.75, 1.1), life = rng.range(0.55, 0.85);
        // A spark's own clock. Lives range from 0.55 to 0.85 of the run, so some go out well
        // before others and none is left at the end.
        const double u = ramp(t, 0, life);
        if (u >= 1) continue;
        // Most of the way is covered early: halfway through its life a spark has done about two
        // thirds of its 55 * speed, since 0.713 * 0.925 is 0.66.
        const double d = R * 0.3 + 55 * speed * (1 - std::pow(1 - u, 1.8)) * (0.85 + 0.15 * u);
        const double x = cx + d * std::cos(a) * 1.2, y = cy + d * std::sin(a) * 0.86;
        const double alpha = 1 - ramp(u, 0.5, 1);
        // The tail shortens from 21 to 3 times the speed as the spark slows. It is laid back along
        // the spark's path with the same 1.2 and 0.86 stretch as the position, so it lines up with
        // the flight.
        const double tail = (3 + 18 * (1 - u)) * speed;
        const double size = 1 - 0.5 * u;
        const Rgb c = i % 3 == 0 ? k.spark : k.hot;
        streak(cr, x, y, x - tail * std::cos(a) * 1.2, y - tail * std::sin(a) * 0.86,
               (2.6 + (i % 2)) * size, c, alpha);
        softGlow(cr, x, y, 4.5 * size, k.warm, 0.6 * alpha);
        ellipsePath(cr, x, y, 1.3 * size, 1.3 * size);
        setColor(cr, palette::white, alpha);
        cairo_fill(cr);
    }

    if (fire) {
        // Embers drift out and up after the flash.
        for (int i = 0; i < 10; ++i) {
            const double a = rng.range(0, 2 * kPi), d0 = rng.range(0.3, 0.8) * R;
            const double u = ramp(t, 0.15, 1);
            const double d = d0 + u * rng.range(10, 24);
            // On top of the outward drift each ember rises by up to 14 units, as hot ash would.
            const double x = cx + d * std::cos(a) * sx, y = cy + d * std::sin(a) * sy - u * 14;
            const double alpha = ramp(t, 0.15, 0.3) * (1 - u);
            softGlow(cr, x, y, 4, palette::fire2, 0.7 * alpha);
            ellipsePath(cr, x, y, 1.4, 1.4);
            setColor(cr, k.spark, alpha);
            cairo_fill(cr);
        }
    } else {
        // A few bits of the goblin's kit tumble out of the pop.
        const Rgb bits[3] = {col::leather, Rgb::hex(0x6DBB3C), col::iron};
        // Six bits in three colours, so each colour comes up twice, on opposite sides.
        for (int i = 0; i < 6; ++i) {
            const double a = i * 2 * kPi / 6 + 0.5 + rng.range(-0.3, 0.3);
            const double u = easeOut(ramp(t, 0.05, 0.9));
            const double d = mix(R * 0.2, rng.range(44, 58), u);
            const double x = cx + d * std::cos(a) * 1.2;
            // The squared term is the fall: 2.5 units halfway through and 10 at the end, so the
            // bits fly flat at first and then drop.
            const double y = cy + d * std::sin(a) * 0.8 + 10 * t * t;
            const double alpha = ramp(t, 0, 0.1) * (1 - ramp(t, 0.7, 1));
            if (alpha <= 0.01) continue;
            const double s = rng.range(2.2, 3.2);
            // Fill and outline are put together in a group, so that they fade as one piece.
            cairo_push_group(cr);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a + t * (i % 2 ? 7 : -6));
            polygonPath(
                cr, {{-s, -s * 0.7}, {s * 1.1, -s * 0.3}, {s * 0.4, s * 0.9}, {-s * 0.8, s * 0.5}});
            // The path keeps its place and turn once it is built, so the transform can be undone
            // before filling and the shading and outline are done in frame coordinates.
            cairo_restore(cr);
            flatFill(cr, bits[i % 3], palette::outlineCharacter, 1.0);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
        }
    }

    // What is left drifts up as a thin haze and is gone by the last frame.
    const double haze = ramp(t, 0.35, 0.6) * (1 - ramp(t, 0.6, 1));
    for (int i = 0; i < 4; ++i) {
        // Four puffs spread up to 1.35 radians to either side of straight up, so the haze hangs
        // over the upper half only.
        const double a = -kPi / 2 + (i - 1.5) * 0.9;
        const double d = R * 0.5;
        softGlow(cr, cx + d * std::cos(a) * sx, cy + d * std::sin(a) * sy - t * 10, R * 0.55,
                 k.smoke, (fire ? 0.35 : 0.3) * haze);
    }
}

// A glossy red heart with little white wings: the 1-up.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    // Runs from the lower tip up the left lobe to the notch at cy - 6 * s and down the right as
    // its mirror image. A change to one side needs the same change on the other to keep the heart
    // even.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + 11 * s);
    cairo_curve_to(cr, cx - 6 * s, cy + 6 * s, cx - 13 * s, cy + 1 * s, cx - 13 * s, cy - 5 * s);
    cairo_curve_to(cr, cx - 13 * s, cy - 11 * s, cx - 4 * s, cy - 13 * s, cx, cy - 6 * s);
    cairo_curve_to(cr, cx + 4 * s, cy - 13 * s, cx + 13 * s, cy - 11 * s, cx + 13 * s, cy - 5 * s);
    cairo_curve_to(cr, cx + 13 * s, cy + 1 * s, cx + 6 * s, cy + 6 * s, cx, cy + 11 * s);
    cairo_close_path(cr);
}

// The wings come first and the heart covers their roots. The group is what makes alpha work: faded
// one by one, the wings would show through the heart.
void wingedHeart(cairo_t* cr, double cx, double cy, double s, double flap, double alpha) {
    cairo_push_group(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * 10 * s, cy - 3 * s);
        // For the left side the negative x scale mirrors the one wing shape. The flap's rotation
        // comes inside that mirror, so both wings beat up and down together.
        cairo_scale(cr, side * s, s);
        cairo_rotate(cr, -0.35 * flap);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 5, -9, 12, -10, 16, -8);
        cairo_curve_to(cr, 14, -5, 15, -3, 12, -1);
        cairo_curve_to(cr, 13, 1, 11, 3, 8, 3);
        cairo_curve_to(cr, 8, 5, 4, 6, 0, 4);
        cairo_close_path(cr);
        // Undone before shading, so that the outline width and the light aren't scaled or mirrored
        // along with the wing.
        cairo_restore(cr);
        shade(cr, palette::white, 1.5);
    }
    heartPath(cr, cx, cy, s);
    shade(cr, col::heart);
    highlight(cr, cx - 6 * s, cy - 6 * s, 4 * s, 3 * s, 0.85);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// A cut gem seen turning: `turn` -1..1 squeezes it to show the spin.
void gemShape(cairo_t* cr, double cx, double cy, double s, double turn, double alpha) {
    cairo_push_group(cr);
    // The gem is narrowed by how far it has turned, but never below 0.15 of full width. Seen
    // edge-on at s = 1 it is still a sliver 2.1 units to each side, so it doesn't blink out.
    const double w = 14 * s * std::max(0.15, std::abs(turn));
    polygonPath(cr, {{cx - w, cy - 4 * s},
                     {cx - w * 0.55, cy - 10 * s},
                     {cx + w * 0.55, cy - 10 * s},
                     {cx + w, cy - 4 * s},
                     {cx, cy + 13 * s}});
    shade(cr, col::gem, 1.6);
    // Facets.
    polygonPath(cr, {{cx - w * 0.55, cy - 10 * s},
                     {cx + w * 0.55, cy - 10 * s},
                     {cx + w * 0.35, cy - 4 * s},
                     {cx - w * 0.35, cy - 4 * s}});
    setColor(cr, palette::white, 0.45);
    cairo_fill(cr);
    // The left facet is lightened and the right one below darkened whatever the sign of `turn`:
    // the light stays put while the gem spins.
    polygonPath(cr, {{cx - w, cy - 4 * s}, {cx - w * 0.35, cy - 4 * s}, {cx, cy + 13 * s}});
    setColor(cr, palette::white, 0.25);
    cairo_fill(cr);
    polygonPath(cr, {{cx + w, cy - 4 * s}, {cx + w * 0.35, cy - 4 * s}, {cx, cy + 13 * s}});
    setColor(cr, Rgb::hex(0x01579B), 0.3);
    cairo_fill(cr);
    cairo_move_to(cr, cx - w, cy - 4 * s);
    cairo_line_to(cr, cx + w, cy - 4 * s);
    cairo_set_line_width(cr, 1);
    setColor(cr, palette::outlineCharacter, 0.6);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void lightFlash(cairo_t* cr, int frame, double cx, double cy) {
    const double t = frame / 7.0;
    // Brightness climbs from 0.25 to 1 at t = 0.3 and then falls to about 0.1 on the last frame.
    // The two parts meet at 1, since 0.3 / 0.4 is 0.75, so there is no jump at the peak.
    const double k = t < 0.3 ? 0.25 + t / 0.4 : 1 - (t - 0.3) / 0.78;
    glow(cr, cx, cy, 18 + 28 * easeOut(t), Rgb::hex(0xFFF59D), palette::fire1, k);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, t * 0.6);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        // Long and short rays take turns, and both start at half their length and shoot out to
        // full. They begin 6 units from the centre, where the white spot covers their ends.
        const double len = (i % 2 ? 26 : 40) * (0.5 + 0.5 * easeOut(t));
        streak(cr, 6 * std::cos(a), 6 * std::sin(a), len * std::cos(a), len * std::sin(a),
               i % 2 ? 3 : 5, Rgb::hex(0xFFF176), k * 0.9);
    }
    cairo_restore(cr);
    ellipsePath(cr, cx, cy, 8 * k + 1, 8 * k + 1);
    setColor(cr, palette::white, k);
    cairo_fill(cr);
    twinkle(cr, cx, cy, 16 * k, palette::white, k);
}

}  // namespace

// The frame counts given here are tied to the drawing code, which divides by one less so that the
// last frame lands on t = 1: 27 goes with 26 for the swirls, 11 with 10 for the explosions and 8
// with 7 for the flash. Changing a count means changing its divisor.
void registerBursts(Registry& r) {
    r.add(SheetEntry{"assets/effects/fireBlastActivated",
                     {SetEntry{"fireBlastActivated", 27, 1, kSwirlW, kSwirlH, -1, -1,
                               [](cairo_t* cr, int f, double) { fireSwirl(cr, f); }}}});
    r.add(SheetEntry{"assets/effects/fireBlastOff",
                     {SetEntry{"fireBlastOff", 27, 1, kSwirlW, kSwirlH, -1, -1,
                               [](cairo_t* cr, int f, double) { fireOff(cr, f); }}}});
    r.add(SheetEntry{"assets/punishment/punishmentActivated",
                     {SetEntry{"punishmentActivated", 27, 1, kSwirlW, kSwirlH, -1, -1,
                               [](cairo_t* cr, int f, double) { curseSwirl(cr, f); }}}});

    // The frame size is passed again to explosion(), which centres the burst from it, so both
    // pairs of numbers must agree.
    r.add(SheetEntry{"assets/effects/blast",
                     {SetEntry{"blast", 11, 1, 186, 137, -1, -1, [](cairo_t* cr, int f, double) {
                                   explosion(cr, f, false, 186, 137);
                               }}}});
    r.add(SheetEntry{
        "assets/effects/fireBlast",
        {SetEntry{"fireBlast", 11, 1, 186, 137, -1, -1,
                  [](cairo_t* cr, int f, double) { explosion(cr, f, true, 186, 137); }}}});

    r.add(SheetEntry{"assets/effects/oneUP",
                     {SetEntry{"idle", 11, 0, 64, 56, -1, -1,
                               [](cairo_t* cr, int f, double) {
                                   // Divided by the full 11 frames because this one loops; frame
                                   // 11 would be frame 0 again. The wings beat twice for each bob
                                   // of the heart.
                                   const double ph = 2 * kPi * f / 11.0;
                                   wingedHeart(cr, 32, 29 + 2 * std::sin(ph), 1.0, std::sin(ph * 2),
                                               1);
                               }},
                      SetEntry{"pick", 14, 1, 96, 96, -1, -1, [](cairo_t* cr, int f, double) {
                                   const double t = f / 13.0;
                                   // The heart swells to 1.5 times its size in the first half and
                                   // only then fades, gone by t = 0.85.
                                   const double s = 1 + 0.5 * easeOut(ramp(t, 0, 0.5));
                                   const double a = 1 - ramp(t, 0.5, 0.85);
                                   glow(cr, 48, 48 - t * 8, 20 + 16 * t, Rgb::hex(0xFFCDD2),
                                        col::heart, 0.8 * (1 - t));
                                   wingedHeart(cr, 48, 50 - t * 10, s, std::sin(f * 1.6), a);
                                   for (int i = 0; i < 10; ++i) {
                                       const double ang = i * kPi / 5 + 0.3;
                                       // The ring of twinkles opens from 14 to 38 units. They have
                                       // no size until t = 0.3, so they seem to spring from the
                                       // growing heart.
                                       const double d = 14 + 24 * easeOut(ramp(t, 0.3, 1));
                                       twinkle(cr, 48 + d * std::cos(ang), 46 + d * std::sin(ang),
                                               4 * ramp(t, 0.3, 0.45) * (1 - ramp(t, 0.75, 1)),
                                               i % 2 ? col::heart.lighter(0.4) : col::gold, 1, ang);
                                   }
                               }}}});

    r.add(SheetEntry{
        "assets/effects/diamond",
        {SetEntry{"pick", 25, 1, 80, 80, -1, -1, [](cairo_t* cr, int f, double) {
                      const double t = f / 24.0;
                      // The gem spins in place first and lifts by 8 units from t = 0.45. The glow,
                      // gem and twinkles all subtract the same rise to stay together.
                      const double rise = easeInOut(ramp(t, 0.45, 1)) * 8;
                      const double a = 1 - ramp(t, 0.8, 1);
                      const double s = 1 + 0.3 * ramp(t, 0.45, 0.8);
                      softGlow(cr, 40, 42 - rise, 22 * s, col::gem, 0.5 * a);
                      // Two full turns over the run, starting and ending face-on, with the gem at
                      // its narrowest four times.
                      gemShape(cr, 40, 42 - rise, s, std::cos(t * 4 * kPi), a);
                      twinkle(cr, 31, 30 - rise, 5 * std::abs(std::sin(t * 9)), palette::white, a);
                      for (int i = 0; i < 8; ++i) {
                          const double ang = i * kPi / 4;
                          // The twinkles move out from 12 to 30 units from t = 0.6, which is also
                          // when they first get any size, and are gone by the last frame.
                          const double d = 12 + 18 * ramp(t, 0.6, 1);
                          twinkle(cr, 40 + d * std::cos(ang), 40 - rise + d * std::sin(ang),
                                  3.5 * ramp(t, 0.6, 0.7) * (1 - ramp(t, 0.85, 1)),
                                  Rgb::hex(0xB3E5FC), 1, ang);
                      }
                  }}}});

    r.add(SheetEntry{"assets/effects/lightPowerUpRecovered",
                     {SetEntry{"lightPowerUpRecovered", 8, 1, 96, 96, -1, -1,
                               [](cairo_t* cr, int f, double) { lightFlash(cr, f, 48, 48); }}}});
}

}  // namespace artgen::kn
