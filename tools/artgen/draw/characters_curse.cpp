// The curse flaring on an enemy hit by a cursed shot: a violet swirl that
// winds out from a bright flash, throws pink sparks and fades.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "characters_parts.h"

namespace artgen::chars {

namespace {

constexpr double kPi = std::numbers::pi;
const Rgb kDeep = Rgb::hex(0x311B92);

// One spiral arm as a filled ribbon, thick at the heart and thinning to a wisp.
void armPath(cairo_t* cr, double c, double base, double reach, double width) {
    // The spine is sampled at 25 points. Its angle turns back 2.6 rad while its radius grows from
    // 12% to 100% of reach.
    const int steps = 24;
    auto at = [&](double u) {
        const double a = base - 2.6 * u, r = reach * (0.12 + 0.88 * u);
        return Point{c + std::cos(a) * r, c + std::sin(a) * r};
    };
    std::vector<Point> left, right;
    for (int i = 0; i <= steps; ++i) {
        const double u = static_cast<double>(i) / steps;
        // q and o sit 0.01 either side of u, clamped at the ends. The radius grows with u, so with
        // a positive reach they never coincide and dividing by len holds.
        const Point p = at(u), q = at(std::min(1.0, u + 0.01)), o = at(std::max(0.0, u - 0.01));
        const double tx = q.first - o.first, ty = q.second - o.second;
        const double len = std::hypot(tx, ty);
        // Half width starts at 35%, is freed from that cap at u = 0.1625 and falls to 0 at u = 1,
        // where both edges meet. For width 7 it is about 3.0 at u = 1/6.
        const double w = width / 2 * std::pow(1 - u, 0.8) * std::min(1.0, 0.35 + u * 4);
        left.push_back({p.first - ty / len * w, p.second + tx / len * w});
        right.push_back({p.first + ty / len * w, p.second - tx / len * w});
    }
    cairo_new_path(cr);
    cairo_move_to(cr, left[0].first, left[0].second);
    for (const Point& p : left) cairo_line_to(cr, p.first, p.second);
    // Walking the right edge backwards from the tip keeps the outline from crossing itself.
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        cairo_line_to(cr, it->first, it->second);
    cairo_close_path(cr);
}

// Frames 0 to 9 map to t = 0 to 1. The growth input is capped from frame 7 (7 / 9 * 1.4 = 1.09),
// and fading starts at frame 5, the first with t above 0.45.
void curseFrame(cairo_t* cr, int frame) {
    const double t = frame / 9.0;
    const double c = 40;
    const double grow = easeOut(std::min(1.0, t * 1.4));
    const double fade = 1 - easeInOut(std::max(0.0, (t - 0.45) / 0.55));

    // The flash, strongest at the start.
    glow(cr, c, c, 12 + 24 * grow, palette::curse1, palette::curse2, 0.9 * (1 - t * 0.7) * fade);

    // The expanding ring of the shock.
    if (frame >= 1) {
        // The ring has its own clock, 0 on frame 1 and 1 on frame 9, where its alpha reaches 0.
        const double rt = (frame - 1) / 8.0;
        const double rr = 10 + 27 * easeOut(rt);
        cairo_arc(cr, c, c, rr, 0, 2 * kPi);
        cairo_set_line_width(cr, 4.5 * (1 - rt) + 0.6);
        setColor(cr, palette::curse1, 0.8 * (1 - rt));
        cairo_stroke(cr);
    }

    // Three spiral arms winding outwards as they turn.
    const double spin = 0.6 + 3.2 * easeOut(t);
    const double reach = 9 + 24 * grow;
    for (int arm = 0; arm < 3; ++arm) {
        const double base = spin + arm * 2 * kPi / 3;
        const struct {
            double width;
            Rgb inner, outer;
            double alpha;
        } layers[] = {
            {7.0, kDeep, palette::curse2, 0.45},
            {4.6, palette::curse2, palette::curse1, 0.95},
            {1.8, Rgb::hex(0xD1B3FF), palette::white, 0.9},
        };
        // Widest layer first, so each narrower one leaves the last showing as a rim.
        for (const auto& layer : layers) {
            armPath(cr, c, base, reach, layer.width * (0.7 + 0.3 * grow));
            cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, reach);
            const double a = layer.alpha * fade;
            cairo_pattern_add_color_stop_rgba(p, 0, layer.inner.r, layer.inner.g, layer.inner.b, a);
            cairo_pattern_add_color_stop_rgba(p, 0.7, layer.outer.r, layer.outer.g, layer.outer.b,
                                              a);
            cairo_pattern_add_color_stop_rgba(p, 1, layer.outer.r, layer.outer.g, layer.outer.b,
                                              a * 0.3);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }

    // Sparks flung out with a twinkle.
    Rng rng(808);
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * kPi / 10 + rng.range(-0.3, 0.3);
        const double delay = rng.range(0, 0.25);
        const double speed = rng.range(0.8, 1.0);
        // Rebased so that a late spark still ends at t = 1: with delay 0.25, t = 0.5 gives 0.33.
        const double st = std::clamp((t - delay) / (1 - delay), 0.0, 1.0);
        if (st <= 0) continue;
        const double d = 8 + 29 * speed * easeOut(st);
        const double size = (4 + 1.2 * (i % 3)) * std::sin(kPi * std::min(1.0, st * 1.1 + 0.08));
        sparkle(cr, c + std::cos(a) * d, c + std::sin(a) * d, size, palette::curseSpark, 0.95);
    }
    // A bright core that shrinks away.
    glow(cr, c, c, 9 * (1 - t) + 1, palette::white, palette::curseSpark, 0.9 * (1 - t));
}

}  // namespace

void registerCurse(Registry& r) {
    // The 10 frames go with the divisor 9.0 in curseFrame, and the 80 × 80 size with its centre at
    // 40.
    r.add(SheetEntry{"assets/punishment/punishment",
                     {SetEntry{"punishment", 10, 1, 80, 80, -1, -1,
                               [](cairo_t* cr, int frame, double) { curseFrame(cr, frame); }}}});
}

}  // namespace artgen::chars
