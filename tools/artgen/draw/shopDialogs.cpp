// The continue dialog shown at game over, its diamond pieces, and the
// no-network icon of the main menu.
#include "draw/shop_parts.h"

namespace artgen::shop {
namespace {

// The dialog, 220 × 138, its centre at (110, 69). The game writes the label
// ("SAVE ME!" or "BUY!"), the price and the balance over it, so the button and
// the balance badge are left clean; a heart tells what the diamond buys.
void saveMeDialog(cairo_t* cr) {
    creamPanel(cr, 3, 3, 214, 132, 20, 3);
    // Little gold studs in the corners.
    for (const auto& [x, y] :
         std::vector<std::pair<double, double>>{{15, 15}, {205, 15}, {15, 119}, {205, 119}}) {
        ellipsePath(cr, x, y, 3, 3);
        shadedFill(cr, col::gold, palette::outlineUi, 1);
    }
    // The heart of the life given back, with a plus badge.
    glow(cr, 58, 36, 34, Rgb::hex(0xFFF8E0), Rgb::hex(0xFFD6A0), 0.8);
    heartPath(cr, 58, 37, 42);
    shadedFill(cr, col::heart, palette::outlineCharacter, 2);
    highlight(cr, 49, 27, 8, 5, 0.7);
    ellipsePath(cr, 76, 48, 8.5, 8.5);
    shadedFill(cr, col::green, palette::outlineUi, 1.5);
    cairo_move_to(cr, 76, 44);
    cairo_line_to(cr, 76, 52);
    cairo_move_to(cr, 72, 48);
    cairo_line_to(cr, 80, 48);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.4);
    setColor(cr, palette::white);
    cairo_stroke(cr);
    sparkle(cr, 32, 18, 4.5);
    sparkle(cr, 95, 22, 3.5);
    // The big button that takes the touch.
    slimButton(cr, 20, 61, 180, 52, 18);
}

// A tall diamond, the price tag of a continue.
void saveMeCrystal(cairo_t* cr) {
    glow(cr, 11, 18, 12, Rgb::hex(0xE9FBFF), Rgb::hex(0x9EE6FF), 0.45);
    gem(cr, 11, 18, 19, 28, 1.4);
    sparkle(cr, 17.5, 6, 3.2);
}

// The balance badge: a diamond and a dark slot where the count is written.
void infoMyCrystals(cairo_t* cr) {
    roundedRectPath(cr, 8, 5, 49, 25, 12.5);
    setVerticalGradient(cr, 5, 30, col::caramelDark.lighter(-0.1), col::caramel);
    cairo_fill_preserve(cr);
    outline(cr, palette::outlineUi, 1.5);
    roundedRectPath(cr, 10, 7, 45, 10, 5);
    setColor(cr, palette::outlineUi, 0.18);
    cairo_fill(cr);
    glow(cr, 13, 17, 12, Rgb::hex(0xE9FBFF), Rgb::hex(0x9EE6FF), 0.5);
    gem(cr, 12, 17, 20, 18, 1.4);
}

// No network: the signal fan, greyed, with a red cross badge.
void connectionLost(cairo_t* cr) {
    const double cx = 17, cy = 27;
    for (int i = 2; i >= 0; --i) {
        const double r = 6 + i * 6.5;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, -kPi * 0.75, -kPi * 0.25);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 4 + 2 * kIconOutline);
        setColor(cr, palette::outlineUi);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 4);
        setColor(cr, Rgb::hex(0xECEFF1));
        cairo_stroke(cr);
    }
    ellipsePath(cr, cx, cy, 3.4, 3.4);
    flatFill(cr, Rgb::hex(0xECEFF1), palette::outlineUi, kIconOutline);
    ellipsePath(cr, 29, 24.5, 7.8, 7.8);
    setVerticalGradient(cr, 16, 32, Rgb::hex(0xFF6F61), Rgb::hex(0xC62828));
    cairo_fill_preserve(cr);
    outline(cr, palette::outlineUi, kIconOutline);
    highlight(cr, 27, 21, 3.5, 2, 0.45);
    cairo_move_to(cr, 26.2, 21.7);
    cairo_line_to(cr, 31.8, 27.3);
    cairo_move_to(cr, 31.8, 21.7);
    cairo_line_to(cr, 26.2, 27.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2);
    setColor(cr, palette::white);
    cairo_stroke(cr);
}

}  // namespace

void registerDialogs(Registry& r) {
    r.add(ImageEntry{"assets/environments/saveme/saveMeDialog.png", 220, 138,
                     [](cairo_t* cr, double) { saveMeDialog(cr); }});
    r.add(ImageEntry{"assets/environments/saveme/saveMeCrystal.png", 22, 34,
                     [](cairo_t* cr, double) { saveMeCrystal(cr); }});
    r.add(ImageEntry{"assets/environments/saveme/infoMyCrystals.png", 58, 34,
                     [](cairo_t* cr, double) { infoMyCrystals(cr); }});
    r.add(ImageEntry{"assets/images/connectionLost.png", 38, 34,
                     [](cairo_t* cr, double) { connectionLost(cr); }});
}

}  // namespace artgen::shop
