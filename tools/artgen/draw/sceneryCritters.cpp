// The little life in the scenery: a butterfly fluttering on the spot over the
// play field and a bluebird seen from the side, flying right over the menus.
#include <cmath>
#include <numbers>

#include "scenery_parts.h"

namespace artgen::scenery {

namespace {

constexpr double kPi = std::numbers::pi;
const Rgb kLine = palette::outlineCharacter;

// One side's pair of wings, drawn for the right side; the caller mirrors. The
// paths are built squeezed by `open` but stroked unsqueezed, so the outline
// keeps its width (cairo keeps paths in device space).
void butterflyWings(cairo_t* cr, double open, Rgb upper, Rgb lower) {
    auto squeezed = [&](auto build) {
        cairo_save(cr);
        cairo_scale(cr, open, 1);
        build();
        cairo_restore(cr);
    };
    // Lower wing first; the upper one overlaps it.
    squeezed([&] {
        cairo_move_to(cr, 0.5, 1);
        cairo_curve_to(cr, 6, 1, 9, 5, 8, 8.5);
        cairo_curve_to(cr, 7, 11, 3, 10.5, 0.5, 5);
        cairo_close_path(cr);
    });
    shadedFill(cr, lower, kLine, 1.2);
    squeezed([&] {
        cairo_move_to(cr, 0.5, 0);
        cairo_curve_to(cr, 3, -7, 10, -11, 12.5, -8);
        cairo_curve_to(cr, 14, -5, 11, 1, 0.5, 2);
        cairo_close_path(cr);
    });
    shadedFill(cr, upper, kLine, 1.2);
    // A darker wing tip and light spots.
    squeezed([&] {
        cairo_move_to(cr, 9.5, -10.3);
        cairo_curve_to(cr, 11.5, -10.8, 13.6, -8.5, 12.8, -6);
    });
    strokeOnly(cr, upper.lighter(-0.35), 1.6);
    squeezed([&] {
        ellipsePath(cr, 7.5, -5.5, 1.7, 1.5);
        ellipsePath(cr, 5, 6, 1.3, 1.2);
    });
    setColor(cr, palette::white, 0.9);
    cairo_fill(cr);
}

void butterfly(cairo_t* cr, int frame) {
    // Three flaps per pass of the 36 frames.
    const double phase = 2 * kPi * frame / 12.0;
    const double open = 0.38 + 0.62 * (0.5 + 0.5 * std::cos(phase));
    const double bob = -1.3 * std::sin(phase);
    const Rgb upper = Rgb::hex(0xFFA94D), lower = Rgb::hex(0xFF8FB0);
    cairo_save(cr);
    cairo_translate(cr, 16, 14 + bob);
    cairo_rotate(cr, 0.12);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        butterflyWings(cr, open, upper, lower);
        cairo_restore(cr);
    }
    // Antennae, then the body.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * 0.6, -4.5);
        cairo_curve_to(cr, side * 1.5, -8, side * 3, -9.5, side * 4, -10);
        strokeOnly(cr, kLine, 0.9);
        ellipsePath(cr, side * 4.2, -10.1, 0.9, 0.9);
        setColor(cr, kLine);
        cairo_fill(cr);
    }
    ellipsePath(cr, 0, 1.5, 1.6, 5.8);
    shadedFill(cr, Rgb::hex(0x6D4C41), kLine, 1);
    ellipsePath(cr, 0, -4.5, 1.9, 1.9);
    shadedFill(cr, Rgb::hex(0x6D4C41), kLine, 1);
    cairo_restore(cr);
}

// A wing from the shoulder at (0, 0), folded up (lift 1) to down (lift -1).
void birdWing(cairo_t* cr, double lift, Rgb colour) {
    cairo_save(cr);
    cairo_scale(cr, 1, lift);
    cairo_move_to(cr, 3, 0);
    cairo_curve_to(cr, 2, -6, -2, -12, -8, -14);
    cairo_curve_to(cr, -7, -11, -9, -9, -8.5, -8);
    cairo_curve_to(cr, -8, -6, -9, -4, -7, -3);
    cairo_curve_to(cr, -5, -1, -3, 0.5, 3, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    shadedFill(cr, colour, kLine, 1.3);
}

void bird(cairo_t* cr, int frame) {
    const double lift = std::cos(2 * kPi * frame / 6.0);
    const double bob = 1.2 * std::sin(2 * kPi * frame / 6.0);
    const Rgb body = Rgb::hex(0x5B93D1), belly = Rgb::hex(0xFFE7C4);
    cairo_save(cr);
    cairo_translate(cr, 19, 16 + bob);
    // The far wing, darker, behind the body.
    cairo_save(cr);
    cairo_translate(cr, 1.5, -2.5);
    birdWing(cr, lift * 0.85, body.lighter(-0.25));
    cairo_restore(cr);
    // Tail.
    polygonPath(cr, {{-7, -1}, {-15, -4}, {-16, 0}, {-14.5, 2.5}, {-7, 2.5}});
    shadedFill(cr, body.lighter(-0.1), kLine, 1.3);
    // Body with its light belly and head.
    cairo_move_to(cr, -8, 0);
    cairo_curve_to(cr, -6, -6, 3, -7, 7, -5);
    cairo_curve_to(cr, 12, -9, 16, -3, 13, 1);
    cairo_curve_to(cr, 11, 5, 2, 7, -8, 2);
    cairo_close_path(cr);
    shadedFill(cr, body, kLine, 1.4);
    cairo_move_to(cr, -5, 2.6);
    cairo_curve_to(cr, 1, 5.5, 8, 5, 11.5, 1.5);
    cairo_curve_to(cr, 8, 1.5, 2, 1, -5, 2.6);
    cairo_close_path(cr);
    setColor(cr, belly);
    cairo_fill(cr);
    highlight(cr, 7, -5, 3.5, 1.8, 0.6);
    // Beak and eye.
    polygonPath(cr, {{14.2, -3}, {18.5, -1.2}, {14, 0.5}});
    flatFill(cr, palette::fire1, kLine, 1);
    ellipsePath(cr, 10.8, -3.3, 1.3, 1.4);
    setColor(cr, kLine);
    cairo_fill(cr);
    ellipsePath(cr, 10.5, -3.7, 0.45, 0.45);
    setColor(cr, palette::white);
    cairo_fill(cr);
    // The near wing over the body.
    cairo_translate(cr, 1, -1.5);
    birdWing(cr, lift, body.lighter(0.08));
    cairo_restore(cr);
}

}  // namespace

void registerCritters(Registry& r) {
    r.add(SheetEntry{"assets/environments/ingame/butterfly",
                     {SetEntry{"butterfly", 36, 0, 32, 30, -1, -1,
                               [](cairo_t* cr, int f, double) { butterfly(cr, f); }}}});
    r.add(SheetEntry{
        "assets/environments/ingame/bird",
        {SetEntry{"bird", 6, 0, 40, 34, -1, -1, [](cairo_t* cr, int f, double) { bird(cr, f); }}}});
}

}  // namespace artgen::scenery
