// The home: the low castle wall along the bottom of the play screen, with
// three round sockets on the left for the power-up buttons, and the hearts
// that count the player's lives.
#include <array>
#include <cmath>
#include <numbers>

#include "scenery_parts.h"

namespace artgen::scenery {

namespace {

constexpr double kPi = std::numbers::pi;
const Rgb kLine = palette::outlineCharacter;

// Strip geometry, in the strip's own units (570 × 92, placed with its top at
// screen y 250.3, x 0 at screen x -45): the buttons are centred on y 35.4, the
// knight's feet rest on the walkway at y 46. He stands at strip x 285, and his
// cannon, swung to the left, reaches x 252: the block with the sockets and its
// end pillar stay left of that, so the foreground never covers him.
constexpr double kStripW = 570, kStripH = 92;
constexpr double kWalk = 46, kBlockTop = 9, kBlockRight = 248;
constexpr std::array<double, 3> kSockets = {75, 147.6, 220.2};
constexpr double kSocketY = 35.4, kRing = 34.5, kHole = 27.5;
constexpr std::array<double, 4> kMerlons = {338, 402, 466, 530};
constexpr double kMerlonH = 19;

void blockPath(cairo_t* cr) {
    cairo_rectangle(cr, -4, kBlockTop, kBlockRight + 4, kStripH + 4 - kBlockTop);
    for (double x : kSockets) ellipsePath(cr, x, kSocketY, kRing, kRing);
}

void wallPath(cairo_t* cr) {
    cairo_move_to(cr, kBlockRight - 10, kStripH + 4);
    cairo_line_to(cr, kBlockRight - 10, kWalk);
    for (double m : kMerlons) {
        cairo_line_to(cr, m, kWalk);
        cairo_line_to(cr, m, kWalk - kMerlonH);
        cairo_line_to(cr, m + 26, kWalk - kMerlonH);
        cairo_line_to(cr, m + 26, kWalk);
    }
    cairo_line_to(cr, kStripW + 4, kWalk);
    cairo_line_to(cr, kStripW + 4, kStripH + 4);
    cairo_close_path(cr);
}

// A cap stone: a rounded slab a little lighter than the wall.
void capStone(cairo_t* cr, double x, double y, double w, double h) {
    roundedRectPath(cr, x, y, w, h, h * 0.4);
    setLinearGradient(cr, x, y, x + w * 0.3, y + h,
                      {{0, palette::stone.lighter(0.3)},
                       {0.5, palette::stone.lighter(0.08)},
                       {1, palette::stone.lighter(-0.12)}});
    cairo_fill_preserve(cr);
    outline(cr, kLine, 1.4);
}

void socket(cairo_t* cr, double cx, double cy) {
    // The stone ring: wedge-shaped voussoirs around the hole, set in mortar.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, kRing - 0.5, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, kHole, 2 * kPi, 0);
    setColor(cr, palette::mortar);
    cairo_fill(cr);
    const int n = 12;
    for (int i = 0; i < n; ++i) {
        const double a0 = i * 2 * kPi / n + 0.03, a1 = (i + 1) * 2 * kPi / n - 0.03;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, kRing - 0.5, a0, a1);
        cairo_arc_negative(cr, cx, cy, kHole, a1, a0);
        cairo_close_path(cr);
        const double mid = (a0 + a1) / 2;
        // Lit where the stone faces the top left.
        const double lit = -(std::cos(mid) + std::sin(mid)) * 0.5;
        const Rgb c = palette::stone.lighter(0.08 + lit * 0.14 + (i % 3) * 0.02);
        setColor(cr, c);
        cairo_fill(cr);
    }
    ellipsePath(cr, cx, cy, kRing - 0.5, kRing - 0.5);
    strokeOnly(cr, kLine, 1.6);
    // The hole: deep in shadow on its upper left, a glint of light lower right.
    ellipsePath(cr, cx, cy, kHole, kHole);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx + 6, cy + 8, 2, cx, cy, kHole);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.47, 0.37);
    cairo_pattern_add_color_stop_rgb(p, 0.75, 0.38, 0.32, 0.25);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.27, 0.22, 0.17);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, kLine, 1.8);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, kHole - 2.5, 0.15, kPi / 2 - 0.15);
    strokeOnly(cr, palette::stone, 1.6, 0.55);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, kHole - 2.5, kPi + 0.2, 1.5 * kPi - 0.2);
    strokeOnly(cr, Rgb::hex(0x1F160C), 2.4, 0.35);
    // The keystone on top.
    polygonPath(cr, {{cx - 5, cy - kRing - 2},
                     {cx + 5, cy - kRing - 2},
                     {cx + 3.5, cy - kHole + 1},
                     {cx - 3.5, cy - kHole + 1}});
    shadedFill(cr, palette::stone.lighter(0.15), kLine, 1.4);
}

void moss(cairo_t* cr, double x, double y, double w, unsigned seed) {
    Rng rng(seed);
    for (double dx = 0; dx < w; dx += 3.5) {
        const double r = rng.range(1.8, 3.2);
        ellipsePath(cr, x + dx, y + rng.range(-0.5, 0.8), r, r * 0.8);
    }
    setVerticalGradient(cr, y - 3, y + 3, palette::grassLight, palette::grass);
    cairo_fill(cr);
    // A few drips hanging over the edge.
    for (int i = 0; i < 3; ++i) {
        const double px = x + rng.range(2, std::max(3.0, w - 2));
        const double len = rng.range(3, 7);
        cairo_move_to(cr, px - 1.6, y);
        cairo_curve_to(cr, px - 1.6, y + len, px + 1.6, y + len, px + 1.6, y);
        setColor(cr, palette::grass);
        cairo_fill(cr);
    }
}

void ivy(cairo_t* cr, double x, double y, double len, unsigned seed) {
    Rng rng(seed);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - 4, y + len * 0.3, x + 4, y + len * 0.6, x - 1, y + len);
    strokeOnly(cr, palette::grassShadow, 1.3);
    for (double t = 0.1; t < 1; t += 0.16) {
        const double ly = y + len * t, lx = x + std::sin(t * 7) * 3;
        const double side = rng.next() < 0.5 ? -1 : 1;
        ellipsePath(cr, lx + side * 2.5, ly, 3, 2.2);
        shadedFill(cr, palette::grass, palette::grassShadow, 0.8);
    }
}

void homeStrip(cairo_t* cr) {
    // The main wall, behind the left block.
    cairo_save(cr);
    wallPath(cr);
    cairo_clip(cr);
    stoneCourses(cr, kBlockRight - 12, kStripW + 4, kWalk - kMerlonH, kStripH + 4, 11, 7);
    // The left block casts a soft shadow on it, the light coming from the top left.
    cairo_pattern_t* sh = cairo_pattern_create_linear(kBlockRight, 0, kBlockRight + 30, 0);
    cairo_pattern_add_color_stop_rgba(sh, 0, 0.27, 0.2, 0.12, 0.45);
    cairo_pattern_add_color_stop_rgba(sh, 1, 0.27, 0.2, 0.12, 0);
    cairo_set_source(cr, sh);
    cairo_paint(cr);
    cairo_pattern_destroy(sh);
    // Deeper at the foot of the wall.
    cairo_pattern_t* foot = cairo_pattern_create_linear(0, 58, 0, kStripH);
    cairo_pattern_add_color_stop_rgba(foot, 0, 0.43, 0.37, 0.29, 0);
    cairo_pattern_add_color_stop_rgba(foot, 1, 0.43, 0.37, 0.29, 0.6);
    cairo_set_source(cr, foot);
    cairo_paint(cr);
    cairo_pattern_destroy(foot);
    cairo_restore(cr);
    wallPath(cr);
    outline(cr, kLine, 2);
    // Coping: one long course along the walkway the knight stands on, with joints.
    capStone(cr, kBlockRight - 6, kWalk - 2, kStripW + 12 - kBlockRight, 7.5);
    for (double x = kBlockRight + 22; x < kStripW; x += 27) {
        cairo_move_to(cr, x, kWalk - 1);
        cairo_line_to(cr, x, kWalk + 4.5);
        strokeOnly(cr, palette::stoneShadow, 1.1, 0.8);
    }
    for (double m : kMerlons) capStone(cr, m - 2, kWalk - kMerlonH - 2, 30, 7);
    for (double m : {kMerlons[0], kMerlons[2]})
        moss(cr, m + 2, kWalk - kMerlonH - 2, 12, 61 + static_cast<unsigned>(m));
    moss(cr, 300, kWalk - 2, 22, 64);
    moss(cr, 434, kWalk - 2, 16, 65);

    // The left block with the three sockets.
    cairo_save(cr);
    blockPath(cr);
    cairo_clip(cr);
    stoneCourses(cr, -4, kBlockRight, 0, kStripH + 4, 12, 9);
    cairo_pattern_t* foot2 = cairo_pattern_create_linear(0, 58, 0, kStripH);
    cairo_pattern_add_color_stop_rgba(foot2, 0, 0.43, 0.37, 0.29, 0);
    cairo_pattern_add_color_stop_rgba(foot2, 1, 0.43, 0.37, 0.29, 0.55);
    cairo_set_source(cr, foot2);
    cairo_paint(cr);
    cairo_pattern_destroy(foot2);
    cairo_restore(cr);
    // One outline around the block and its sockets together.
    cairo_push_group(cr);
    blockPath(cr);
    strokeOnly(cr, kLine, 4);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    blockPath(cr);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // Cap stones along the block's top between the sockets.
    capStone(cr, -6, kBlockTop - 1, 50, 8);
    for (int i = 0; i < 2; ++i) {
        const double x = (kSockets[i] + kSockets[i + 1]) / 2;
        capStone(cr, x - 9, kBlockTop - 1, 18, 8);
    }
    // A slim trim pillar where the block steps down to the walkway, behind the
    // last socket's ring, which overlaps it.
    roundedRectPath(cr, kBlockRight - 6, kBlockTop - 3, 8, kStripH, 3);
    shadedFill(cr, palette::stone.lighter(0.05), kLine, 2);
    capStone(cr, kBlockRight - 8, kBlockTop - 6, 12, 8);
    for (double x : kSockets) socket(cr, x, kSocketY);
    ivy(cr, kBlockRight - 4, kBlockTop + 40, 30, 71);
    ivy(cr, 8, kBlockTop + 6, 26, 72);
    moss(cr, 4, kBlockTop - 1, 20, 73);

    // Grass along the foot of the wall (seen on tall screens).
    const std::vector<Wave> waves = {{2.5, 90, 0.4}, {1.5, 37, 1.3}};
    hillBand(cr, kStripW, 80, kStripH + 4, waves, palette::grassLight, palette::grass, kLine, 1.8);
    Rng rng(81);
    for (int i = 0; i < 40; ++i) {
        const double x = rng.range(0, kStripW);
        tuft(cr, x, hillTop(x, 80, waves) + rng.range(3, 9), rng.range(0.8, 1.3),
             i % 3 ? palette::grass : palette::grassLight);
    }
    const Rgb petals[] = {Rgb::hex(0xFFFFFF), Rgb::hex(0xFFD54F), Rgb::hex(0xF8A5C2)};
    for (int i = 0; i < 14; ++i) {
        const double x = rng.range(6, kStripW - 6);
        flower(cr, x, hillTop(x, 80, waves) + rng.range(4, 10), rng.range(1.8, 2.5), petals[i % 3]);
    }
    // Tufts sprouting at the wall's foot, over the stones.
    for (int i = 0; i < 24; ++i) {
        const double x = rng.range(0, kStripW);
        tuft(cr, x, hillTop(x, 80, waves) + 1.5, rng.range(0.7, 1.1), palette::grass);
    }
}

// ---- hearts ----

constexpr double kHeartW = 27, kHeartH = 24;

void heart(cairo_t* cr, double cx, double cy, double s, Rgb colour, double alpha = 1) {
    cairo_push_group(cr);
    heartPath(cr, cx, cy, kHeartW * s, kHeartH * s);
    shadedFill(cr, colour, kLine, kIconOutline);
    highlight(cr, cx - 6.5 * s, cy - 5.5 * s, 4.5 * s, 3 * s, 0.8);
    ellipsePath(cr, cx - 7.5 * s, cy - 6 * s, 1.6 * s, 1.2 * s);
    setColor(cr, palette::white, 0.9);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// One half of the heart, split along a zigzag crack; `side` -1 left, +1 right.
void heartHalf(cairo_t* cr, double cx, double cy, int side, double dx, double dy, double turn,
               double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx + dx, cy + dy);
    cairo_rotate(cr, turn);
    const std::vector<Point> crack = {{0, -7}, {-2.5, -2}, {2, 2}, {-1.5, 6}, {1, 9}, {0, 13}};
    std::vector<Point> poly;
    for (const auto& p : crack) poly.push_back(p);
    poly.push_back({side * 20.0, 14});
    poly.push_back({side * 20.0, -16});
    poly.push_back({0, -16});
    cairo_push_group(cr);
    polygonPath(cr, poly);
    cairo_clip(cr);
    heart(cr, 0, 0, 1, kHeart);
    cairo_reset_clip(cr);
    // The broken edge.
    cairo_move_to(cr, crack[0].first, crack[0].second);
    for (const auto& p : crack) cairo_line_to(cr, p.first, p.second);
    strokeOnly(cr, kLine, 1.5);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void heartIdle(cairo_t* cr) {
    heart(cr, 23, 22, 1, kHeart);
}

void heartWarning(cairo_t* cr, int frame) {
    const double pulse = 0.5 - 0.5 * std::cos(2 * kPi * frame / 25.0);
    glow(cr, 23, 22, 16 + 6 * pulse, Rgb::hex(0xFF5252), Rgb::hex(0xFF1744), 0.25 + 0.45 * pulse);
    heart(cr, 23, 22, 1 + 0.16 * pulse, mixRgb(kHeart, Rgb::hex(0xFF1744), pulse));
}

void heartLost(cairo_t* cr, int frame) {
    const double cx = 80, cy = 59;
    if (frame == 0) {
        // A swell and a flash before it breaks.
        glow(cr, cx, cy, 26, palette::white, kHeartLight, 0.7);
        heart(cr, cx, cy, 1.15, kHeartLight);
        return;
    }
    if (frame == 1) {
        heart(cr, cx, cy, 1.1, kHeart);
        cairo_move_to(cr, cx, cy - 7.7);
        for (const Point& p : std::vector<Point>{{-2.7, -2.2}, {2.2, 2.2}, {-1.6, 6.6}, {1.1, 9.9}})
            cairo_line_to(cr, cx + p.first, cy + p.second);
        strokeOnly(cr, kLine, 1.6);
        return;
    }
    const double t = (frame - 2) / 6.0;  // 0..1 over frames 2..8
    const double alpha = frame < 6 ? 1 : 1 - (frame - 5) / 3.6;
    for (int side : {-1, 1}) {
        const double dx = side * (1.5 + 42 * easeOut(t));
        const double dy = -14 * t + 44 * t * t;
        heartHalf(cr, cx, cy, side, dx, dy, side * 0.9 * t, alpha);
    }
    // Shards and sparkles spray out of the break.
    Rng rng(5);
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + (i - 4.5) * 0.55 + rng.range(-0.15, 0.15);
        const double dist = (14 + rng.range(30, 52)) * easeOut(t);
        const double x = cx + std::cos(a) * dist, y = cy - 2 + std::sin(a) * dist + 30 * t * t;
        const double r = rng.range(2, 3.6) * (1 - 0.4 * t);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a + t * 4);
        polygonPath(cr, {{-r, -r * 0.6}, {r, -r * 0.2}, {-r * 0.2, r}});
        flatFill(cr, i % 2 ? kHeartLight : kHeart, kLine, 1, alpha);
        cairo_restore(cr);
    }
    if (frame <= 5) {
        for (int i = 0; i < 4; ++i) {
            const double a = i * kPi / 2 + 0.6;
            sparkle(cr, cx + std::cos(a) * 22 * (0.6 + t), cy + std::sin(a) * 18 * (0.6 + t),
                    5 * (1 - t), palette::white, 0.9);
        }
    }
}

void heartSlot(cairo_t* cr) {
    heartPath(cr, 16, 15.5, kHeartW, kHeartH);
    cairo_pattern_t* p = cairo_pattern_create_linear(4, 3, 26, 28);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.23, 0.14, 0.06, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.43, 0.37, 0.29, 0.55);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, palette::outlineUi, kIconOutline);
    // The slot's lower right rim catches the light.
    cairo_save(cr);
    heartPath(cr, 16, 15.5, kHeartW, kHeartH);
    cairo_clip(cr);
    heartPath(cr, 17.5, 17, kHeartW - 2, kHeartH - 2);
    strokeOnly(cr, palette::white, 1.2, 0.3);
    cairo_restore(cr);
}

}  // namespace

void registerHome(Registry& r) {
    r.add(ImageEntry{"assets/environments/ingame/ingame1erPlan.png", kStripW, kStripH,
                     [](cairo_t* cr, double) { homeStrip(cr); }});
    r.add(ImageEntry{"assets/environments/ingame/life_lost.png", 32, 30,
                     [](cairo_t* cr, double) { heartSlot(cr); }});
    r.add(SheetEntry{
        "assets/environments/ingame/life",
        {SetEntry{"idle", 1, 1, 46, 44, 23, 22, [](cairo_t* cr, int, double) { heartIdle(cr); }},
         SetEntry{"lost", 9, 1, 160, 118, 80, 59,
                  [](cairo_t* cr, int f, double) { heartLost(cr, f); }},
         SetEntry{"warning", 25, 0, 46, 44, 23, 22,
                  [](cairo_t* cr, int f, double) { heartWarning(cr, f); }}}});
}

}  // namespace artgen::scenery
