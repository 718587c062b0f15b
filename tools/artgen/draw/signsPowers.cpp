// The three power-up buttons set into the castle wall at the bottom left:
// slow motion (a stopwatch), mega blast (a bomb) and fire blast (a flame),
// each the same glyph and colour as the pickup that fills it.
#include "draw/powerGlyphs.h"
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

// The socket with the power-up's own button in it, as the home wall shows it.
void powerButton(cairo_t* cr, power::Kind kind) {
    stoneSocket(cr);
    power::button(cr, kind, kC, kC - 0.5, 27);
}

}  // namespace

void registerPowerButtons(Registry& r) {
    const struct {
        const char* path;
        power::Kind kind;
    } buttons[] = {{"assets/effects/btSlowMotion.png", power::Kind::slowMotion},
                   {"assets/effects/btMegaBlast.png", power::Kind::megaBlast},
                   {"assets/effects/btFireBlast.png", power::Kind::fireBlast}};
    for (const auto& b : buttons) {
        r.add(ImageEntry{b.path, kSize, kSize,
                         [kind = b.kind](cairo_t* cr, double) { powerButton(cr, kind); }});
    }
}

}  // namespace artgen::signs
