/*
 * Gives the drawings their colours, paths, shaded fills, button faces and lettering on a cairo
 * context. The path functions append a closed sub-path, and the fill functions consume whatever
 * path is current, filling first so that the outline lies on top. The button functions chain these
 * steps, back to front. Source, line settings and path are state of the context: some functions
 * restore the source and line settings, others leave theirs behind, so a drawing should set what
 * it needs before it paints.
 */
#include "Style.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

Rgb Rgb::lighter(double amount) const {
    const double t = std::clamp(std::abs(amount), 0.0, 1.0);
    const double target = amount >= 0 ? 1.0 : 0.0;
    return {mix(r, target, t), mix(g, target, t), mix(b, target, t)};
}

Rgb mixRgb(Rgb a, Rgb b, double t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void setLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                       const std::vector<std::pair<double, Rgb>>& stops, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& [offset, c] : stops) {
        cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
    }
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern by now, so this only gives up ours.
    cairo_pattern_destroy(p);
}

void setVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    setLinearGradient(cr, 0, y0, 0, y1, {{0, top}, {1, bottom}}, alpha);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the context into an error state, after which cairo ignores further
    // drawing, so an empty ellipse adds no path.
    if (rx <= 0 || ry <= 0) return;
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // Restoring before any stroke matters: the points stay where the scaled circle put them, but
    // the pen is no longer stretched, so the outline has an even width.
    cairo_restore(cr);
    cairo_close_path(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side: a 40 by 10 box asked for 8 gets 5 and round
    // ends. Width and height must not be negative.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    // The arcs run clockwise from the top right, and cairo joins each to the one before with a
    // straight line, which forms the sides.
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, const std::vector<std::pair<double, double>>& points) {
    if (points.empty()) return;
    cairo_new_sub_path(cr);
    // After cairo_new_sub_path there is no current point, so the first cairo_line_to acts as a
    // move.
    for (const auto& [x, y] : points) cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

void twinklePath(cairo_t* cr, double x, double y, double r, double pinch) {
    // Both control points of a curve sit at this distance from the centre on each axis. With r 10
    // and pinch 0.12 that is 1.2, and the curve's middle passes 2.15 out on each axis; a smaller
    // pinch gives thinner points.
    const double k = r * pinch;
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + k, y - k, x + k, y - k, x + r, y);
    cairo_curve_to(cr, x + k, y + k, x + k, y + k, x, y + r);
    cairo_curve_to(cr, x - k, y + k, x - k, y + k, x - r, y);
    cairo_curve_to(cr, x - k, y - k, x - k, y - k, x, y - r);
    cairo_close_path(cr);
}

void strokeOnly(cairo_t* cr, Rgb colour, double width, double alpha) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    setColor(cr, colour, alpha);
    cairo_stroke(cr);
}

void outline(cairo_t* cr, Rgb colour, double width) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    setColor(cr, colour);
    cairo_stroke(cr);
}

void shadedFill(cairo_t* cr, Rgb base, Rgb outlineColour, double outlineWidth) {
    double x0, y0, x1, y1;
    // The extents must be read while the path still exists; their diagonal carries the light from
    // the top left to the bottom right.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    setLinearGradient(cr, x0, y0, x1, y1,
                      {{0, base.lighter(0.28)}, {0.45, base}, {1, base.lighter(-0.3)}});
    cairo_fill_preserve(cr);
    if (outlineWidth > 0) {
        outline(cr, outlineColour, outlineWidth);
    } else {
        // Stroking would have cleared the path, so without an outline it is cleared here and
        // cannot leak into the next shape.
        cairo_new_path(cr);
    }
}

// The alpha applies to the fill only; the outline stays opaque.
void flatFill(cairo_t* cr, Rgb fill, Rgb outlineColour, double outlineWidth, double alpha) {
    setColor(cr, fill, alpha);
    cairo_fill_preserve(cr);
    if (outlineWidth > 0) {
        outline(cr, outlineColour, outlineWidth);
    } else {
        cairo_new_path(cr);
    }
}

void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Gradient and circle are both of radius 1 and stretched by the scale above, so the fade
    // reaches zero exactly at the ellipse's edge. The arc is added to the current path, so that
    // path should be empty.
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Built like highlight, from a unit circle, but in a fixed translucent brown. Both radii must be
// above zero for the scale to be valid.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.17, 0.11, 0.05, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.17, 0.11, 0.05, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// The stops are fractions of the radius: at radius 20 the white core turns into the centre colour
// by 3 and the edge colour by 12, where alpha is down to 55 percent.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb centre, Rgb edge, double alpha) {
    if (radius <= 0 || alpha <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.15, centre.r, centre.g, centre.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, edge.r, edge.g, edge.b, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void buttonFace(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb top,
                Rgb bottom) {
    // The slab and the face have the same size, one set lower by this amount, so a strip of that
    // height shows below. A height of 50 gives 4, while 20 would give 1.6 and is raised to 2.
    const double edge = std::max(2.0, h * 0.08);
    // The darker bottom edge shows below the face.
    roundedRectPath(cr, x, y + edge, w, h - edge, radius);
    setColor(cr, bottom.lighter(-0.35));
    cairo_fill(cr);
    roundedRectPath(cr, x, y, w, h - edge, radius);
    setVerticalGradient(cr, y, y + h - edge, top.lighter(0.15), bottom);
    cairo_fill_preserve(cr);
    outline(cr, palette::outlineUi, kIconOutline);
    // The light top bevel.
    roundedRectPath(cr, x + 3, y + 2, w - 6, (h - edge) * 0.42, std::max(0.0, radius - 2));
    setColor(cr, palette::white, 0.35);
    cairo_fill(cr);
}

void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb top, Rgb bottom) {
    const double edge = std::max(2.0, r * 0.1);
    // The inset of 1 leaves room at the sides for the outer half of the outline, 0.75 units,
    // within r.
    ellipsePath(cr, cx, cy + edge, r - 1, r - 1 - edge / 2);
    setColor(cr, bottom.lighter(-0.35));
    cairo_fill(cr);
    ellipsePath(cr, cx, cy, r - 1, r - 1 - edge / 2);
    setVerticalGradient(cr, cy - r, cy + r, top.lighter(0.15), bottom);
    cairo_fill_preserve(cr);
    outline(cr, palette::outlineUi, kIconOutline);
    ellipsePath(cr, cx - r * 0.08, cy - r * 0.45, r * 0.62, r * 0.32);
    setColor(cr, palette::white, 0.35);
    cairo_fill(cr);
}

namespace {

cairo_font_face_t* fontFace(const std::string& family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    // Fontconfig needs both substitutions before a match. The match is the closest installed font,
    // so an absent family yields another face and not an error.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return face;
}

void useFont(cairo_t* cr, const std::string& family, double size) {
    cairo_font_face_t* face = fontFace(family);
    cairo_set_font_face(cr, face);
    // The context keeps its own reference to the face, so the one from fontFace is released here.
    cairo_font_face_destroy(face);
    cairo_set_font_size(cr, size);
}

}  // namespace

double textWidth(cairo_t* cr, const std::string& family, const std::string& text, double size) {
    cairo_save(cr);
    useFont(cr, family, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    // The advance counts side bearings and trailing spaces, so it tells where following text
    // starts; paintedText returns the inked width instead.
    return ext.x_advance;
}

void plainText(cairo_t* cr, const std::string& family, const std::string& text, double x, double y,
               double size, Rgb colour, double alpha) {
    cairo_save(cr);
    useFont(cr, family, size);
    cairo_move_to(cr, x, y);
    setColor(cr, colour, alpha);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

double paintedText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb top,
                   Rgb bottom, double outlineWidth) {
    cairo_save(cr);
    useFont(cr, "Comic Neue:bold", size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the ink and not the advance: with a bearing of 1, width 40 and cx 100, the origin is
    // 79 and the ink covers 80 to 120.
    const double x = cx - ext.x_bearing - ext.width / 2;
    const double y = cy - ext.y_bearing - ext.height / 2;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    // The outline goes under the fill so the letters keep their full shape.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Doubled because the fill covers the inner half of the stroke, leaving outlineWidth visible
    // around the letters. The returned width leaves this border out.
    cairo_set_line_width(cr, outlineWidth * 2);
    setColor(cr, palette::outlineUi);
    cairo_stroke_preserve(cr);
    setVerticalGradient(cr, cy - ext.height / 2, cy + ext.height / 2, top, bottom);
    cairo_fill(cr);
    cairo_restore(cr);
    return ext.width;
}

// A xorshift step: equal seeds give equal sequences, and a state of zero would stay zero, which
// the constructor's + 1 avoids for seed 0. The top 53 bits fill a double exactly, so the result is
// always below 1.
double Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53);
}

// Starts fast and slows down: 0.5 gives 0.75. Progress outside 0 to 1 is held at the ends.
double easeOut(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return 1 - (1 - t) * (1 - t);
}

double easeInOut(double t) {
    t = std::clamp(t, 0.0, 1.0);
    // The two parabolas meet at 0.5 with equal slope; 0.25 gives 0.125 and 0.75 gives 0.875.
    return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

}  // namespace artgen
