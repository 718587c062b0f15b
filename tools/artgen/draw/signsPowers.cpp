// The three power-up buttons set into the castle wall at the bottom left:
// slow motion (a stopwatch), mega blast (a bomb) and fire blast (a flame),
// their faces coloured like the pickups that fill them.
#include "draw/signs_parts.h"

namespace artgen::signs {
namespace {

constexpr double kSize = 66, kC = 33;

// A ring of wall stones around the button, as if it were mortared in.
void stoneSocket(cairo_t* cr) {
    ellipsePath(cr, kC, kC, 31.5, 31.5);
    setLinearGradient(
        cr, 6, 4, 56, 62,
        {{0, palette::stone.lighter(0.25)}, {0.5, palette::stone}, {1, palette::stoneShadow}});
    cairo_fill_preserve(cr);
    outline(cr, palette::outlineUi, kIconOutline);
    // Joints between the stones of the ring.
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::mortar);
    for (int i = 0; i < 9; ++i) {
        const double a = -kPi / 2 + 0.25 + i * 2 * kPi / 9;
        cairo_move_to(cr, kC + 26.5 * std::cos(a), kC + 26.5 * std::sin(a));
        cairo_line_to(cr, kC + 30.5 * std::cos(a), kC + 30.5 * std::sin(a));
    }
    cairo_stroke(cr);
    // The socket is sunk: a shade on its upper inner edge.
    ellipsePath(cr, kC, kC, 27.2, 27.2);
    setColor(cr, palette::stoneShadow.lighter(-0.35));
    cairo_fill(cr);
}

void face(cairo_t* cr, Rgb top, Rgb bottom) {
    stoneSocket(cr);
    roundButton(cr, kC, kC - 0.5, 27, top, bottom);
}

void stopwatch(cairo_t* cr) {
    const double cx = 33, cy = 34, rr = 14;
    const Rgb line = palette::outlineUi;
    // Crown and side button.
    roundedRectPath(cr, cx - 4, cy - rr - 6.5, 8, 5, 1.5);
    shadedFill(cr, palette::steel, line, kIconOutline);
    roundedRectPath(cr, cx - 1.8, cy - rr - 2.5, 3.6, 3.5, 0.8);
    shadedFill(cr, palette::steel, line, 1);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, kPi / 4);
    roundedRectPath(cr, -2.5, -rr - 4, 5, 4.5, 1.2);
    shadedFill(cr, palette::steel, line, 1.2);
    cairo_restore(cr);
    // Case and dial.
    ellipsePath(cr, cx + 0.6, cy + 1.8, rr + 1, rr + 1);
    setColor(cr, col::faceDrop.lighter(-0.3), 0.35);
    cairo_fill(cr);
    ellipsePath(cr, cx, cy, rr, rr);
    shadedFill(cr, palette::steel, line, 2);
    ellipsePath(cr, cx, cy, rr - 3, rr - 3);
    setVerticalGradient(cr, cy - rr, cy + rr, palette::white, Rgb::hex(0xE0F7FA));
    cairo_fill(cr);
    // A slice of the dial tinted: time being slowed.
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, rr - 3, -kPi / 2, kPi * 0.15);
    cairo_close_path(cr);
    setColor(cr, palette::slow1, 0.55);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        const double r0 = (i % 3 == 0) ? rr - 6.5 : rr - 5;
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + (rr - 3.8) * std::cos(a), cy + (rr - 3.8) * std::sin(a));
    }
    cairo_set_line_width(cr, 1.1);
    setColor(cr, palette::slow2);
    cairo_stroke(cr);
    // Hands.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - 8);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 5.2, cy + 1.6);
    cairo_set_line_width(cr, 2.2);
    setColor(cr, line);
    cairo_stroke(cr);
    ellipsePath(cr, cx, cy, 1.8, 1.8);
    setColor(cr, palette::plume);
    cairo_fill(cr);
    highlight(cr, cx - 5, cy - 6, 4.5, 3, 0.7);
}

void bomb(cairo_t* cr) {
    const double cx = 31, cy = 36, rr = 12;
    const Rgb line = palette::outlineUi;
    ellipsePath(cr, cx + 0.6, cy + 1.8, rr + 1, rr + 1);
    setColor(cr, col::faceDrop.lighter(-0.3), 0.35);
    cairo_fill(cr);
    // Fuse, cap, body.
    cairo_move_to(cr, cx + 7, cy - 12);
    cairo_curve_to(cr, cx + 9, cy - 18, cx + 13, cy - 19, cx + 15, cy - 16);
    cairo_set_line_width(cr, 4.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, line);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, Rgb::hex(0xE8D3A8));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + 6.5, cy - 9.5);
    cairo_rotate(cr, kPi / 4);
    roundedRectPath(cr, -4, -3.5, 8, 6, 1.5);
    shadedFill(cr, Rgb::hex(0x6C7089), line, kIconOutline);
    cairo_restore(cr);
    ellipsePath(cr, cx, cy, rr, rr);
    shadedFill(cr, Rgb::hex(0x4A4E69), line, 2);
    highlight(cr, cx - 4.5, cy - 4.5, 4.5, 3.2, 0.85);
    // The spark.
    glow(cr, cx + 16, cy - 17, 8, Rgb::hex(0xFFF59D), palette::fire1, 0.9);
    starPath(cr, cx + 16, cy - 17, 6.5, 0.4, 0.3);
    setColor(cr, palette::fire2);
    cairo_fill_preserve(cr);
    outline(cr, line, 1);
    starPath(cr, cx + 16, cy - 17, 3.4, 0.45, 0.6);
    setColor(cr, Rgb::hex(0xFFF59D));
    cairo_fill(cr);
}

// A flame tongue standing on (cx, base), `w` wide and `h` tall, its tip leaning.
void flamePath(cairo_t* cr, double cx, double base, double w, double h, double lean) {
    const double hw = w / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + lean, base - h);
    cairo_curve_to(cr, cx + hw * 0.4 + lean, base - h * 0.62, cx + hw * 1.15, base - h * 0.45,
                   cx + hw, base - hw * 0.55);
    cairo_curve_to(cr, cx + hw * 0.9, base + hw * 0.12, cx + hw * 0.45, base + hw * 0.42, cx,
                   base + hw * 0.42);
    cairo_curve_to(cr, cx - hw * 0.45, base + hw * 0.42, cx - hw * 0.9, base + hw * 0.12, cx - hw,
                   base - hw * 0.55);
    cairo_curve_to(cr, cx - hw * 1.05, base - h * 0.4, cx - hw * 0.55, base - h * 0.48,
                   cx - hw * 0.3 + lean * 0.5, base - h * 0.7);
    cairo_curve_to(cr, cx - hw * 0.1 + lean, base - h * 0.8, cx + lean * 0.9, base - h * 0.9,
                   cx + lean, base - h);
    cairo_close_path(cr);
}

void flame(cairo_t* cr) {
    const double cx = 33, base = 39;
    flamePath(cr, cx + 0.6, base + 1.8, 24, 28, 2);
    setColor(cr, col::faceDrop.lighter(-0.4), 0.35);
    cairo_fill(cr);
    flamePath(cr, cx, base, 24, 28, 2);
    setLinearGradient(cr, cx, base - 28, cx, base + 6,
                      {{0, palette::fire1}, {0.55, palette::fire2}, {1, palette::fire3}});
    cairo_fill_preserve(cr);
    outline(cr, palette::outlineUi, 2);
    flamePath(cr, cx, base + 1, 15, 18, 1.2);
    setVerticalGradient(cr, base - 17, base + 4, Rgb::hex(0xFFF176), palette::fire1);
    cairo_fill(cr);
    flamePath(cr, cx, base + 2, 7.5, 9, 0.6);
    setColor(cr, Rgb::hex(0xFFFDE7));
    cairo_fill(cr);
    highlight(cr, cx - 5, base - 10, 2.2, 4.5, 0.6);
}

}  // namespace

void registerPowerButtons(Registry& r) {
    r.add(ImageEntry{"assets/effects/btSlowMotion.png", kSize, kSize, [](cairo_t* cr, double) {
                         face(cr, palette::slow1, palette::slow2);
                         stopwatch(cr);
                     }});
    r.add(ImageEntry{"assets/effects/btMegaBlast.png", kSize, kSize, [](cairo_t* cr, double) {
                         face(cr, Rgb::hex(0xFF9E80), Rgb::hex(0xE64A19));
                         bomb(cr);
                     }});
    r.add(ImageEntry{"assets/effects/btFireBlast.png", kSize, kSize, [](cairo_t* cr, double) {
                         face(cr, Rgb::hex(0xEF5350), Rgb::hex(0x9A1B1B));
                         flame(cr);
                     }});
}

}  // namespace artgen::signs
