// The share view: its full-screen backdrop, the two panels and the three wide
// buttons. The glyphs are generic (a thumbs-up, a speech bubble, a share
// fork), no brand marks; the game writes every word over them.
#include <tuple>

#include "draw/shop_parts.h"

namespace artgen::shop {
namespace {

// Fills every sub-path of the current path as one white shape with the dark
// outline around the union (the outline is stroked first, under the fill).
void whiteGlyph(cairo_t* cr, double border = kIconOutline) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, border * 2);
    setColor(cr, palette::outlineUi);
    cairo_stroke_preserve(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void thumbsUp(cairo_t* cr, double cx, double cy, Rgb ink) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_new_path(cr);
    roundedRectPath(cr, -4, -2, 12, 15, 2.5);
    for (int i = 0; i < 4; ++i) roundedRectPath(cr, 2, -2.5 + i * 3.9, 11.5 - i * 0.6, 4.4, 2.2);
    cairo_move_to(cr, -4, 0);
    cairo_line_to(cr, -1, -5);
    cairo_curve_to(cr, 0, -8, 0.5, -13, 3.5, -12.5);
    cairo_curve_to(cr, 7, -12, 6.5, -7, 5, -2);
    cairo_line_to(cr, -4, -2);
    cairo_close_path(cr);
    whiteGlyph(cr);
    // The sleeve, in the button's own colour.
    roundedRectPath(cr, -12, -3, 7, 17, 1.8);
    flatFill(cr, ink.lighter(0.55), palette::outlineUi, kIconOutline);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1);
    setColor(cr, palette::outlineUi, 0.55);
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, 6, -2.5 + i * 3.9 + 0.2);
        cairo_line_to(cr, 11.5 - i * 0.6, -2.5 + i * 3.9 + 0.2);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void speechBubble(cairo_t* cr, double cx, double cy, Rgb ink) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_new_path(cr);
    ellipsePath(cr, 0, -2, 13.5, 10.5);
    polygonPath(cr, {{-9, 4}, {-13, 13}, {-2, 7.5}});
    whiteGlyph(cr);
    for (double x : {-6.0, 0.0, 6.0}) {
        ellipsePath(cr, x, -2, 2, 2);
        setColor(cr, ink);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void shareFork(cairo_t* cr, double cx, double cy) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    const double n[3][2] = {{7, -9}, {-7.5, 0}, {7, 9}};
    auto links = [&] {
        cairo_move_to(cr, n[0][0], n[0][1]);
        cairo_line_to(cr, n[1][0], n[1][1]);
        cairo_line_to(cr, n[2][0], n[2][1]);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    links();
    cairo_set_line_width(cr, 3 + 2 * kIconOutline);
    setColor(cr, palette::outlineUi);
    cairo_stroke(cr);
    for (const auto& p : n) {
        ellipsePath(cr, p[0], p[1], 5 + kIconOutline, 5 + kIconOutline);
        cairo_fill(cr);
    }
    links();
    cairo_set_line_width(cr, 3);
    setColor(cr, palette::white);
    cairo_stroke(cr);
    for (const auto& p : n) {
        ellipsePath(cr, p[0], p[1], 5, 5);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A wide share-view button: the words go on its left two thirds, the glyph
// sits in a round badge at its right end.
void wideButton(cairo_t* cr, Rgb top, Rgb bottom, int glyph) {
    slimButton(cr, 4, 4, 210, 67, 20, top, bottom);
    const double bx = 187, by = 35;
    ellipsePath(cr, bx, by + 1, 19, 19);
    setColor(cr, bottom.lighter(-0.45), 0.5);
    cairo_fill(cr);
    ellipsePath(cr, bx, by, 18.5, 18.5);
    setVerticalGradient(cr, by - 18, by + 18, bottom, bottom.lighter(-0.25));
    cairo_fill_preserve(cr);
    outline(cr, palette::outlineUi, kIconOutline);
    if (glyph == 0) thumbsUp(cr, bx, by + 0.5, bottom);
    if (glyph == 1) speechBubble(cr, bx, by, bottom);
    if (glyph == 2) shareFork(cr, bx - 0.5, by);
}

// The left panel: the invitation above, the share button below.
void titlePanel(cairo_t* cr) {
    woodPanel(cr, 1, 1, 224, 144, 18, 5);
    // A little heap of the reward in the free corner by the words.
    glow(cr, 200, 22, 22, Rgb::hex(0xFFF8E0), Rgb::hex(0xFFE27A), 0.5);
    gem(cr, 192, 28, 15, 13, 1.2);
    gem(cr, 209, 27, 12, 10, 1.1);
    gem(cr, 201, 17, 17, 14, 1.3);
    sparkle(cr, 213, 11, 3);
}

// The right panel: the call to follow, and an arrow curling down to the buttons.
void arrowPanel(cairo_t* cr) {
    woodPanel(cr, 1, 1, 224, 218, 18, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, 130, 47);
    cairo_curve_to(cr, 168, 40, 194, 42, 194, 56);
    whiteStroke(cr, 5, 1.4);
    polygonPath(cr, {{184, 55}, {204, 55}, {194, 68}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    flatFill(cr, palette::white, palette::outlineUi, 1.4);
    // Mend the seam where the shaft meets the head.
    cairo_rectangle(cr, 191.8, 53, 4.4, 3.5);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void stoneWall(cairo_t* cr, double top, double w, double h) {
    // Merlons along the top, then the coursed blocks.
    for (double x = -6; x < w; x += 40) {
        roundedRectPath(cr, x, top - 16, 26, 20, 3);
        shadedFill(cr, palette::stone, palette::outlineCharacter, 2);
    }
    cairo_rectangle(cr, -2, top, w + 4, h - top + 2);
    setVerticalGradient(cr, top, h, palette::stone, palette::stone.lighter(-0.12));
    cairo_fill_preserve(cr);
    outline(cr, palette::outlineCharacter, 2);
    cairo_set_line_width(cr, 1.4);
    setColor(cr, palette::mortar);
    int row = 0;
    for (double y = top + 16; y < h; y += 16, ++row) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    row = 0;
    for (double y = top; y < h; y += 16, ++row) {
        for (double x = row % 2 ? 14 : 34; x < w; x += 40) {
            cairo_move_to(cr, x, y + 1);
            cairo_line_to(cr, x, y + 15);
        }
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, top + 1, w, 3);
    setColor(cr, palette::white, 0.25);
    cairo_fill(cr);
}

void pennant(cairo_t* cr, double x, double base, Rgb c) {
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x, base - 46);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::outlineCharacter);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, palette::woodLight);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 1, base - 45);
    cairo_curve_to(cr, x + 12, base - 47, x + 20, base - 40, x + 32, base - 38);
    cairo_curve_to(cr, x + 20, base - 33, x + 12, base - 30, x + 1, base - 31);
    cairo_close_path(cr);
    shadedFill(cr, c, palette::outlineCharacter, 1.6);
    ellipsePath(cr, x, base - 47, 2.5, 2.5);
    flatFill(cr, col::gold, palette::outlineCharacter, 1);
}

// Calm and light, like the other backdrops, so the panels stand out on it.
void fullShare(cairo_t* cr) {
    const double w = 570, h = 380;
    setVerticalGradient(cr, 0, 300, palette::skyTop, palette::skyHorizon);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    glow(cr, 60, 70, 120, Rgb::hex(0xFFFBE6), Rgb::hex(0xFFF2B0), 0.7);
    cloud(cr, 150, 60, 120, palette::white, 0.75);
    cloud(cr, 430, 48, 150, palette::white, 0.75);
    cloud(cr, 40, 200, 90, palette::white, 0.6);
    cloud(cr, 540, 190, 90, palette::white, 0.6);
    cloud(cr, 300, 250, 110, palette::white, 0.5);
    // Far hills, then near ones, all softened towards the sky.
    cairo_move_to(cr, 0, 262);
    cairo_curve_to(cr, 80, 226, 170, 230, 240, 254);
    cairo_curve_to(cr, 310, 232, 420, 224, 480, 250);
    cairo_curve_to(cr, 520, 238, 550, 236, 570, 244);
    cairo_line_to(cr, 570, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    setVerticalGradient(cr, 225, 300, palette::hillHaze, palette::hills);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 290);
    cairo_curve_to(cr, 120, 270, 220, 282, 300, 284);
    cairo_curve_to(cr, 400, 286, 480, 268, 570, 280);
    cairo_line_to(cr, 570, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    setVerticalGradient(cr, 270, 320, palette::grassLight.lighter(0.15),
                        palette::grass.lighter(0.1));
    cairo_fill(cr);
    // Round trees on the near hill.
    for (const auto& [tx, ty, r] : std::vector<std::tuple<double, double, double>>{
             {86, 282, 15}, {112, 286, 11}, {262, 287, 13}, {530, 278, 14}}) {
        cairo_rectangle(cr, tx - 2, ty, 4, 12);
        setColor(cr, palette::woodGrain);
        cairo_fill(cr);
        ellipsePath(cr, tx, ty - r * 0.5, r, r);
        shadedFill(cr, palette::grass.lighter(0.12), palette::grassShadow, 1.5);
        highlight(cr, tx - r * 0.35, ty - r * 0.9, r * 0.45, r * 0.3, 0.35);
    }
    stoneWall(cr, 330, w, h);
    pennant(cr, 44, 314, palette::plume);
    pennant(cr, 164, 314, palette::cape);
    pennant(cr, 404, 314, palette::plume);
    pennant(cr, 524, 314, palette::cape);
    Rng rng(5);
    for (int i = 0; i < 6; ++i)
        sparkle(cr, rng.range(20, 550), rng.range(90, 230), rng.range(2.5, 4.5), 0.8);
    gem(cr, 30, 160, 12, 10, 1);
    gem(cr, 540, 120, 13, 11, 1);
}

}  // namespace

void registerShare(Registry& r) {
    r.add(ImageEntry{"assets/environments/share/imgFullShare.png", 570, 380,
                     [](cairo_t* cr, double) { fullShare(cr); }});
    r.add(ImageEntry{"assets/environments/share/celluleTitle.png", 226, 146,
                     [](cairo_t* cr, double) { titlePanel(cr); }});
    r.add(ImageEntry{"assets/environments/share/celluleArrow.png", 226, 220,
                     [](cairo_t* cr, double) { arrowPanel(cr); }});
    r.add(ImageEntry{"assets/environments/share/btFacebookPage.png", 218, 76,
                     [](cairo_t* cr, double) { wideButton(cr, col::blue, col::blueDark, 0); }});
    r.add(ImageEntry{"assets/environments/share/btTwitterPage.png", 218, 76,
                     [](cairo_t* cr, double) { wideButton(cr, col::sky, col::skyDark, 1); }});
    r.add(ImageEntry{"assets/environments/share/btShareAndroid.png", 218, 76,
                     [](cairo_t* cr, double) { wideButton(cr, col::green, col::greenDark, 2); }});
}

}  // namespace artgen::shop
