/*
 * Draws backdrop pieces, interface decorations and small figures as cairo vector shapes, painted
 * back to front so later shapes cover the joints of earlier ones. The shared state is the cairo
 * context: a shape lays down a path, sets a colour or gradient, then fills or strokes it, so these
 * calls must stay in that order. The larger figures move and scale the context between a save and
 * a restore and then draw in their own small units, with y growing downwards. Irregular shapes
 * take their variation from a locally seeded generator, so the number and order of draws shape the
 * result. The functions named as paths paint nothing and leave the path for the caller.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "scenery_parts.h"

namespace artgen::scenery {

namespace {

constexpr double kPi = std::numbers::pi;
const Rgb kLine = palette::outlineCharacter;

// Strokes the circles twice as wide as the outline; the fill drawn over them
// afterwards hides the inner half, so overlapping puffs share one silhouette.
void circlesUnion(cairo_t* cr, const std::vector<std::array<double, 3>>& circles, Rgb line,
                  double lineWidth) {
    // Each circle is x, y and one radius, which is passed twice to get a round ellipse.
    for (const auto& c : circles) ellipsePath(cr, c[0], c[1], c[2], c[2]);
    // A stroke straddles its edge, so a width of 1.3 is stroked at 2.6 and 1.3 stays visible
    // outside the fill.
    strokeOnly(cr, line, lineWidth * 2);
}

// Lays the same circles down again, because the stroke has used up the first path. They go into
// one path so that a single fill or clip treats the overlapping puffs as one area.
void unionPath(cairo_t* cr, const std::vector<std::array<double, 3>>& circles) {
    for (const auto& c : circles) ellipsePath(cr, c[0], c[1], c[2], c[2]);
}

}  // namespace

Rgb calm(Rgb c, double t) {
    // The weights add up to 1, so a neutral colour gives itself back as grey. A colour of 1, 0, 0
    // gives 0.3.
    const double grey = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return mixRgb(c, {grey, grey, grey}, t);
}

// Each pair of neighbouring points becomes one cubic curve whose handles are a sixth of the chord
// between the points on either side, so the direction carries on through each joint. For the open
// points (0,0), (6,0), (12,6) the first curve has handles (1,0) and (4,-1). The path is left for
// the caller to paint.
void smoothPath(cairo_t* cr, const std::vector<Point>& p, bool closed) {
    const int n = static_cast<int>(p.size());
    // Fewer than two points add nothing, so whatever path the context already holds stays as it
    // is.
    if (n < 2) return;
    // Supplies neighbours beyond the ends. A closed path wraps round, so index -1 of 5 points is
    // point 4; the extra + n is needed because % keeps the minus sign. An open path repeats its
    // end point instead.
    auto at = [&](int i) {
        if (closed) return p[(i % n + n) % n];
        return p[std::clamp(i, 0, n - 1)];
    };
    cairo_move_to(cr, p[0].first, p[0].second);
    // A closed path has one more segment, leading from the last point back to the first.
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const Point p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6,
                       p1.second + (p2.second - p0.second) / 6,
                       p2.first - (p3.first - p1.first) / 6,
                       p2.second - (p3.second - p1.second) / 6, p2.first, p2.second);
    }
    // The curve already ends on the first point; closing turns the two loose ends into a proper
    // line join.
    if (closed) cairo_close_path(cr);
}

// Layers the sky gradient, then the haze, then the optional sun. The sun's place and size are
// fixed numbers that do not scale with w and h.
void sky(cairo_t* cr, double w, double h, double horizonY, bool sun) {
    cairo_rectangle(cr, 0, 0, w, h);
    setLinearGradient(cr, 0, 0, 0, horizonY,
                      {{0, calm(palette::skyTop, 0.12)},
                       {0.6, mixRgb(palette::skyTop, palette::skyHorizon, 0.62)},
                       {1, palette::skyHorizon}});
    cairo_fill(cr);
    // A warm haze low down, where the light meets the hills.
    cairo_rectangle(cr, 0, horizonY * 0.55, w, h);
    // With horizonY at 200 the haze starts clear at y 110 and reaches its full 0.45 at y 240.
    // Below that the gradient holds its last colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, horizonY * 0.55, 0, horizonY + 40);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.96, 0.85, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.96, 0.85, 0.45);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context keeps its own reference to the source, so this gives up just the local one.
    cairo_pattern_destroy(p);
    if (!sun) return;
    // The sun sits top left, where the light comes from; soft so play reads on it.
    const double sx = 78, sy = 58;
    cairo_pattern_t* g = cairo_pattern_create_radial(sx, sy, 10, sx, sy, 210);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.85, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0.25, 1, 0.96, 0.8, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.96, 0.8, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Faint rays fanning out from it.
    cairo_save(cr);
    // Puts the origin on the sun so that the rays and their gradient can be written around (0, 0);
    // the restore below undoes it.
    cairo_translate(cr, sx, sy);
    for (int i = 0; i < 9; ++i) {
        // Nine wedges, each 0.09 radians wide, start at angles from -0.25 to 1.67. With y pointing
        // down, that sweeps from just above level right to a little past straight down.
        const double a = -0.25 + i * 0.24;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 330, a, a + 0.09);
        cairo_close_path(cr);
    }
    // The fade reaches zero at 330, the radius of the wedges, so their outer ends leave no visible
    // edge.
    cairo_pattern_t* rays = cairo_pattern_create_radial(0, 0, 20, 0, 0, 330);
    cairo_pattern_add_color_stop_rgba(rays, 0, 1, 1, 0.9, 0.11);
    cairo_pattern_add_color_stop_rgba(rays, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    cairo_pattern_destroy(rays);
    cairo_restore(cr);
    ellipsePath(cr, sx, sy, 27, 27);
    setColor(cr, Rgb::hex(0xFFF3C4), 0.9);
    // The path is kept here because the rim stroke that follows uses the same circle.
    cairo_fill_preserve(cr);
    strokeOnly(cr, Rgb::hex(0xFFE08A), 2, 0.7);
}

// Builds a list of circles, base row first and stacked row after, then paints them as one shape.
// The gleams at the end rely on that order in the list.
void cloud(cairo_t* cr, double cx, double cy, double w, double h, unsigned seed, double alpha) {
    Rng rng(seed);
    std::vector<std::array<double, 3>> puffs;
    // At least three base puffs, and more for a wide, low cloud: 44 by 15 gives 44 / 8.25, so 5.
    // The height must be above zero because it divides here.
    const int n = std::max(3, static_cast<int>(w / (h * 0.55)));
    const double baseR = h * 0.32;
    // Puffs along the base, then bigger ones stacked on the middle.
    for (int i = 0; i < n; ++i) {
        const double t = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
        // The centres are inset by one base radius at each end, so the row spans about w, give or
        // take the random change in radius.
        const double x = cx - w / 2 + baseR + t * (w - 2 * baseR);
        puffs.push_back({x, cy + h / 2 - baseR, baseR * rng.range(0.9, 1.1)});
    }
    const int m = std::max(2, n - 2);
    for (int i = 0; i < m; ++i) {
        const double t = m == 1 ? 0.5 : static_cast<double>(i) / (m - 1);
        // Zero at both ends and 1 in the middle, which makes the middle puffs larger and higher
        // and gives the cloud its dome. Before the random factor the radius runs from 0.3 to 0.5
        // of the height.
        const double bump = std::sin(t * kPi);
        const double r = h * (0.3 + 0.2 * bump) * rng.range(0.9, 1.15);
        // This is the second draw for the puff, after its radius; swapping the two would change
        // the cloud for a given seed. The shift of up to 4 is in plain units and does not follow
        // the cloud's size.
        const double x = cx - w * 0.3 + t * w * 0.6 + rng.range(-4, 4);
        puffs.push_back({x, cy + h / 2 - baseR - r * 0.55 - bump * h * 0.12, r});
    }
    // The cloud is composed in a group and then painted once with alpha. Applying alpha to each
    // part would let the outlines between puffs show through the fill.
    cairo_push_group(cr);
    circlesUnion(cr, puffs, kCloudLine, 1.3);
    unionPath(cr, puffs);
    setLinearGradient(cr, 0, cy - h / 2, 0, cy + h / 2,
                      {{0, palette::white}, {0.55, Rgb::hex(0xF7FBFF)}, {1, Rgb::hex(0xD3E6F5)}});
    cairo_fill(cr);
    // The shaded underside and a gleam on the top left of the lead puffs.
    cairo_save(cr);
    unionPath(cr, puffs);
    // The path is rebuilt because the fill consumed it. The clip keeps the wide shading ellipse,
    // which hangs below the cloud, inside the puffs.
    cairo_clip(cr);
    ellipsePath(cr, cx + w * 0.1, cy + h * 0.62, w * 0.62, h * 0.28);
    setColor(cr, Rgb::hex(0xB9D3EA), 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    // Starting at n skips the base row, so just the stacked puffs get a gleam.
    for (std::size_t i = n; i < puffs.size(); ++i) {
        const auto& p = puffs[i];
        highlight(cr, p[0] - p[2] * 0.35, p[1] - p[2] * 0.45, p[2] * 0.45, p[2] * 0.25, 0.7);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Since y grows downwards, a positive sum lowers the hill. With base 200 and one wave of amplitude
// 10, period 100 and phase 0, x 25 gives 210 and x 75 gives 190. Periods must not be zero. The
// outline repeats after a given width when that width is a whole multiple of each period.
double hillTop(double x, double base, const std::vector<Wave>& waves) {
    double y = base;
    for (const auto& wv : waves) y += wv.amplitude * std::sin(2 * kPi * x / wv.period + wv.phase);
    return y;
}

void hillBand(cairo_t* cr, double w, double base, double bottom, const std::vector<Wave>& waves,
              Rgb top, Rgb low, Rgb line, double lineWidth) {
    // The sum of the absolute amplitudes bounds the waves, so no crest rises above base - amp and
    // no dip falls below base + amp.
    double amp = 0;
    for (const auto& wv : waves) amp += std::abs(wv.amplitude);
    // Samples the crest every 4 units and runs past both sides of the box, which keeps the ends of
    // the line out of the picture. It is a lambda because the fill consumes the path and the
    // outline needs the crest again.
    auto edge = [&] {
        cairo_move_to(cr, -10, hillTop(-10, base, waves));
        for (double x = -6; x <= w + 10; x += 4) cairo_line_to(cr, x, hillTop(x, base, waves));
    };
    edge();
    cairo_line_to(cr, w + 10, bottom);
    cairo_line_to(cr, -10, bottom);
    cairo_close_path(cr);
    // The gradient stops at most 60 below the deepest possible dip, so a tall band does not
    // stretch it. With base 200, amp 10 and bottom 380 it runs from 190 to 270.
    setVerticalGradient(cr, base - amp, std::min(bottom, base + amp + 60), top, low);
    cairo_fill(cr);
    // The outline follows the crest alone, not the sides or the bottom. A width of zero or less
    // leaves it out.
    if (lineWidth > 0) {
        edge();
        strokeOnly(cr, line, lineWidth);
    }
}

// The measurements scale with s but the line width does not, so the caller chooses a width to suit
// the size.
void tree(cairo_t* cr, double x, double y, double s, Rgb leaf, Rgb line, double lw) {
    // Trunk first, the crown sits over it.
    cairo_move_to(cr, x - 3.5 * s, y);
    cairo_curve_to(cr, x - 2.5 * s, y - 10 * s, x - 2.5 * s, y - 16 * s, x - 2 * s, y - 22 * s);
    cairo_line_to(cr, x + 2 * s, y - 22 * s);
    cairo_curve_to(cr, x + 2.5 * s, y - 16 * s, x + 2.5 * s, y - 10 * s, x + 3.5 * s, y);
    cairo_close_path(cr);
    shadedFill(cr, palette::wood, line, lw);
    // The lower circles reach down to about 15 units above the foot while the trunk ends at 22, so
    // the crown hides the trunk's top.
    std::vector<std::array<double, 3>> crown = {{x - 9 * s, y - 24 * s, 9 * s},
                                                {x + 9 * s, y - 25 * s, 9.5 * s},
                                                {x - 3 * s, y - 35 * s, 11 * s},
                                                {x + 5 * s, y - 31 * s, 10 * s}};
    circlesUnion(cr, crown, line, lw);
    unionPath(cr, crown);
    setLinearGradient(cr, x - 18 * s, y - 46 * s, x + 16 * s, y - 16 * s,
                      {{0, leaf.lighter(0.3)}, {0.5, leaf}, {1, leaf.lighter(-0.3)}});
    cairo_fill(cr);
    highlight(cr, x - 6 * s, y - 39 * s, 6 * s, 4 * s, 0.4);
}

void fir(cairo_t* cr, double x, double y, double s, Rgb leaf, Rgb line, double lw) {
    cairo_rectangle(cr, x - 2 * s, y - 6 * s, 4 * s, 6 * s);
    shadedFill(cr, palette::wood, line, lw);
    // One outline runs from the tip down the right side and back up the left, stepping inwards
    // twice to form three tiers. Its lowest edge is 5 units up and the trunk is 6 tall, so the two
    // overlap.
    polygonPath(cr, {{x, y - 40 * s},
                     {x + 7 * s, y - 26 * s},
                     {x + 4 * s, y - 26 * s},
                     {x + 11 * s, y - 14 * s},
                     {x + 7 * s, y - 14 * s},
                     {x + 13 * s, y - 5 * s},
                     {x - 13 * s, y - 5 * s},
                     {x - 7 * s, y - 14 * s},
                     {x - 11 * s, y - 14 * s},
                     {x - 4 * s, y - 26 * s},
                     {x - 7 * s, y - 26 * s}});
    shadedFill(cr, leaf, line, lw);
}

void castle(cairo_t* cr, double x, double y, double s, double haze) {
    const Rgb far = palette::skyHorizon;
    // Each colour, the outline included, passes through this blend, so the whole castle fades
    // evenly towards the horizon colour.
    auto h = [&](Rgb c) { return mixRgb(c, far, haze); };
    const Rgb wall = h(Rgb::hex(0xE3D5BC)), wallDark = h(Rgb::hex(0xC2B08F));
    const Rgb roof = h(Rgb::hex(0xD9574B)), roof2 = h(Rgb::hex(0x4F80C8));
    const Rgb line = h(kLine), window = h(Rgb::hex(0x4A3A5C));
    // This width is meant in the caller's units, with a floor of 0.8 so a small castle keeps its
    // lines. As drawing happens under the scale, it is divided by s when used: at s 0.25 it is
    // 0.8, passed as 3.2 and scaled back to 0.8. So s must not be zero.
    const double lw = std::max(0.8, 1.6 * s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // A tower stands on y 0 and `top` is negative, so its height is -top. For the left one,
    // centred on -33, the wall spans x -42 to -24, the roof peaks at -96 and the pole ends at
    // -108.
    auto tower = [&](double cx, double w, double top, Rgb roofColour, double roofH) {
        // Pennant first so the roof covers its pole's foot.
        cairo_move_to(cr, cx, top - roofH);
        cairo_line_to(cr, cx, top - roofH - 12);
        strokeOnly(cr, line, 1.2);
        polygonPath(cr,
                    {{cx, top - roofH - 12}, {cx + 10, top - roofH - 9}, {cx, top - roofH - 6}});
        flatFill(cr, h(palette::plume), line, 1);
        cairo_rectangle(cr, cx - w / 2, top, w, -top);
        shadedFill(cr, wall, line, lw / s);
        cairo_move_to(cr, cx - w / 2 - 3, top + 1);
        cairo_curve_to(cr, cx - w / 4, top - roofH * 0.4, cx - 1, top - roofH * 0.8, cx,
                       top - roofH);
        cairo_curve_to(cr, cx + 1, top - roofH * 0.8, cx + w / 4, top - roofH * 0.4, cx + w / 2 + 3,
                       top + 1);
        cairo_close_path(cr);
        shadedFill(cr, roofColour, line, lw / s);
        // An arched window.
        cairo_move_to(cr, cx - 2.5, top + 16);
        // cairo raises the end angle until it passes the start, so an arc from pi to 0 goes
        // through three quarters of a turn, which is the top when y points down. The gate and the
        // keep's windows use the same arch.
        cairo_arc(cr, cx, top + 10, 2.5, kPi, 0);
        cairo_line_to(cr, cx + 2.5, top + 16);
        cairo_close_path(cr);
        flatFill(cr, window, line, 0);
    };
    // The side towers come before the keep, so the keep's outline lies over the walls where they
    // meet at x -24 and 24.
    tower(-33, 18, -70, roof, 26);
    tower(33, 18, -70, roof, 26);
    // The keep with its battlements.
    cairo_move_to(cr, -24, 0);
    cairo_line_to(cr, -24, -58);
    // Each step draws a 4 wide merlon and a 4 wide gap. Six steps of 8 cover -24 to 24 exactly and
    // end at the wall top, ready for the line down the right side.
    for (int i = 0; i < 6; ++i) {
        const double bx = -24 + i * 8;
        cairo_line_to(cr, bx, -64);
        cairo_line_to(cr, bx + 4, -64);
        cairo_line_to(cr, bx + 4, -58);
        cairo_line_to(cr, bx + 8, -58);
    }
    cairo_line_to(cr, 24, 0);
    cairo_close_path(cr);
    shadedFill(cr, wall, line, lw / s);
    // Drawn after the keep to stand in front of it. The gate that follows is just as wide, 16, and
    // covers this tower's foot.
    tower(0, 16, -80, roof2, 24);
    // Gate and windows.
    cairo_move_to(cr, -8, 0);
    cairo_line_to(cr, -8, -14);
    cairo_arc(cr, 0, -14, 8, kPi, 0);
    cairo_line_to(cr, 8, 0);
    cairo_close_path(cr);
    flatFill(cr, h(palette::woodGrain), line, lw / s);
    for (double wx : {-14.0, 14.0}) {
        cairo_move_to(cr, wx - 2.5, -34);
        cairo_arc(cr, wx, -40, 2.5, kPi, 0);
        cairo_line_to(cr, wx + 2.5, -34);
        cairo_close_path(cr);
        flatFill(cr, window, line, 0);
    }
    cairo_move_to(cr, -24, -4);
    cairo_line_to(cr, 24, -4);
    strokeOnly(cr, wallDark, 1);
    cairo_restore(cr);
}

// Five blades fan out from -0.7 to 0.7 radians. The middle one is 9 long and the outer ones 5.4,
// each times s.
void tuft(cairo_t* cr, double x, double y, double s, Rgb colour) {
    for (int i = -2; i <= 2; ++i) {
        const double a = i * 0.35;
        const double len = (9 - std::abs(i) * 1.8) * s;
        cairo_move_to(cr, x + i * 1.4 * s - 1.2 * s, y);
        cairo_curve_to(cr, x + i * 1.4 * s, y - len * 0.5, x + std::sin(a) * len, y - len * 0.9,
                       x + std::sin(a) * len * 1.1, y - len);
        cairo_curve_to(cr, x + std::sin(a) * len * 0.6, y - len * 0.5, x + i * 1.4 * s + 1.2 * s,
                       y - len * 0.3, x + i * 1.4 * s + 1.2 * s, y);
        cairo_close_path(cr);
    }
    // One gradient spans the tallest blade, so the shorter outer blades end in a slightly darker
    // shade.
    setVerticalGradient(cr, y - 9 * s, y, colour.lighter(0.25), colour.lighter(-0.2));
    cairo_fill(cr);
}

// Petals sit 72 degrees apart with the first pointing up. Their centres are at 0.9 r and their
// radius is 0.62 r, so the flower reaches about 1.52 r; r is not its outer radius.
void flower(cairo_t* cr, double x, double y, double r, Rgb petal) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * kPi / 5 - kPi / 2;
        ellipsePath(cr, x + std::cos(a) * r * 0.9, y + std::sin(a) * r * 0.9, r * 0.62, r * 0.62);
    }
    flatFill(cr, petal, kNearLine, std::max(0.6, r * 0.25));
    // The petals leave a gap in the middle that reaches out to about 0.41 r, so a disc of 0.45 r
    // just covers it.
    ellipsePath(cr, x, y, r * 0.45, r * 0.45);
    flatFill(cr, palette::princessCrown, kNearLine, 0);
}

// Starts at the notch, goes down the left lobe to the tip and comes back up the right as a mirror
// image. The upper handles lie above the top of the box, but the curve stays inside: the lobes
// peak about 0.05 h below it.
void heartPath(cairo_t* cr, double cx, double cy, double w, double h) {
    const double top = cy - h / 2, bottom = cy + h / 2;
    // Begins a separate subpath, so no line joins the heart to a path laid down before it.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, top + h * 0.28);
    cairo_curve_to(cr, cx - w * 0.08, top - h * 0.02, cx - w * 0.52, top - h * 0.06, cx - w * 0.5,
                   top + h * 0.34);
    cairo_curve_to(cr, cx - w * 0.48, top + h * 0.62, cx - w * 0.18, bottom - h * 0.18, cx, bottom);
    cairo_curve_to(cr, cx + w * 0.18, bottom - h * 0.18, cx + w * 0.48, top + h * 0.62,
                   cx + w * 0.5, top + h * 0.34);
    cairo_curve_to(cr, cx + w * 0.52, top - h * 0.06, cx + w * 0.08, top - h * 0.02, cx,
                   top + h * 0.28);
    cairo_close_path(cr);
}

void sparkle(cairo_t* cr, double x, double y, double r, Rgb colour, double alpha) {
    twinklePath(cr, x, y, r, 0.12);
    setColor(cr, colour, alpha);
    cairo_fill(cr);
}

// Works from back to front: shadow, wooden slab, grain, cream inset, then the studs. Width and
// height must both exceed 18 to leave room for the inset.
void woodPanel(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A soft drop shadow lifts the panel off the scene.
    roundedRectPath(cr, x + 3, y + 6, w, h, radius);
    setColor(cr, kLine, 0.25);
    cairo_fill(cr);
    roundedRectPath(cr, x, y, w, h, radius);
    setLinearGradient(cr, x, y, x + w * 0.3, y + h,
                      {{0, palette::woodLight}, {0.5, palette::wood}, {1, palette::woodGrain}});
    cairo_fill_preserve(cr);
    outline(cr, palette::outlineUi, 2.5);
    // Grain lines on the frame.
    cairo_save(cr);
    roundedRectPath(cr, x, y, w, h, radius);
    cairo_clip(cr);
    // The seed comes from the size, so panels of equal size get the same grain wherever they
    // stand.
    Rng rng(static_cast<unsigned>(w * 7 + h));
    // The lines cross the whole slab, but the cream inset painted next leaves them visible just on
    // the frame.
    for (double gy = y + 4; gy < y + h; gy += 5.5) {
        cairo_move_to(cr, x, gy);
        for (double gx = x; gx <= x + w; gx += 20) cairo_line_to(cr, gx, gy + rng.range(-0.8, 0.8));
        strokeOnly(cr, palette::woodGrain, 0.8, 0.35);
    }
    cairo_restore(cr);
    const double in = 9;
    // Taking the frame width off the radius keeps the inner and outer corners concentric. A radius
    // of 16 gives 7, while 8 would give -1 and is held at 2.
    roundedRectPath(cr, x + in, y + in, w - 2 * in, h - 2 * in, std::max(2.0, radius - in));
    setVerticalGradient(cr, y + in, y + h - in, Rgb::hex(0xFFF9E8), Rgb::hex(0xF6E2B6));
    cairo_fill_preserve(cr);
    outline(cr, palette::panelBorder, 2);
    // The inner edge is lit on top and shaded at the bottom.
    cairo_move_to(cr, x + in + radius * 0.5, y + in + 2.5);
    cairo_line_to(cr, x + w - in - radius * 0.5, y + in + 2.5);
    strokeOnly(cr, palette::white, 2, 0.7);
    // Studs centred 5 units in from the edges with radius 2 cover 3 to 7, so they fit on the 9
    // wide frame.
    for (double px : {x + 5.0, x + w - 5.0}) {
        for (double py : {y + 5.0, y + h - 5.0}) {
            ellipsePath(cr, px, py, 2, 2);
            flatFill(cr, Rgb::hex(0xE0C27A), palette::outlineUi, 0.8);
        }
    }
}

void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Rgb colour) {
    const double x0 = cx - w / 2, x1 = cx + w / 2;
    // The tails go first, hanging 6 lower than the band and tucked 6 units under it. They stick
    // out 22 on each side, so a ribbon with w 200 covers 244 in all.
    for (int side : {-1, 1}) {
        const double ex = side < 0 ? x0 : x1;
        polygonPath(cr, {{ex - side * 6, cy - h / 2 + 6},
                         {ex + side * 22, cy - h / 2 + 6},
                         {ex + side * 14, cy + 3 + 6},
                         {ex + side * 22, cy + h / 2 + 6},
                         {ex - side * 6, cy + h / 2 + 6}});
        shadedFill(cr, colour.lighter(-0.25), palette::outlineUi, 2);
    }
    cairo_move_to(cr, x0, cy - h / 2);
    // Both long edges use handles 5 higher than their ends, which lifts the middle by 3.75 and
    // keeps the band equally tall along its length.
    cairo_curve_to(cr, cx - w / 4, cy - h / 2 - 5, cx + w / 4, cy - h / 2 - 5, x1, cy - h / 2);
    cairo_line_to(cr, x1, cy + h / 2);
    cairo_curve_to(cr, cx + w / 4, cy + h / 2 - 5, cx - w / 4, cy + h / 2 - 5, x0, cy + h / 2);
    cairo_close_path(cr);
    shadedFill(cr, colour, palette::outlineUi, 2);
    cairo_move_to(cr, x0 + 6, cy - h / 2 + 4);
    cairo_curve_to(cr, cx - w / 4, cy - h / 2 - 0.5, cx + w / 4, cy - h / 2 - 0.5, x1 - 6,
                   cy - h / 2 + 4);
    strokeOnly(cr, palette::white, 2, 0.4);
}

void stoneCourses(cairo_t* cr, double x0, double x1, double y0, double y1, double course,
                  unsigned seed) {
    // One generator serves the whole wall, so an added or dropped draw changes the stones after
    // it. The course height must be above zero, as it drives both loops. Stones may run past the
    // rectangle, so the caller's clip has to trim them.
    Rng rng(seed);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    setColor(cr, palette::mortar);
    cairo_fill(cr);
    int row = 0;
    for (double y = y0; y < y1; y += course, ++row) {
        // Odd rows start 8 to 16 units to the left and even rows 0 to 6, which keeps the upright
        // joints of neighbouring rows from lining up.
        double x = x0 - (row % 2 ? rng.range(8, 16) : rng.range(0, 6));
        while (x < x1) {
            const double w = rng.range(course * 1.5, course * 2.4);
            const Rgb c = palette::stone.lighter(rng.range(-0.07, 0.08));
            // Each stone is drawn 1 unit smaller on every side, so 2 units of the mortar beneath
            // show between neighbours. With a course of 20, stones take up 30 to 48 in width and
            // are 18 high.
            roundedRectPath(cr, x + 1, y + 1, w - 2, course - 2, course * 0.28);
            setLinearGradient(
                cr, x, y, x + w * 0.4, y + course,
                {{0, c.lighter(0.16)}, {0.5, c}, {1, mixRgb(c, palette::stoneShadow, 0.35)}});
            cairo_fill(cr);
            // Lit top edge, shaded bottom edge.
            cairo_move_to(cr, x + course * 0.35, y + 2.2);
            cairo_line_to(cr, x + w - course * 0.35, y + 2.2);
            strokeOnly(cr, palette::white, 1.1, 0.35);
            cairo_move_to(cr, x + course * 0.3, y + course - 1.8);
            cairo_line_to(cr, x + w - course * 0.3, y + course - 1.8);
            strokeOnly(cr, palette::stoneShadow, 1.2, 0.45);
            // A crack or a pit here and there.
            if (rng.next() < 0.18) {
                const double px = x + rng.range(w * 0.3, w * 0.7), py = y + course * 0.5;
                cairo_move_to(cr, px, py - 2);
                cairo_line_to(cr, px + 2, py);
                cairo_line_to(cr, px + 1, py + 2.5);
                strokeOnly(cr, palette::stoneShadow, 0.9, 0.6);
            }
            x += w;
        }
    }
}

// ---- figures for the help picture ----

void knightFigure(cairo_t* cr, double x, double y, double s, double cannonAngle) {
    // Until the matching restore the feet are at the origin and up is negative. Line widths are
    // scaled by s too.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    groundShadow(cr, 0, 0, 18, 3.5);
    // Cape behind.
    cairo_move_to(cr, -9, -28);
    cairo_curve_to(cr, -15, -18, -16, -8, -14, -2);
    cairo_line_to(cr, 14, -2);
    cairo_curve_to(cr, 16, -8, 15, -18, 9, -28);
    cairo_close_path(cr);
    shadedFill(cr, palette::cape);
    // Legs and boots.
    for (int sd : {-1, 1}) {
        // The sign mirrors the centre of the leg, while the 3.5 is half its width and is taken off
        // on both sides.
        roundedRectPath(cr, sd * 5 - 3.5, -12, 7, 11, 2.5);
        shadedFill(cr, palette::steel);
        ellipsePath(cr, sd * 5.5, -1.5, 5, 2.8);
        shadedFill(cr, palette::steelShadow);
    }
    // Body.
    cairo_move_to(cr, -10, -28);
    cairo_curve_to(cr, -12, -20, -11, -12, -8, -10);
    cairo_line_to(cr, 8, -10);
    cairo_curve_to(cr, 11, -12, 12, -20, 10, -28);
    cairo_close_path(cr);
    shadedFill(cr, palette::steel);
    cairo_move_to(cr, -9, -14);
    cairo_line_to(cr, 9, -14);
    strokeOnly(cr, palette::woodGrain, 2.4);
    // Head: a round helmet with an open face.
    ellipsePath(cr, 0, -39, 12, 12);
    shadedFill(cr, palette::steel);
    ellipsePath(cr, 0, -37, 7.5, 6.5);
    flatFill(cr, Rgb::hex(0xFFD3A8), kLine, 1.4);
    for (int sd : {-1, 1}) {
        ellipsePath(cr, sd * 2.8, -37.5, 1.2, 1.6);
        flatFill(cr, kLine, kLine, 0);
    }
    cairo_move_to(cr, -2.5, -34);
    cairo_curve_to(cr, -1, -32.5, 1, -32.5, 2.5, -34);
    strokeOnly(cr, kLine, 1);
    highlight(cr, -5, -45, 4, 2.5, 0.7);
    // Plume.
    cairo_move_to(cr, 0, -50);
    cairo_curve_to(cr, -2, -60, 6, -64, 12, -60);
    cairo_curve_to(cr, 8, -58, 6, -54, 4, -50);
    cairo_close_path(cr);
    shadedFill(cr, palette::plume);
    // The hand cannon on the shoulder, turned by `cannonAngle` from straight up.
    cairo_save(cr);
    // Turns the cannon about the shoulder. The barrel is drawn from 2 below this point to 22 above
    // it, so angle 0 points straight up and positive angles lean it to the viewer's right.
    cairo_translate(cr, 9, -28);
    cairo_rotate(cr, cannonAngle);
    roundedRectPath(cr, -4.5, -20, 9, 22, 3);
    shadedFill(cr, Rgb::hex(0x8D6E63));
    roundedRectPath(cr, -5.5, -22, 11, 5, 2);
    shadedFill(cr, palette::princessCrown);
    cairo_restore(cr);
    // The hand comes after the inner restore, so it stays in place as the cannon turns and covers
    // the pivot.
    ellipsePath(cr, 9, -26, 4, 4);
    shadedFill(cr, palette::steel);
    cairo_restore(cr);
}

void goblinFigure(cairo_t* cr, double x, double y, double s, double armsUp) {
    const Rgb skin = palette::goblinA;
    // The origin is at the top of the tunic, not the ground: the shoes are about 21 units below it
    // and the head is above.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // Arms raised in panic.
    for (int sd : {-1, 1}) {
        // The hands move from (19, -6) at armsUp 0 to (16, -20) at 1, mirrored for the other arm,
        // so they draw in as they rise.
        const double hx = sd * (16 + 3 * (1 - armsUp)), hy = -6 - 14 * armsUp;
        cairo_move_to(cr, sd * 6, 4);
        cairo_curve_to(cr, sd * 12, 2, hx, hy + 8, hx, hy);
        // A wide dark stroke goes under a narrower skin one, which leaves a 1.5 outline on each
        // side: (6.5 - 3.5) / 2. The legs do the same with 6 and 3.
        strokeOnly(cr, kLine, 6.5);
        cairo_move_to(cr, sd * 6, 4);
        cairo_curve_to(cr, sd * 12, 2, hx, hy + 8, hx, hy);
        strokeOnly(cr, skin, 3.5);
        ellipsePath(cr, hx, hy, 3.6, 3.6);
        shadedFill(cr, skin, kLine, 1.5);
    }
    // Legs.
    for (int sd : {-1, 1}) {
        cairo_move_to(cr, sd * 4, 12);
        cairo_line_to(cr, sd * 7, 20);
        strokeOnly(cr, kLine, 6);
        cairo_move_to(cr, sd * 4, 12);
        cairo_line_to(cr, sd * 7, 20);
        strokeOnly(cr, skin, 3);
        ellipsePath(cr, sd * 8.5, 21, 4, 2.4);
        shadedFill(cr, Rgb::hex(0x7A4A24), kLine, 1.4);
    }
    // Tunic.
    cairo_move_to(cr, -6, 0);
    cairo_curve_to(cr, -9, 6, -10, 11, -9, 14);
    cairo_line_to(cr, 9, 14);
    cairo_curve_to(cr, 10, 11, 9, 6, 6, 0);
    cairo_close_path(cr);
    shadedFill(cr, Rgb::hex(0xA0703C));
    // Ears then the big head.
    for (int sd : {-1, 1}) {
        cairo_move_to(cr, sd * 9, -13);
        cairo_curve_to(cr, sd * 16, -16, sd * 21, -20, sd * 25, -22);
        cairo_curve_to(cr, sd * 21, -14, sd * 17, -8, sd * 10, -7);
        cairo_close_path(cr);
        shadedFill(cr, skin, kLine, 1.6);
    }
    ellipsePath(cr, 0, -11, 12, 11);
    shadedFill(cr, skin, kLine, 1.8);
    highlight(cr, -5, -17, 5, 3, 0.5);
    for (int sd : {-1, 1}) {
        ellipsePath(cr, sd * 4.5, -13, 3.6, 4.2);
        flatFill(cr, palette::white, kLine, 1.2);
        ellipsePath(cr, sd * 4.2, -12.5, 1.4, 1.6);
        flatFill(cr, kLine, kLine, 0);
    }
    // A panicked open grin.
    cairo_move_to(cr, -6, -5);
    cairo_curve_to(cr, -4, 1, 4, 1, 6, -5);
    cairo_close_path(cr);
    flatFill(cr, Rgb::hex(0x5A1E16), kLine, 1.3);
    cairo_move_to(cr, -4.5, -4.6);
    cairo_line_to(cr, 4.5, -4.6);
    strokeOnly(cr, palette::white, 1.4);
    cairo_restore(cr);
}

void princessFigure(cairo_t* cr, double x, double y, double s) {
    // The origin lies in the dress, with the cloud 14 units below. That cloud goes first so the
    // dress sits on it, and its fixed seed gives the same puffs each time.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // Her little cloud.
    cloud(cr, 0, 14, 44, 15, 77);
    // Dress, a bell.
    cairo_move_to(cr, -6, -8);
    cairo_curve_to(cr, -10, 0, -15, 6, -16, 11);
    cairo_curve_to(cr, -6, 14, 6, 14, 16, 11);
    cairo_curve_to(cr, 15, 6, 10, 0, 6, -8);
    cairo_close_path(cr);
    shadedFill(cr, palette::princessDress);
    cairo_move_to(cr, -15, 10.5);
    cairo_curve_to(cr, -6, 13.5, 6, 13.5, 15, 10.5);
    strokeOnly(cr, palette::princessTrim, 2);
    // Wand arm and star.
    cairo_move_to(cr, 6, -4);
    cairo_line_to(cr, 14, -9);
    strokeOnly(cr, kLine, 5);
    cairo_move_to(cr, 6, -4);
    cairo_line_to(cr, 14, -9);
    strokeOnly(cr, Rgb::hex(0xFFD3A8), 2.6);
    cairo_move_to(cr, 14, -9);
    cairo_line_to(cr, 19, -19);
    strokeOnly(cr, palette::woodGrain, 1.6);
    glow(cr, 19.5, -20, 7, palette::princessCrown, Rgb::hex(0xFFF3C4), 0.8);
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between radius 4.2 and 1.8, beginning with a tip
        // straight up, which makes a five-pointed star.
        const double r = i % 2 ? 1.8 : 4.2, a = -kPi / 2 + i * kPi / 5;
        star.push_back({19.5 + std::cos(a) * r, -20 + std::sin(a) * r});
    }
    polygonPath(cr, star);
    flatFill(cr, palette::princessCrown, kLine, 1);
    // Head, hair, crown.
    ellipsePath(cr, 0, -17, 11, 10.5);
    // This larger disc is the hair. The face covers its middle, and a fringe is laid over the
    // forehead afterwards.
    shadedFill(cr, Rgb::hex(0xFFB74D));
    ellipsePath(cr, 0, -15.5, 8.5, 8);
    shadedFill(cr, Rgb::hex(0xFFD3A8), kLine, 1.5);
    cairo_move_to(cr, -8.5, -17);
    cairo_curve_to(cr, -6, -24, 4, -25, 8.5, -17);
    cairo_curve_to(cr, 3, -20, -3, -20, -8.5, -17);
    cairo_close_path(cr);
    flatFill(cr, Rgb::hex(0xFFB74D), kLine, 1.2);
    for (int sd : {-1, 1}) {
        ellipsePath(cr, sd * 3, -15, 1.2, 1.6);
        flatFill(cr, kLine, kLine, 0);
        ellipsePath(cr, sd * 5.5, -12, 1.8, 1.1);
        setColor(cr, Rgb::hex(0xFF8A80), 0.7);
        cairo_fill(cr);
    }
    cairo_move_to(cr, -2.5, -11.5);
    cairo_curve_to(cr, -1, -9.5, 1, -9.5, 2.5, -11.5);
    strokeOnly(cr, kLine, 1);
    polygonPath(cr, {{-6, -24}, {-6, -31}, {-3, -27}, {0, -32}, {3, -27}, {6, -31}, {6, -24}});
    shadedFill(cr, palette::princessCrown, kLine, 1.4);
    cairo_restore(cr);
}

// At angle 0 the rocket points up, with its nose at -10 and the trail reaching 40 below the
// origin. Positive angles turn it clockwise.
void rocket(cairo_t* cr, double x, double y, double angle, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, s, s);
    // The trail behind it, fading.
    cairo_move_to(cr, -3, 8);
    cairo_curve_to(cr, -5, 20, -2, 30, 0, 40);
    cairo_curve_to(cr, 2, 30, 5, 20, 3, 8);
    cairo_close_path(cr);
    // The gradient is set in the turned space, so the trail fades along the rocket whichever way
    // it points.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 8, 0, 40);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.3, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The fins come before the body, so the hull covers their inner edges.
    for (int sd : {-1, 1}) {
        polygonPath(cr, {{sd * 3, 2}, {sd * 7, 9}, {sd * 3, 7}});
        flatFill(cr, palette::plume, kLine, 1.2);
    }
    cairo_move_to(cr, 0, -10);
    cairo_curve_to(cr, 4, -6, 4, 4, 3, 8);
    cairo_line_to(cr, -3, 8);
    cairo_curve_to(cr, -4, 4, -4, -6, 0, -10);
    cairo_close_path(cr);
    shadedFill(cr, palette::steel, kLine, 1.4);
    cairo_move_to(cr, 0, -10);
    cairo_curve_to(cr, 2.5, -8, 3, -6, 3.2, -4.5);
    cairo_line_to(cr, -3.2, -4.5);
    cairo_curve_to(cr, -3, -6, -2.5, -8, 0, -10);
    cairo_close_path(cr);
    flatFill(cr, palette::plume, kLine, 1.2);
    cairo_restore(cr);
}

void burst(cairo_t* cr, double x, double y, double r, Rgb centre, Rgb edge) {
    glow(cr, x, y, r, centre, edge, 0.9);
    std::vector<Point> pts;
    for (int i = 0; i < 16; ++i) {
        // Sixteen points alternate between 0.72 r and 0.38 r to make eight spikes. The 0.2 radian
        // twist keeps the tips out of line with the sparks, which sit at exact eighths of a turn.
        const double rr = i % 2 ? r * 0.38 : r * 0.72, a = i * kPi / 8 + 0.2;
        pts.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
    }
    polygonPath(cr, pts);
    setColor(cr, Rgb::hex(0xFFF3C4), 0.9);
    cairo_fill_preserve(cr);
    strokeOnly(cr, edge.lighter(-0.2), 1.2, 0.8);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        // The sparks reach 1.02 r, slightly beyond the given radius.
        ellipsePath(cr, x + std::cos(a) * r * 0.95, y + std::sin(a) * r * 0.95, r * 0.07, r * 0.07);
        setColor(cr, edge, 0.9);
        cairo_fill(cr);
    }
}

void fingerTap(cairo_t* cr, double x, double y, double s) {
    // Rings where the fingertip touches.
    for (int i = 0; i < 2; ++i) {
        // The rings are half as high as wide, so they seem to lie flat: 6 by 3, then 11 by 5.5,
        // times s. They are drawn before the scale, so their line stays 1.6 at any size.
        ellipsePath(cr, x, y, (6 + i * 5) * s, (3 + i * 2.5) * s);
        strokeOnly(cr, palette::white, 1.6, 0.9 - i * 0.35);
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // The fingertip is at the origin, so the tilt swings the hand around it and the tip stays on
    // (x, y).
    cairo_rotate(cr, -0.35);
    // A pointing hand: finger up to (0, 0), fist below.
    roundedRectPath(cr, -3, 0, 6, 15, 3);
    shadedFill(cr, Rgb::hex(0xFFD3A8), kLine, 1.5);
    roundedRectPath(cr, -5, 11, 14, 13, 5);
    shadedFill(cr, Rgb::hex(0xFFD3A8), kLine, 1.5);
    cairo_move_to(cr, 3, 14);
    cairo_line_to(cr, 8.5, 14);
    cairo_move_to(cr, 3, 18);
    cairo_line_to(cr, 8.5, 18);
    strokeOnly(cr, kLine, 1);
    // The cuff starts at 23 and the fist ends at 24, so it covers the fist's lower edge.
    roundedRectPath(cr, -5.5, 23, 15, 6, 2);
    shadedFill(cr, palette::cape, kLine, 1.5);
    cairo_restore(cr);
}

}  // namespace artgen::scenery
