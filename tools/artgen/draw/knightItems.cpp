// Still pictures of the knight's domain: his three rockets, the pickup bubbles,
// the mega-blast wave, the slow-motion vignette, the banners and the points.
#include <cmath>
#include <cstdint>
#include <string>

#include "draw/knight_parts.h"
#include "draw/powerGlyphs.h"

namespace artgen::kn {
namespace {

// The little rocket, nose up; colours make the classic and the cursed kinds.
void rocketBody(cairo_t* cr, double cx, double top, Rgb body, Rgb trim, Rgb window) {
    const double w = 5.2, bodyBottom = top + 18;
    // Fins behind the body.
    for (int s = -1; s <= 1; s += 2) {
        polygonPath(cr, {{cx + s * 3, bodyBottom - 8},
                         {cx + s * 9, bodyBottom + 0.5},
                         {cx + s * 8.5, bodyBottom + 3},
                         {cx + s * 3, bodyBottom}});
        shade(cr, trim, 1.5);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + w * 1.1, top + 4, cx + w, top + 9, cx + w * 0.85, bodyBottom);
    cairo_line_to(cr, cx - w * 0.85, bodyBottom);
    cairo_curve_to(cr, cx - w, top + 9, cx - w * 1.1, top + 4, cx, top);
    cairo_close_path(cr);
    shade(cr, body, 1.5);
    // Nose cone cap.
    cairo_save(cr);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + w * 1.1, top + 4, cx + w, top + 9, cx + w * 0.85, bodyBottom);
    cairo_line_to(cr, cx - w * 0.85, bodyBottom);
    cairo_curve_to(cr, cx - w, top + 9, cx - w * 1.1, top + 4, cx, top);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - 8, top - 1, 16, 6.5);
    shade(cr, trim, 1.2);
    cairo_restore(cr);
    // Porthole and a gleam.
    ellipsePath(cr, cx, top + 9.5, 2.3, 2.3);
    shade(cr, window, 1.2);
    highlight(cr, cx - 2.5, top + 8, 1.4, 4, 0.7);
    // The centre fin in front.
    roundedRectPath(cr, cx - 1.1, bodyBottom - 6, 2.2, 8.5, 1);
    shade(cr, trim, 1.2);
}

void exhaust(cairo_t* cr, double cx, double y, double len, Rgb outer, Rgb inner) {
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, 1, -1);
    flamePath(cr, 0, 0, 6, len, 0);
    cairo_restore(cr);
    setLinearGradient(cr, cx, y, cx, y + len, {{0, inner}, {1, outer}});
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, 1, -1);
    flamePath(cr, 0, 0, 3, len * 0.55, 0);
    cairo_restore(cr);
    setColor(cr, palette::white, 0.9);
    cairo_fill(cr);
}

void classicRocket(cairo_t* cr) {
    puff(cr, 14, 29.5, 2.2, col::smoke, 0.55);
    puff(cr, 18, 27.5, 2.6, col::smoke, 0.75);
    exhaust(cr, 16, 21, 9, palette::fire2, palette::fire1);
    rocketBody(cr, 16, 2, palette::steel, palette::plume, Rgb::hex(0x81D4FA));
}

// A flame tongue hanging down from (x, y), for trails.
void trailFlame(cairo_t* cr, double x, double y, double w, double len, double lean) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, -1);
    flame(cr, 0, 0, w, len, lean, 1, true);
    cairo_restore(cr);
}

void fireRocket(cairo_t* cr) {
    softGlow(cr, 16, 16, 16, palette::fire1, 0.6);
    // Three tongues of fire stream behind the burning rocket.
    trailFlame(cr, 11.5, 17, 7, 12, -2);
    trailFlame(cr, 20.5, 17, 7, 12, 2);
    trailFlame(cr, 16, 18, 10, 14, 0);
    rocketBody(cr, 16, 2, Rgb::hex(0xFFCC80), palette::fire3, palette::fire1);
    // Flames lick up the sides of the body.
    flame(cr, 11, 14, 4.5, 8, -1.5, 0.95);
    flame(cr, 21, 14, 4.5, 8, 1.5, 0.95);
    for (int i = 0; i < 3; ++i) {
        const double x = 7 + i * 9, y = 28 - (i % 2) * 3;
        softGlow(cr, x, y, 3, palette::fire2, 0.8);
        ellipsePath(cr, x, y, 1.1, 1.1);
        setColor(cr, Rgb::hex(0xFFF3B0));
        cairo_fill(cr);
    }
}

void cursedRocket(cairo_t* cr) {
    softGlow(cr, 16, 14, 16, palette::curse1, 0.6);
    // A wavy purple trail with sparks; kept bold since it is shown at half size.
    cairo_move_to(cr, 16, 20);
    cairo_curve_to(cr, 11, 24, 21, 27, 15, 31);
    cairo_set_line_width(cr, 4.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::curse1, 0.8);
    cairo_stroke(cr);
    exhaust(cr, 16, 20.5, 7, palette::curse2, palette::curseSpark);
    rocketBody(cr, 16, 1.5, Rgb::hex(0xB39DDB), palette::curse2, palette::curseSpark);
    twinkle(cr, 8, 24, 3.2, palette::curseSpark);
    twinkle(cr, 24, 20, 2.8, palette::curseSpark);
    twinkle(cr, 21.5, 29.5, 2.2, palette::curseSpark);
}

// The mega-blast wave rises from the knight: its front is a wide arc, highest
// over him, and everything flies outward from the arc's centre far below.
constexpr double kWaveW = 570, kWaveH = 264, kWaveCx = kWaveW / 2;
constexpr double kWaveApex = 48, kWaveDrop = 96;
constexpr double kWaveOy = kWaveApex + kWaveCx * kWaveCx / (2 * kWaveDrop);

double waveFront(double x) {
    const double u = (x - kWaveCx) / kWaveCx;
    return kWaveApex + kWaveDrop * u * u;
}

double smoothStep(double a, double b, double t) {
    const double u = clamp01((t - a) / (b - a));
    return u * u * (3 - 2 * u);
}

// A slow, organic churn in -1..1 (crossed sine waves), `phase` to vary it.
double waveChurn(double x, double y, double phase) {
    const double a = std::sin(x * 0.043 + 1.7 * std::sin(y * 0.061 + phase) + phase * 2.3);
    const double b = std::sin(y * 0.052 + 1.3 * std::sin(x * 0.029 - phase) - phase);
    return 0.6 * a * b + 0.4 * std::sin((x + y * 0.6) * 0.021 + phase * 3.1);
}

// The flame licks along the front: where each stands, its half width, height and lean.
struct WaveLick {
    double x, halfWidth, height, lean;
};
std::vector<WaveLick> waveLicks() {
    std::vector<WaveLick> licks;
    Rng rng(4242);
    for (int i = 0; i < 13; ++i) {
        const double x = 34 + i * 41.8 + rng.range(-9, 9);
        const double taper = 1 - 0.4 * std::abs(x - kWaveCx) / kWaveCx;
        const double lean = (x - kWaveCx) / kWaveCx * 6 + rng.range(-4, 4);
        licks.push_back({x, rng.range(11, 18) * taper, rng.range(20, 40) * taper, lean});
    }
    return licks;
}

// Opacity of the licks at `e` units ahead of the front, over front position `xf`;
// `q` returns how far up the lick the point is (0 root, 1 tip).
double lickAlpha(const std::vector<WaveLick>& licks, double xf, double e, double& q) {
    double best = 0;
    q = 0;
    if (e < -2) return 0;
    for (const WaveLick& l : licks) {
        const double t = std::max(0.0, e) / l.height;
        if (t >= 1) continue;
        // Each lick bends and wavers a little as it rises, like a flame.
        const double sway = l.lean * t * t + 0.25 * l.halfWidth * std::sin(t * 5 + l.x) * t;
        const double across = std::abs(xf - l.x - sway) / l.halfWidth;
        const double edge = std::pow(1 - t, 0.85) - across;
        const double a = smoothStep(-0.05, 0.45, edge) * (1 - smoothStep(0.6, 1, t));
        if (a > best) {
            best = a;
            q = t;
        }
    }
    return best;
}


// Colour and opacity of the wave at `d` units behind its front (negative: ahead).
struct WaveStop {
    double d;
    Rgb c;
    double a;
};
void waveColour(double d, double& r, double& g, double& b, double& a) {
    static const WaveStop stops[] = {
        {-34, Rgb::hex(0xFFC940), 0},    {-18, Rgb::hex(0xFFD54F), 0.16},
        {-7, Rgb::hex(0xFFE98A), 0.42},  {-1.5, Rgb::hex(0xFFFDF0), 0.95},
        {0, palette::white, 1},          {4, Rgb::hex(0xFFFFF0), 0.97},
        {13, Rgb::hex(0xFFF176), 0.92},  {30, Rgb::hex(0xFFCA28), 0.85},
        {52, palette::fire1, 0.74},      {90, Rgb::hex(0xFF7A1A), 0.5},
        {140, Rgb::hex(0xFF6A1A), 0.18}, {190, Rgb::hex(0xFF6A1A), 0}};
    const int n = sizeof(stops) / sizeof(stops[0]);
    if (d <= stops[0].d || d >= stops[n - 1].d) {
        a = 0;
        r = g = b = 0;
        return;
    }
    int k = 0;
    while (stops[k + 1].d < d) ++k;
    const WaveStop &s0 = stops[k], &s1 = stops[k + 1];
    const double t = (d - s0.d) / (s1.d - s0.d);
    r = s0.c.r + (s1.c.r - s0.c.r) * t;
    g = s0.c.g + (s1.c.g - s0.c.g) * t;
    b = s0.c.b + (s1.c.b - s0.c.b) * t;
    a = s0.a + (s1.a - s0.a) * t;
}

// The glowing band itself, computed per pixel so every falloff stays soft:
// white-hot at the front, through yellow and orange to nothing behind, with
// a slow churn of fire inside and every border of the picture faded out.
void waveBand(cairo_t* cr) {
    double sx = 1, sy = 1;
    cairo_user_to_device_distance(cr, &sx, &sy);
    const double s = std::abs(sx);
    const int pw = static_cast<int>(std::ceil(kWaveW * s)),
              ph = static_cast<int>(std::ceil(kWaveH * s));
    cairo_surface_t* band = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_surface_flush(band);
    unsigned char* data = cairo_image_surface_get_data(band);
    const int stride = cairo_image_surface_get_stride(band);
    const std::vector<WaveLick> licks = waveLicks();
    const Rgb lickStops[] = {Rgb::hex(0xFFFDE8), Rgb::hex(0xFFE566), palette::fire1,
                             Rgb::hex(0xFF7A1A)};
    for (int j = 0; j < ph; ++j) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + j * stride);
        const double y = (j + 0.5) / s;
        for (int i = 0; i < pw; ++i) {
            const double x = (i + 0.5) / s;
            const double u = (x - kWaveCx) / kWaveCx;
            const double slope = 2 * kWaveDrop * u / kWaveCx;
            const double norm = std::sqrt(1 + slope * slope);
            // A slight ripple keeps the front from looking ruled.
            const double ripple = 2 * waveChurn(x, 0, 0.4);
            double d = (y - waveFront(x) - ripple) / norm;
            if (d > 10) {
                // Deeper in, the bands churn like billowing fire.
                d += waveChurn(x, y, 1.1) * std::min(1.0, (d - 10) / 30) * 12;
            }
            double r, g, b, a;
            waveColour(d, r, g, b, a);
            if (d > 30) a *= 1 + 0.18 * waveChurn(x, y, 2.6);
            // Flame licks ahead of the front, laid over its glow.
            double q;
            const double la = lickAlpha(licks, x + d * slope / norm, -d, q);
            if (la > 0) {
                const double k = std::min(q * 3, 2.999);
                const int ki = static_cast<int>(k);
                const Rgb &c0 = lickStops[ki], &c1 = lickStops[ki + 1];
                const double f = k - ki, lr = c0.r + (c1.r - c0.r) * f,
                             lg = c0.g + (c1.g - c0.g) * f, lb = c0.b + (c1.b - c0.b) * f;
                const double out = la * 0.95 + a * (1 - la * 0.95);
                r = (lr * la * 0.95 + r * a * (1 - la * 0.95)) / out;
                g = (lg * la * 0.95 + g * a * (1 - la * 0.95)) / out;
                b = (lb * la * 0.95 + b * a * (1 - la * 0.95)) / out;
                a = out;
            }
            a *= smoothStep(0, 12, y) * smoothStep(0, 48, kWaveH - y) * smoothStep(0, 34, x) *
                 smoothStep(0, 34, kWaveW - x);
            a = clamp01(a);
            auto byte = [a](double v) {
                return static_cast<std::uint32_t>(std::lround(clamp01(v) * a * 255));
            };
            row[i] = (static_cast<std::uint32_t>(std::lround(a * 255)) << 24) | byte(r) << 16 |
                     byte(g) << 8 | byte(b);
        }
    }
    cairo_surface_mark_dirty(band);
    cairo_save(cr);
    cairo_scale(cr, 1 / s, 1 / s);
    cairo_set_source_surface(cr, band, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(band);
}

// Unit vector from the blast's centre through (x, y): the way debris flies.
void outward(double x, double y, double& dx, double& dy) {
    const double vx = x - kWaveCx, vy = y - kWaveOy, len = std::hypot(vx, vy);
    dx = vx / len;
    dy = vy / len;
}

// A spark flying outward: a hot head with a tail fading back towards the wave.
void waveSpark(cairo_t* cr, double hx, double hy, double len, double w, double alpha) {
    double dx, dy;
    outward(hx, hy, dx, dy);
    const double tx = hx - dx * len, ty = hy - dy * len;
    const double nx = -dy * w / 2, ny = dx * w / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, hx + nx, hy + ny);
    cairo_arc(cr, hx, hy, w / 2, std::atan2(ny, nx), std::atan2(ny, nx) + kPi);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(hx, hy, tx, ty);
    const Rgb head = Rgb::hex(0xFFFDE8), tail = palette::fire1;
    cairo_pattern_add_color_stop_rgba(p, 0, head.r, head.g, head.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 0.88, 0.45, alpha * 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, tail.r, tail.g, tail.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    softGlow(cr, hx, hy, w * 2.6, Rgb::hex(0xFFE082), alpha * 0.6);
}

// A glowing chip of debris, turned by `spin`, with a faint trail behind it.
void waveShard(cairo_t* cr, double x, double y, double size, double spin) {
    double dx, dy;
    outward(x, y, dx, dy);
    softGlow(cr, x, y, size * 2.4, palette::fire1, 0.45);
    waveSpark(cr, x - dx * size * 0.6, y - dy * size * 0.6, size * 3.2, size * 0.9, 0.45);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, spin);
    polygonPath(cr, {{-size, -size * 0.35},
                     {size * 0.15, -size * 0.75},
                     {size * 0.95, size * 0.1},
                     {-size * 0.2, size * 0.7}});
    setLinearGradient(cr, -size, -size, size, size,
                      {{0, Rgb::hex(0xFFF8D0)}, {0.5, Rgb::hex(0xFFCA28)}, {1, Rgb::hex(0xFF8F00)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(0.6, size * 0.18));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, palette::fire2, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void megaBlastWave(cairo_t* cr) {
    waveBand(cr);
    Rng rng(5150);
    // Sparks streak out ahead of the wave.
    for (int i = 0; i < 34; ++i) {
        const double x = rng.range(30, kWaveW - 30);
        const double ahead = rng.range(8, 40);
        double dx, dy;
        outward(x, waveFront(x), dx, dy);
        const double hx = x + dx * ahead, hy = waveFront(x) + dy * ahead;
        if (hy < 8) continue;
        waveSpark(cr, hx, hy, rng.range(12, 28), rng.range(1.6, 3.2), rng.range(0.7, 1));
    }
    // Glowing shards of the blast thrown outward.
    for (int i = 0; i < 16; ++i) {
        const double x = 30 + i * 34 + rng.range(-8, 8);
        const double ahead = rng.range(14, 36);
        double dx, dy;
        outward(x, waveFront(x), dx, dy);
        const double sx = x + dx * ahead, sy = waveFront(x) + dy * ahead;
        if (sy < 9) continue;
        waveShard(cr, sx, sy, rng.range(2.6, 4.6), rng.range(0, 2 * kPi));
    }
    // Twinkles caught in the glow of the front.
    for (int i = 0; i < 14; ++i) {
        const double x = rng.range(30, kWaveW - 30);
        const double y = waveFront(x) - rng.range(2, 24);
        if (y < 8) continue;
        twinkle(cr, x, y, rng.range(4, 8), Rgb::hex(0xFFF59D), 1, rng.range(0, 0.8));
    }
}

void slowMotionVignette(cairo_t* cr) {
    const double w = 570, h = 380, cx = w / 2, cy = h / 2;
    // Radial vignette, clear over the play area.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, w * 0.62, h * 0.66);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    const Rgb a = palette::slow1, b = palette::slow2;
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.55, a.r, a.g, a.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.78, a.r, a.g, a.b, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, 0.75);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // Faint ripples of warped time.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, w / h, 1);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, h * (0.43 + i * 0.05), 0, 2 * kPi);
        cairo_restore(cr);
        cairo_set_line_width(cr, 3 - i * 0.7);
        setColor(cr, palette::white, 0.22 - i * 0.05);
        cairo_stroke(cr);
    }
    // Clock ticks around the border, like a great slow dial.
    for (int i = 0; i < 60; ++i) {
        const double ang = i * kPi / 30;
        const double ex = std::cos(ang), ey = std::sin(ang);
        const double rx = w * 0.5 - 14, ry = h * 0.5 - 14;
        const double big = i % 5 == 0 ? 1 : 0;
        const double len = big ? 14 : 6;
        const double x0 = cx + ex * rx, y0 = cy + ey * ry;
        const double x1 = cx + ex * (rx - len), y1 = cy + ey * (ry - len);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, big ? 5 : 2.5);
        setColor(cr, palette::white, big ? 0.55 : 0.35);
        cairo_stroke(cr);
    }
    // Frosty sparkles in the corners.
    Rng rng(2024);
    for (int i = 0; i < 26; ++i) {
        const double ang = rng.range(0, 2 * kPi);
        const double rr = rng.range(0.8, 1.15);
        const double x = cx + std::cos(ang) * w * 0.5 * rr, y = cy + std::sin(ang) * h * 0.5 * rr;
        if (x < 6 || x > w - 6 || y < 6 || y > h - 6) continue;
        twinkle(cr, x, y, rng.range(3, 7), Rgb::hex(0xE0F7FA), 0.8, rng.range(0, 0.8));
    }
}

// Word art fitted to a width: shrinks the size until the text fits.
double fitSize(cairo_t* cr, const std::string& text, double size, double maxW) {
    const double tw = textWidth(cr, "Comic Neue:bold", text, size);
    return tw > maxW ? size * maxW / tw : size;
}

void fireBanner(cairo_t* cr) {
    const std::string text = "FIRE BLAST!";
    const double size = fitSize(cr, text, 44, 226);
    ellipseGlow(cr, 124, 38, 118, 30, palette::fire1, 0.45);
    for (int i = 0; i < 9; ++i) {
        const double x = 30 + i * 23.5;
        flame(cr, x, 44, 18, 30 + 8 * std::sin(i * 2.2), std::sin(i * 1.7) * 4, 0.95);
    }
    paintedText(cr, text, 124, 40, size, Rgb::hex(0xFFF59D), palette::fire2, 2.4);
}

void slowBanner(cairo_t* cr) {
    const std::string text = "SLOW MOTION!";
    const double size = fitSize(cr, text, 42, 222);
    ellipseGlow(cr, 124, 36, 118, 30, palette::slow1, 0.45);
    // Motion streaks trailing to the left.
    for (int i = 0; i < 4; ++i) {
        const double y = 22 + i * 9;
        streak(cr, 40 - i * 4, y, 4 + i * 2, y, 4, palette::slow1, 0.8);
    }
    paintedText(cr, text, 128, 36, size, palette::white, Rgb::hex(0x26C6DA), 2.4);
    twinkle(cr, 236, 16, 6, palette::white, 0.9);
    twinkle(cr, 18, 56, 4, palette::white, 0.8);
}

void curseBanner(cairo_t* cr) {
    const std::string title = "CURSED!";
    ellipseGlow(cr, 115, 58, 112, 58, palette::curse1, 0.45);
    // A gloomy cloud behind the word.
    cloud(cr,
          {{40, 54, 18},
           {70, 40, 24},
           {105, 33, 27},
           {142, 37, 25},
           {176, 48, 20},
           {196, 60, 14},
           {28, 64, 12},
           {110, 60, 22},
           {70, 62, 18},
           {155, 62, 18}},
          col::curseDeep.lighter(0.12), 0.92);
    const double size = fitSize(cr, title, 58, 210);
    paintedText(cr, title, 115, 48, size, Rgb::hex(0xFCE4FF), palette::curseSpark, 2.6);
    const std::string line = "Spare the princesses!";
    // The hint stands on the open sky: plain white in the dark outline, with a
    // soft drop under it, so it reads on pale blue and on the hills alike.
    const double small = fitSize(cr, line, 20, 212);
    cairo_push_group(cr);
    paintedText(cr, line, 115.5, 99.6, small, palette::outlineUi, palette::outlineUi, kTextOutline);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.45);
    paintedText(cr, line, 115, 98, small, palette::white, palette::white, kTextOutline);
    twinkle(cr, 20, 26, 6, palette::curseSpark);
    twinkle(cr, 212, 20, 7, palette::curseSpark);
    twinkle(cr, 204, 76, 4.5, palette::curseSpark);
}

void pointsStrip(cairo_t* cr) {
    struct Cell {
        const char* text;
        Rgb top, bottom;
    };
    const Cell cells[5] = {{"10", palette::white, Rgb::hex(0xFFE9A8)},
                           {"25", Rgb::hex(0xE6FFB3), palette::grassLight},
                           {"50", Rgb::hex(0xE0F7FA), Rgb::hex(0x4FC3F7)},
                           {"100", Rgb::hex(0xFFF59D), palette::fire1},
                           {"1000", Rgb::hex(0xFFE0B2), palette::fire2}};
    for (int i = 0; i < 5; ++i) {
        const double size = fitSize(cr, cells[i].text, 19, 70);
        paintedText(cr, cells[i].text, 40 + i * 80, 10, size, cells[i].top, cells[i].bottom, 2);
    }
}

}  // namespace

void registerItems(Registry& r) {
    r.add(ImageEntry{"assets/effects/classicShooting.png", 32, 32,
                     [](cairo_t* cr, double) { classicRocket(cr); }});
    r.add(ImageEntry{"assets/effects/fireBlastShooting.png", 32, 32,
                     [](cairo_t* cr, double) { fireRocket(cr); }});
    r.add(ImageEntry{"assets/punishment/punishmentShooting.png", 32, 32,
                     [](cairo_t* cr, double) { cursedRocket(cr); }});

    // The bubbles fill 46 units, their halo to the edge.
    const struct {
        const char* path;
        power::Kind kind;
    } pickups[] = {{"assets/effects/powerUpSlowMotion.png", power::Kind::slowMotion},
                   {"assets/effects/powerUpMegaBlast.png", power::Kind::megaBlast},
                   {"assets/effects/powerUpFireBlast.png", power::Kind::fireBlast}};
    for (const auto& p : pickups) {
        r.add(ImageEntry{p.path, 46, 46, [kind = p.kind](cairo_t* cr, double) {
                             power::pickup(cr, kind, 23, 23, 20.5);
                         }});
    }

    r.add(ImageEntry{"assets/effects/megaBlast.png", 570, 264,
                     [](cairo_t* cr, double) { megaBlastWave(cr); }});
    r.add(ImageEntry{"assets/effects/slowMotion.png", 570, 380,
                     [](cairo_t* cr, double) { slowMotionVignette(cr); }});

    r.add(ImageEntry{"assets/effects/fireBlastInfo.png", 248, 70,
                     [](cairo_t* cr, double) { fireBanner(cr); }});
    r.add(ImageEntry{"assets/effects/slowMotionInfo.png", 248, 70,
                     [](cairo_t* cr, double) { slowBanner(cr); }});
    r.add(ImageEntry{"assets/punishment/punishmentInfo.png", 230, 122,
                     [](cairo_t* cr, double) { curseBanner(cr); }});
    r.add(ImageEntry{"assets/images/points.png", 400, 20,
                     [](cairo_t* cr, double) { pointsStrip(cr); }});
}

}  // namespace artgen::kn
