// The window icon: the knight's round helmet with its red plume, visor down,
// so it reads as him at the few pixels a task bar gives it.
#include "draw/signs_parts.h"

namespace artgen::signs {
namespace {

constexpr Rgb kLine = palette::outlineCharacter;

// Steel lit from the top left, down to its shadow tone at the bottom right.
void steelFill(cairo_t* cr, Rgb base, double outlineWidth) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    setLinearGradient(cr, x0, y0, x1, y1,
                      {{0, base.lighter(0.45)}, {0.45, base}, {1, palette::steelShadow}});
    cairo_fill_preserve(cr);
    outline(cr, kLine, outlineWidth);
}

// Drawn about the dome's centre, in the units of the knight's own head.
void plume(cairo_t* cr) {
    // A crest rising from the top of the dome and streaming back to the right,
    // a second feather behind it.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 2, -12);
    cairo_curve_to(cr, 4, -17, 11, -19.5, 17, -17);
    cairo_curve_to(cr, 15.5, -15, 16, -11, 17.5, -7.5);
    cairo_curve_to(cr, 13, -10, 9, -12, 5, -9);
    cairo_close_path(cr);
    shadedFill(cr, palette::plume.lighter(-0.2), kLine, 1.5);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -4, -12.5);
    cairo_curve_to(cr, -5, -19, 3, -23, 11, -22);
    cairo_curve_to(cr, 16, -21.5, 19, -19, 20, -15.5);
    cairo_curve_to(cr, 15, -18, 9, -17.5, 6, -11);
    cairo_close_path(cr);
    shadedFill(cr, palette::plume, kLine, 1.5);
    // Its barbs and a sheen.
    cairo_move_to(cr, -1.5, -13);
    cairo_curve_to(cr, -1.5, -17.5, 3, -20, 9, -20);
    strokeOnly(cr, palette::white, 1.1, 0.55);
    for (double t : {0.0, 1.0, 2.0}) {
        cairo_move_to(cr, 5 + t * 3.5, -14.5 - t * 1.2);
        cairo_curve_to(cr, 6.5 + t * 3.5, -16.5 - t * 1, 8.5 + t * 3.5, -17.5 - t * 0.8,
                       10.5 + t * 3.5, -18 - t * 0.5);
    }
    strokeOnly(cr, palette::plume.lighter(-0.45), 0.7, 0.8);
}

void helmet(cairo_t* cr) {
    // The plume's socket on the crown, under the dome's line.
    roundedRectPath(cr, -2.5, -16, 6, 4.5, 1.5);
    steelFill(cr, palette::steel, 1.2);
    // The dome with its gleam.
    ellipsePath(cr, 0, 0, 14.5, 14);
    steelFill(cr, palette::steel, 1.6);
    highlight(cr, -6.5, -7, 5.5, 4, 0.9);
    // The lowered visor: a rounded plate down to the chin, with an eye slit,
    // a ridge down its middle and breathing holes.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -12, -3.5);
    cairo_curve_to(cr, -12.5, 5, -7, 12.5, 0, 13);
    cairo_curve_to(cr, 7, 12.5, 12.5, 5, 12, -3.5);
    cairo_curve_to(cr, 8, -6, -8, -6, -12, -3.5);
    cairo_close_path(cr);
    steelFill(cr, palette::steel.lighter(-0.08), 1.4);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, side * 1.6, -2.6);
        cairo_curve_to(cr, side * 5, -3.2, side * 8.5, -3, side * 10, -2);
        cairo_line_to(cr, side * 9.6, 0.2);
        cairo_curve_to(cr, side * 7.5, -0.6, side * 4.5, -0.6, side * 1.6, -0.2);
        cairo_close_path(cr);
        setColor(cr, kLine);
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) {
            ellipsePath(cr, side * (4 + i * 2.2), 4.5 + i * 0.6, 0.6, 0.6);
            ellipsePath(cr, side * (4.6 + i * 2.2), 7 + i * 0.4, 0.6, 0.6);
        }
        setColor(cr, kLine, 0.9);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, -4.4);
    cairo_line_to(cr, 0, 12.2);
    strokeOnly(cr, kLine, 2.4);
    cairo_move_to(cr, -0.4, -4.2);
    cairo_line_to(cr, -0.4, 11.6);
    strokeOnly(cr, palette::white, 1, 0.8);
    // The raised band across the brow, with rivets.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -13.5, -3.5);
    cairo_curve_to(cr, -8, -8.5, 8, -8.5, 13.5, -3.5);
    cairo_line_to(cr, 13, -7);
    cairo_curve_to(cr, 8, -12, -8, -12, -13, -7);
    cairo_close_path(cr);
    steelFill(cr, palette::steelShadow.lighter(0.3), 1.3);
    for (int i = -1; i <= 1; i += 2) {
        ellipsePath(cr, i * 10.8, -5.6, 0.9, 0.9);
        setColor(cr, palette::white, 0.9);
        cairo_fill(cr);
    }
}

void icon(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 29.5, 38);
    cairo_scale(cr, 1.6, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    plume(cr);
    helmet(cr);
    cairo_restore(cr);
}

}  // namespace

void registerIcon(Registry& r) {
    r.add(ImageEntry{"assets/icon.png", 64, 64, [](cairo_t* cr, double) { icon(cr); }});
}

}  // namespace artgen::signs
