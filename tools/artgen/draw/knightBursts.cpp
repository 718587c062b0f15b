// Animated effects around the knight: the power-up swirls, the two explosions,
// the 1-up heart, the diamond and the light flash.
#include <cmath>
#include <vector>

#include "draw/knight_parts.h"

namespace artgen::kn {
namespace {

// Where the knight stands inside the 140 × 140 activation frames.
constexpr double kSwirlW = 140, kSwirlH = 140;
constexpr double kFeetY = 112, kMidX = 70;

// A soft tapering ribbon along a part of an ellipse, for wisps and swirls.
void ribbon(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1, double w,
            Rgb c, double alpha) {
    if (alpha <= 0.01) return;
    cairo_push_group(cr);
    const int n = 28;
    for (int i = 0; i <= n; ++i) {
        const double u = static_cast<double>(i) / n;
        const double a = mix(a0, a1, u);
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
    if (head <= tail || fade <= 0.01) return;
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
    for (int layer = 0; layer < 3; ++layer) {
        cairo_push_group(cr);
        for (int i = 0; i <= n; ++i) {
            const double u = static_cast<double>(i) / n;
            const double v = mix(tail, head, u);
            double x, y, depth;
            at(v, x, y, depth);
            const double env = std::sin(kPi * std::min(1.0, u * 1.1 + 0.05));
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
        const double v = mix(tail, head, i / 6.0);
        double x, y, depth;
        at(v, x, y, depth);
        if (depth < -0.2) continue;
        const double sz = (1 - 0.5 * v) * (0.6 + 0.4 * depth);
        flame(cr, x, y - 3, 11 * sz, 21 * sz, -2, fade);
    }
}

void fireSwirl(cairo_t* cr, int frame) {
    const double t = frame / 26.0;
    const double out = 1 - ramp(t, 0.72, 1);
    softGlow(cr, kMidX, 78, 60, palette::fire1, 0.45 * ramp(t, 0, 0.15) * out);
    ellipseGlow(cr, kMidX, kFeetY, 58, 15, palette::fire2, 0.6 * ramp(t, 0, 0.1) * out);
    // A flash at ignition.
    if (frame < 5)
        glow(cr, kMidX, 80, 26 + frame * 7, palette::fire1, palette::fire2, 1 - frame / 5.0);
    const double head = easeOut(ramp(t, 0.02, 0.5));
    const double tail = easeInOut(ramp(t, 0.4, 0.98));
    for (int j = 0; j < 3; ++j) {
        fireHelix(cr, j * 2 * kPi / 3 + t * 5, tail * 0.9, head * (1 - j * 0.08), out);
    }
    // Ground flames at the feet.
    for (int i = 0; i < 7; ++i) {
        const double x = kMidX - 45 + i * 15;
        const double h = (12 + 6 * std::sin(frame * 1.3 + i * 1.9)) * ramp(t, 0, 0.12) * out;
        flame(cr, x, kFeetY + 5 - std::abs(i - 3) * 1.5, 10, h, std::sin(frame * 0.8 + i) * 3);
    }
    Rng rng(91);
    for (int i = 0; i < 16; ++i) {
        const double x0 = rng.range(25, 115), speed = rng.range(50, 95), start = rng.range(0, 0.5);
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

void fireOff(cairo_t* cr, int frame) {
    const double t = frame / 26.0;
    const double fireLeft = 1 - ramp(t, 0, 0.55);
    ellipseGlow(cr, kMidX, kFeetY, 52, 13, palette::fire2, 0.5 * fireLeft);
    for (int i = 0; i < 7; ++i) {
        const double x = kMidX - 45 + i * 15;
        const double h = (16 + 6 * std::sin(frame * 1.4 + i * 2.3)) * fireLeft;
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
        const double x = x0 + (x0 - kMidX) * u * 0.15 + std::sin(u * 4 + i) * 3;
        const double y = kFeetY - 4 - easeOut(u) * rng.range(45, 80);
        const double r = mix(5, rng.range(12, 17), easeOut(u));
        const Rgb c = Rgb::hex(0xA89F96).lighter(0.3 * u);
        cloud(
            cr,
            {{x, y, r}, {x - r * 0.7, y + r * 0.35, r * 0.65}, {x + r * 0.7, y + r * 0.3, r * 0.7}},
            c, 0.8 * ramp(u, 0, 0.15) * (1 - ramp(u, 0.55, 1)), 1.2);
    }
    // A last few embers.
    for (int i = 0; i < 8; ++i) {
        const double u = (t - rng.range(0, 0.3)) / 0.4;
        if (u <= 0 || u >= 1) continue;
        const double x = kMidX + rng.range(-45, 45), y = kFeetY - u * rng.range(30, 60);
        softGlow(cr, x, y, 4, palette::fire2, 0.7 * (1 - u));
        ellipsePath(cr, x, y, 1.3, 1.3);
        setColor(cr, palette::fire1, 1 - u);
        cairo_fill(cr);
    }
}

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
    const double ringR = 44 * easeOut(ramp(t, 0, 0.25));
    cairo_save(cr);
    cairo_translate(cr, kMidX, kFeetY);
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
        twinkle(cr, kMidX + ringR * 0.88 * std::cos(a), kFeetY + ringR * 0.88 * 0.27 * std::sin(a),
                2.6, palette::curseSpark, k, a);
    }
    // Wisps spiral up round him and close in.
    for (int j = 0; j < 6; ++j) {
        const double u = ramp(t, j * 0.06, j * 0.06 + 0.7);
        if (u <= 0 || u >= 1) continue;
        const double y = mix(kFeetY - 4, 40, easeInOut(u));
        const double rx = mix(52, 26, u), ry = rx * 0.35;
        const double a0 = j * kPi / 3 + u * 5;
        const Rgb c = j % 2 == 0 ? palette::curse2.lighter(0.15) : palette::curse1;
        ribbon(cr, kMidX, y, rx, ry, a0, a0 + 2.2, 7, c, std::sin(kPi * u) * 0.9);
    }
    // Sparks twinkle all round, and a sulky purple cloud gathers above.
    Rng rng(66);
    for (int i = 0; i < 18; ++i) {
        const double x = rng.range(12, 128), y0 = rng.range(30, 115);
        const double start = rng.range(0, 0.6);
        const double u = (t - start) / 0.35;
        if (u <= 0 || u >= 1) continue;
        twinkle(cr, x, y0 - u * 12, rng.range(2.5, 4.5) * std::sin(kPi * u), palette::curseSpark, 1,
                u * 2);
    }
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

// A cartoon explosion; `fire` gives the fire-blast kind.
void explosion(cairo_t* cr, int frame, bool fire, double w, double h) {
    const double cx = w / 2, cy = h / 2 + 4;
    const double t = frame / 10.0;
    const double grow = easeOut(ramp(t, 0, 0.5));
    const double fade = 1 - ramp(t, 0.45, 1);
    const Rgb core = fire ? palette::fire1 : col::flashYellow;
    const Rgb edge = fire ? palette::fire3 : palette::fire2;
    // Bright centre with soft falloff.
    glow(cr, cx, cy, 28 + 34 * grow, core, edge, fade * (fire ? 0.9 : 0.8));
    // Shock ring.
    if (t < 0.75) {
        const double rr = 18 + 58 * easeOut(ramp(t, 0, 0.7));
        ellipsePath(cr, cx, cy, rr * 1.12, rr * 0.76);
        cairo_set_line_width(cr, 6 * (1 - t));
        setColor(cr, fire ? palette::fire1 : Rgb::hex(0xFFF3C4), 0.8 * (1 - t / 0.75));
        cairo_stroke(cr);
    }
    Rng rng(fire ? 808 : 303);
    // Puffs merge into one billowing cloud: hot and light at first, cooling to smoke.
    std::vector<Blob> blobs;
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * kPi / 10 + rng.range(-0.3, 0.3);
        const double d = mix(4, rng.range(26, 38), grow);
        const double r = rng.range(12, 17) * (0.5 + 0.65 * grow) * (1 - 0.45 * ramp(t, 0.6, 1));
        blobs.push_back({cx + d * std::cos(a) * 1.2, cy + d * std::sin(a) * 0.8 - t * 8, r});
    }
    blobs.push_back({cx, cy - t * 8, 18 * (0.5 + 0.6 * grow)});
    Rgb c;
    if (fire) {
        c = t < 0.25 ? palette::fire1 : t < 0.55 ? palette::fire2 : Rgb::hex(0x6D4C41);
    } else {
        c = t < 0.25 ? Rgb::hex(0xFFE9A0) : t < 0.55 ? Rgb::hex(0xFFB74D) : col::smoke;
    }
    // The hollow middle opens as the cloud spreads.
    const double cloudAlpha = 0.95 * (1 - ramp(t, 0.55, 1));
    cloud(cr, blobs, c, cloudAlpha);
    if (t > 0.2) {
        softGlow(cr, cx, cy - t * 8, 30 * grow, fire ? palette::fire1 : Rgb::hex(0xFFF3C4),
                 0.8 * (1 - ramp(t, 0.4, 0.9)));
    }
    if (frame < 3) {
        starPath(cr, cx, cy, 10, 26 + frame * 14, 12 + frame * 6, frame * 0.2);
        setColor(cr, palette::white, 1 - frame / 3.0);
        cairo_fill(cr);
    }
    if (fire) {
        // Tongues of flame leap out of the burst.
        for (int i = 0; i < 8; ++i) {
            const double a = i * 2 * kPi / 8 + 0.3;
            const double d = 14 + 26 * grow;
            const double s = (1 - ramp(t, 0.5, 0.95)) * (0.7 + 0.3 * std::sin(i * 2.3));
            flame(cr, cx + d * std::cos(a) * 1.2, cy + d * std::sin(a) * 0.8, 12 * s, 26 * s,
                  std::cos(a) * 6, 1);
        }
    }
    // Shards and sparks fly far out.
    for (int i = 0; i < 12; ++i) {
        const double a = i * 2 * kPi / 12 + rng.range(-0.25, 0.25);
        const double d0 = 10, d1 = rng.range(60, 82);
        const double d = mix(d0, d1, easeOut(ramp(t, 0, 0.8)));
        const double x = cx + d * std::cos(a) * 1.1, y = cy + d * std::sin(a) * 0.75;
        const double tail = 10 * (1 - t) + 2;
        const double alpha = 1 - ramp(t, 0.55, 1);
        const Rgb c = fire ? (i % 2 ? palette::fire1 : palette::fire2)
                           : (i % 3 == 0 ? Rgb::hex(0xFFF3C4) : palette::fire1);
        streak(cr, x, y, x - tail * std::cos(a), y - tail * std::sin(a) * 0.75, 4, c, alpha);
        if (i % 2 == 0 && alpha > 0.01) {
            cairo_push_group(cr);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a + t * 6);
            polygonPath(cr, {{-4.5, -3.5}, {5, -0.8}, {-2, 4.5}});
            cairo_restore(cr);
            flatFill(cr, fire ? palette::fire3 : col::bronze, palette::outlineCharacter, 1.1);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
        }
    }
    if (fire) {
        for (int i = 0; i < 10; ++i) {
            const double x = cx + rng.range(-60, 60), y0 = cy + rng.range(-10, 30);
            const double u = ramp(t, 0.2, 1);
            const double y = y0 - u * rng.range(20, 45);
            softGlow(cr, x, y, 5, palette::fire2, 0.7 * (1 - u) * ramp(t, 0.15, 0.3));
            ellipsePath(cr, x, y, 1.6, 1.6);
            setColor(cr, palette::fire1.lighter(0.3), (1 - u) * ramp(t, 0.15, 0.3));
            cairo_fill(cr);
        }
    }
}

// A glossy red heart with little white wings: the 1-up.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + 11 * s);
    cairo_curve_to(cr, cx - 6 * s, cy + 6 * s, cx - 13 * s, cy + 1 * s, cx - 13 * s, cy - 5 * s);
    cairo_curve_to(cr, cx - 13 * s, cy - 11 * s, cx - 4 * s, cy - 13 * s, cx, cy - 6 * s);
    cairo_curve_to(cr, cx + 4 * s, cy - 13 * s, cx + 13 * s, cy - 11 * s, cx + 13 * s, cy - 5 * s);
    cairo_curve_to(cr, cx + 13 * s, cy + 1 * s, cx + 6 * s, cy + 6 * s, cx, cy + 11 * s);
    cairo_close_path(cr);
}

void wingedHeart(cairo_t* cr, double cx, double cy, double s, double flap, double alpha) {
    cairo_push_group(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * 10 * s, cy - 3 * s);
        cairo_scale(cr, side * s, s);
        cairo_rotate(cr, -0.35 * flap);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 5, -9, 12, -10, 16, -8);
        cairo_curve_to(cr, 14, -5, 15, -3, 12, -1);
        cairo_curve_to(cr, 13, 1, 11, 3, 8, 3);
        cairo_curve_to(cr, 8, 5, 4, 6, 0, 4);
        cairo_close_path(cr);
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
    const double k = t < 0.3 ? 0.25 + t / 0.4 : 1 - (t - 0.3) / 0.78;
    glow(cr, cx, cy, 18 + 28 * easeOut(t), Rgb::hex(0xFFF59D), palette::fire1, k);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, t * 0.6);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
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
                                   const double ph = 2 * kPi * f / 11.0;
                                   wingedHeart(cr, 32, 29 + 2 * std::sin(ph), 1.0, std::sin(ph * 2),
                                               1);
                               }},
                      SetEntry{"pick", 14, 1, 96, 96, -1, -1, [](cairo_t* cr, int f, double) {
                                   const double t = f / 13.0;
                                   const double s = 1 + 0.5 * easeOut(ramp(t, 0, 0.5));
                                   const double a = 1 - ramp(t, 0.5, 0.85);
                                   glow(cr, 48, 48 - t * 8, 20 + 16 * t, Rgb::hex(0xFFCDD2),
                                        col::heart, 0.8 * (1 - t));
                                   wingedHeart(cr, 48, 50 - t * 10, s, std::sin(f * 1.6), a);
                                   for (int i = 0; i < 10; ++i) {
                                       const double ang = i * kPi / 5 + 0.3;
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
                      const double rise = easeInOut(ramp(t, 0.45, 1)) * 8;
                      const double a = 1 - ramp(t, 0.8, 1);
                      const double s = 1 + 0.3 * ramp(t, 0.45, 0.8);
                      softGlow(cr, 40, 42 - rise, 22 * s, col::gem, 0.5 * a);
                      gemShape(cr, 40, 42 - rise, s, std::cos(t * 4 * kPi), a);
                      twinkle(cr, 31, 30 - rise, 5 * std::abs(std::sin(t * 9)), palette::white, a);
                      for (int i = 0; i < 8; ++i) {
                          const double ang = i * kPi / 4;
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
