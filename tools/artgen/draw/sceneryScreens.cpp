// The backdrops of the pause dialog and of the result screen, and the help
// picture. The game draws its own labels, buttons and digits over the first
// two, so those leave calm room where they go.
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "draw/powerGlyphs.h"
#include "scenery_parts.h"

namespace artgen::scenery {

namespace {

// Paints three full pictures with cairo, each in fixed pixel coordinates, and hands them to the
// registry as drawing callbacks. Work runs back to front, so call order decides what covers what.
// The result and help pictures start from the same sky, cloud and far-plane calls as the game
// scenery, so a change there shows here too. Help cards follow a strict sequence: frame, save,
// clip, scene, restore, then border and caption.
constexpr double kPi = std::numbers::pi;
const Rgb kLine = palette::outlineCharacter;

// ---- pause (520 × 380, centred: screen x + 20, y + 30) ----

void pauseBackground(cairo_t* cr) {
    // A dim veil over the paused game, darker towards the edges. Its outer
    // margins, off screen at 3:2, fade out so a wider window shows no hard edge.
    cairo_push_group(cr);
    cairo_rectangle(cr, 0, 0, 520, 380);
    // The corners lie about 322 from the centre (260, 190), so with an outer radius of 330 they
    // come close to the full 0.62 alpha. Inside radius 60 the veil stays at 0.38.
    cairo_pattern_t* v = cairo_pattern_create_radial(260, 190, 60, 260, 190, 330);
    cairo_pattern_add_color_stop_rgba(v, 0, 0.17, 0.11, 0.05, 0.38);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.17, 0.11, 0.05, 0.62);
    cairo_set_source(cr, v);
    cairo_fill(cr);
    // The context holds its own reference once the pattern is set as source, so releasing ours
    // here is fine.
    cairo_pattern_destroy(v);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, 520, 0);
    cairo_pattern_add_color_stop_rgba(across, 0, 0, 0, 0, 0);
    // Stops are fractions of the 520 px line, so 20.0 / 520 ends the fade exactly 20 px in. The
    // double literal matters: integer division would give 0.
    cairo_pattern_add_color_stop_rgba(across, 20.0 / 520, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(across, 500.0 / 520, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(across, 1, 0, 0, 0, 0);
    // The mask uses just the alpha of the gradient; its black is never painted. The veil had to
    // become one group source first, because its own gradient already occupied the source.
    cairo_mask(cr, across);
    cairo_pattern_destroy(across);
    // The four buttons sit in a row on y 205.8, from x 140 to 363.
    woodPanel(cr, 78, 92, 364, 176, 22);
    // Spans y 166 to 246, so its middle, 206, lies on the button row.
    roundedRectPath(cr, 100, 166, 320, 80, 18);
    setVerticalGradient(cr, 166, 246, Rgb::hex(0xEBD3A0), Rgb::hex(0xF5E4BD));
    cairo_fill_preserve(cr);
    outline(cr, palette::panelBorder, 1.5);
    // Starts 12 px in from the side because the 18 px corner has already curved to about x 110 at
    // this height; a longer line would poke out.
    cairo_move_to(cr, 112, 244);
    cairo_line_to(cr, 408, 244);
    strokeOnly(cr, palette::white, 1.5, 0.6);
    ribbon(cr, 260, 104, 210, 42, Rgb::hex(0x2E7BD6));
    paintedText(cr, "PAUSE", 260, 101, 30);
    for (const auto& [x, y] :
         std::array<Point, 4>{{{122, 128}, {398, 128}, {112, 150}, {408, 150}}}) {
        sparkle(cr, x, y, 4, palette::princessCrown, 0.9);
    }
}

// ---- result (570 × 380: screen x + 45, y + 30) ----

void confetti(cairo_t* cr, unsigned seed, double x0, double y0, double x1, double y1, int n) {
    // Separate seeds per call give each area its own scatter. The draws go x, y, angle for each
    // piece, so adding or reordering a draw moves the pieces that follow.
    Rng rng(seed);
    const Rgb colours[] = {palette::plume, palette::princessCrown, Rgb::hex(0x4FC3F7),
                           palette::princessDress, Rgb::hex(0x81C784)};
    for (int i = 0; i < n; ++i) {
        const double x = rng.range(x0, x1), y = rng.range(y0, y1);
        cairo_save(cr);
        // Moving the origin to the piece lets the rectangle, centred on 0,0, turn about its own
        // middle. The save and restore keep these moves from piling up.
        cairo_translate(cr, x, y);
        // Half a turn is enough, since the rectangle looks the same after 180 degrees.
        cairo_rotate(cr, rng.range(0, kPi));
        roundedRectPath(cr, -3, -1.6, 6, 3.2, 1);
        // The 5 must match the length of the colour table. With 26 pieces the first colour comes
        // up six times and the others five.
        flatFill(cr, colours[i % 5], palette::outlineUi, 0.8, 0.9);
        cairo_restore(cr);
    }
}

void resultBackground(cairo_t* cr) {
    sky(cr, kW, kH, 300, true);
    cloudLayer(cr);
    farPlane(cr);
    // Warm rays behind the panel.
    cairo_save(cr);
    // The origin becomes the centre of the rays, and the gradient below relies on it too: cairo
    // fixes a pattern to the coordinates in force when it is set as source.
    cairo_translate(cr, 285, 160);
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8;
        cairo_move_to(cr, 0, 0);
        // Each wedge is pi/16 wide on a pi/8 step, so lit and empty slices are equal and 16 steps
        // close the circle. The arc joins itself to the centre point with a straight edge.
        cairo_arc(cr, 0, 0, 300, a, a + kPi / 16);
        cairo_close_path(cr);
    }
    cairo_pattern_t* rays = cairo_pattern_create_radial(0, 0, 40, 0, 0, 300);
    cairo_pattern_add_color_stop_rgba(rays, 0, 1, 0.95, 0.7, 0.45);
    // Alpha reaches 0 at 300, the radius of the arcs, so the rays end without a visible rim.
    cairo_pattern_add_color_stop_rgba(rays, 1, 1, 0.95, 0.7, 0);
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    cairo_pattern_destroy(rays);
    cairo_restore(cr);
    // The three areas, one above and one on either side, keep the centres of the pieces off the
    // panel, which covers x 126 to 446 from y 92 down.
    confetti(cr, 91, 20, 20, 550, 90, 26);
    confetti(cr, 92, 20, 90, 120, 200, 8);
    confetti(cr, 93, 450, 90, 550, 200, 8);
    // "RESULT" goes on the ribbon (y 110), the three rows at y 155, 185 and 215
    // with their labels from x 150 and values from x 365.
    woodPanel(cr, 126, 92, 320, 156, 20);
    for (int i = 0; i < 3; ++i) {
        const double y = 155 + 30 * i;
        // Strips are 24 high on a 30 px step, which leaves 6 px between rows: the first covers y
        // 143 to 167, the second starts at 173.
        roundedRectPath(cr, 140, y - 12, 292, 24, 10);
        setColor(cr, i % 2 ? Rgb::hex(0xF3DDAE) : Rgb::hex(0xEED39B), 0.9);
        cairo_fill(cr);
        cairo_move_to(cr, 148, y + 11);
        cairo_line_to(cr, 424, y + 11);
        strokeOnly(cr, palette::white, 1.2, 0.55);
    }
    ribbon(cr, 285, 108, 220, 36, palette::plume);
    // A little trophy star at each end of the ribbon.
    for (double x : {150.0, 420.0}) {
        std::vector<Point> star;
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart, alternate between radius 9 and 4 to make five tips.
            // Starting at -pi/2 puts the first tip straight up, because y grows downwards.
            const double r = i % 2 ? 4 : 9, a = -kPi / 2 + i * kPi / 5;
            star.push_back({x + std::cos(a) * r, 106 + std::sin(a) * r});
        }
        polygonPath(cr, star);
        shadedFill(cr, palette::princessCrown, palette::outlineUi, 1.5);
    }
}

// ---- help (570 × 380: screen x + 45, y + 30; the back button at 85, 305) ----

struct Card {
    // The scene window is derived from these: 7 px in at the sides and top, 27 px up from the
    // bottom. A 144 by 124 card gets a 130 by 90 window. The frame, clip and border steps each
    // repeat that sum and must stay in step.
    double x, y, w, h;
};

// Lays the shadow, the card and the window's sky, in that order, before any scene is drawn. The
// shadow is the card's own shape shifted by 2, 4.
void cardFrame(const Card& c, cairo_t* cr) {
    roundedRectPath(cr, c.x + 2, c.y + 4, c.w, c.h, 14);
    setColor(cr, kLine, 0.25);
    cairo_fill(cr);
    roundedRectPath(cr, c.x, c.y, c.w, c.h, 14);
    setVerticalGradient(cr, c.y, c.y + c.h, Rgb::hex(0xFFF9E8), palette::panel);
    cairo_fill_preserve(cr);
    outline(cr, palette::panelBorder, 2.5);
    // The little scene window.
    roundedRectPath(cr, c.x + 7, c.y + 7, c.w - 14, c.h - 34, 10);
    setVerticalGradient(cr, c.y + 7, c.y + c.h - 27, Rgb::hex(0x8CC8F0), palette::skyHorizon);
    cairo_fill(cr);
}

// Runs after the scene so the border covers the clipped edge of the artwork. It needs the window
// clip lifted, since the caption sits in the 27 px strip below the window and would otherwise
// vanish.
void cardDone(const Card& c, cairo_t* cr, const std::string& caption) {
    roundedRectPath(cr, c.x + 7, c.y + 7, c.w - 14, c.h - 34, 10);
    outline(cr, palette::panelBorder, 1.5);
    paintedText(cr, caption, c.x + c.w / 2, c.y + c.h - 14, 14);
}

// A clip can only shrink, so the caller must save first and restore afterwards to get the full
// picture back.
void clipWindow(const Card& c, cairo_t* cr) {
    roundedRectPath(cr, c.x + 7, c.y + 7, c.w - 14, c.h - 34, 10);
    cairo_clip(cr);
}

// Passes the card's right edge where the full-size planes pass the picture width, so the band
// isn't confined to the card. Call it under the window clip.
void miniHills(const Card& c, cairo_t* cr, double y) {
    hillBand(cr, c.x + c.w, y, c.y + c.h, {{3, 70, 0.5}, {2, 31, 1.4}}, palette::hills,
             calm(palette::grass, 0.1), kFarLine, 1.2);
}

void miniWall(const Card& c, cairo_t* cr, double top) {
    cairo_save(cr);
    // Cuts the stones at the wall's top. The height is generous; the window clip, which this one
    // narrows further, ends the wall at the bottom.
    cairo_rectangle(cr, c.x, top, c.w, c.h);
    cairo_clip(cr);
    stoneCourses(cr, c.x, c.x + c.w, top, c.y + c.h, 9, 3);
    // The cap reaches 3 px above the wall's top, so the clip has to go before it is drawn.
    cairo_restore(cr);
    cairo_move_to(cr, c.x, top);
    cairo_line_to(cr, c.x + c.w, top);
    strokeOnly(cr, kLine, 2);
    roundedRectPath(cr, c.x, top - 3, c.w, 6, 2.5);
    shadedFill(cr, palette::stone.lighter(0.2), kLine, 1.4);
}

// For r = 10 the ticks run from 5 to 13.5 px out, crossing the ring. The sign's circle has radius
// 11.5, and the slash ends 11.3 from the centre, just inside it.
void crosshair(cairo_t* cr, double x, double y, double r) {
    ellipsePath(cr, x, y, r, r);
    strokeOnly(cr, palette::white, 2.2);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2;
        cairo_move_to(cr, x + std::cos(a) * r * 0.5, y + std::sin(a) * r * 0.5);
        cairo_line_to(cr, x + std::cos(a) * r * 1.35, y + std::sin(a) * r * 1.35);
    }
    strokeOnly(cr, palette::white, 2.2);
    // The "don't" sign over it.
    ellipsePath(cr, x, y, r * 1.15, r * 1.15);
    // A 5.5 stroke under a 3.5 one leaves a 1 px dark rim on both sides. Stroking uses up the
    // path, hence the rebuild in between.
    strokeOnly(cr, palette::outlineUi, 5.5);
    ellipsePath(cr, x, y, r * 1.15, r * 1.15);
    strokeOnly(cr, palette::plume, 3.5);
    cairo_move_to(cr, x - r * 0.8, y - r * 0.8);
    cairo_line_to(cr, x + r * 0.8, y + r * 0.8);
    strokeOnly(cr, palette::outlineUi, 5.5);
    cairo_move_to(cr, x - r * 0.8, y - r * 0.8);
    cairo_line_to(cr, x + r * 0.8, y + r * 0.8);
    strokeOnly(cr, palette::plume, 3.5);
}

void smallHeart(cairo_t* cr, double x, double y, double s, bool full) {
    heartPath(cr, x, y, 16 * s, 14 * s);
    if (full) {
        shadedFill(cr, kHeart, kLine, 1.3);
        highlight(cr, x - 3.5 * s, y - 3 * s, 2.5 * s, 1.6 * s, 0.8);
    } else {
        flatFill(cr, Rgb::hex(0x6E5E4A), kLine, 1.3, 0.6);
    }
}

void helpPicture(cairo_t* cr) {
    sky(cr, kW, kH, 300, true);
    cloudLayer(cr);
    farPlane(cr);
    // A thin pale wash mutes the scenery behind the cards.
    cairo_rectangle(cr, 0, 0, kW, kH);
    setColor(cr, Rgb::hex(0xFFF6E0), 0.28);
    cairo_fill(cr);
    ribbon(cr, 285, 54, 230, 36, Rgb::hex(0x2E7BD6));
    paintedText(cr, "How to play", 285, 51, 24);

    // 1. Tap the sky to shoot: the knight's rocket flies to the goblin.
    const Card tap{58, 80, 144, 124};
    cardFrame(tap, cr);
    cairo_save(cr);
    clipWindow(tap, cr);
    miniHills(tap, cr, tap.y + 76);
    goblinFigure(cr, 158, 110, 0.62, 1);
    burst(cr, 146, 124, 11, palette::fire1, palette::fire2);
    rocket(cr, 134, 138, 0.75, 0.7);
    knightFigure(cr, 100, 176, 0.62, 0.65);
    fingerTap(cr, 180, 140, 0.72);
    cairo_restore(cr);
    cardDone(tap, cr, "Tap to shoot");

    // 2. Spare the princess: never aim at her.
    const Card spare{213, 80, 144, 124};
    cardFrame(spare, cr);
    cairo_save(cr);
    clipWindow(spare, cr);
    miniHills(spare, cr, spare.y + 84);
    for (const auto& [x, y] : std::array<Point, 3>{{{242, 102}, {320, 112}, {252, 150}}}) {
        sparkle(cr, x, y, 4.5, palette::white, 0.9);
    }
    princessFigure(cr, 270, 138, 0.95);
    crosshair(cr, 322, 142, 10);
    smallHeart(cr, 300, 104, 0.9, true);
    cairo_restore(cr);
    cardDone(spare, cr, "Spare the princess");

    // 3. Shoot the pickup bubbles.
    const Card pick{368, 80, 144, 124};
    cardFrame(pick, cr);
    cairo_save(cr);
    clipWindow(pick, cr);
    miniHills(pick, cr, pick.y + 84);
    power::pickup(cr, power::Kind::slowMotion, 396, 114, 13);
    power::pickup(cr, power::Kind::fireBlast, 482, 108, 13);
    // Shares its centre with the pickup drawn next, which covers the middle and leaves the burst
    // showing around it.
    burst(cr, 440, 126, 22, Rgb::hex(0xFFF59D), palette::fire1);
    power::pickup(cr, power::Kind::megaBlast, 440, 126, 14);
    rocket(cr, 440, 158, 0, 0.7);
    cairo_restore(cr);
    cardDone(pick, cr, "Shoot the pickups");

    // 4. Press the buttons that light up.
    const Card press{136, 214, 180, 124};
    cardFrame(press, cr);
    cairo_save(cr);
    clipWindow(press, cr);
    miniWall(press, cr, press.y + 36);
    // In the wall's order: mega blast, slow motion, fire blast.
    const std::array<double, 3> xs = {176, 226, 276};
    const std::array<power::Kind, 3> kinds = {power::Kind::megaBlast, power::Kind::slowMotion,
                                              power::Kind::fireBlast};
    for (int i = 0; i < 3; ++i) {
        const double x = xs[i], y = press.y + 62;
        ellipsePath(cr, x, y, 21, 21);
        flatFill(cr, palette::stone.lighter(0.1), kLine, 1.5);
        ellipsePath(cr, x, y, 17, 17);
        flatFill(cr, Rgb::hex(0x5E4F3E), kLine, 1.5);
        if (i == 1) {
            glow(cr, x, y, 34, palette::buttonTop, palette::fire1, 0.75);
            power::button(cr, kinds[i], x, y, 17);
        } else {
            // Grouping fades the finished button as one image; fading its shapes one by one would
            // let them show through each other.
            cairo_push_group(cr);
            power::button(cr, kinds[i], x, y, 17);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 0.3);
        }
    }
    cairo_restore(cr);
    // Drawn after the restore so the hand may reach past the window's edge.
    fingerTap(cr, 234, 282, 0.85);
    cardDone(press, cr, "Press lit buttons");

    // 5. Keep the goblins off the home: each one that lands costs a heart.
    const Card home{328, 214, 184, 124};
    cardFrame(home, cr);
    cairo_save(cr);
    clipWindow(home, cr);
    miniHills(home, cr, home.y + 60);
    // The wall's top, y 294, is also where the shadow and the knight are placed; move them
    // together.
    miniWall(home, cr, home.y + 80);
    groundShadow(cr, 420, home.y + 80, 18, 3);
    knightFigure(cr, 420, home.y + 80, 0.55, -0.5);
    goblinFigure(cr, 372, home.y + 36, 0.55, 1);
    for (int i = 0; i < 3; ++i) {
        const double y = home.y + 14 + i * 5;
        cairo_move_to(cr, 366 + i * 6, y - 12);
        cairo_line_to(cr, 366 + i * 6, y - 4);
        strokeOnly(cr, palette::white, 1.6, 0.8);
    }
    // Two full hearts and one spent one show the cost of a landing.
    for (int i = 0; i < 3; ++i) smallHeart(cr, 452 + i * 17, home.y + 20, 0.9, i < 2);
    cairo_restore(cr);
    cardDone(home, cr, "Protect the home");
}

}  // namespace

void registerScreens(Registry& r) {
    // The size must agree with the numbers in the drawing code: the pause veil's side fades are
    // worked out for a width of 520.
    r.add(ImageEntry{"assets/environments/pause/backgroundPause.png", 520, 380,
                     [](cairo_t* cr, double) { pauseBackground(cr); }});
    r.add(ImageEntry{"assets/environments/game over and score/backgroundResult.png", kW, kH,
                     [](cairo_t* cr, double) { resultBackground(cr); }});
    r.add(ImageEntry{"assets/environments/help tuto/helpTuto.png", kW, kH,
                     [](cairo_t* cr, double) { helpPicture(cr); }});
}

}  // namespace artgen::scenery
