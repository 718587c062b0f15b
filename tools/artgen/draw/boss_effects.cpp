// The words of the boss's entrance and the blast that wrecks the ship.
#include <algorithm>
#include <cmath>
#include <string>

#include "boss_parts.h"

namespace artgen::boss {

namespace {

// Painted words sized to fit their box.
void fittedWord(cairo_t* cr, const std::string& word, double w, double h, double maxSize, Rgb top,
                Rgb bottom, double outlineWidth) {
    const double atOne = textWidth(cr, "Comic Neue:bold", word, 1);
    const double size = std::min(maxSize, (w - 2 * outlineWidth - 4) / atOne);
    // A soft dark drop under the letters lifts them off the play field.
    cairo_save(cr);
    cairo_translate(cr, 1.2, 1.8);
    cairo_push_group(cr);
    paintedText(cr, word, w / 2, h / 2, size, kOutline, kOutline, outlineWidth);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.35);
    cairo_restore(cr);
    paintedText(cr, word, w / 2, h / 2, size, top, bottom, outlineWidth);
}

void drawWarning(cairo_t* cr) {
    fittedWord(cr, "WARNING", 166, 38, 34, Rgb::hex(0xFF8A65), Rgb::hex(0xC62828), 2.5);
    // A shine across the top of the letters.
    cairo_save(cr);
    cairo_push_group(cr);
    paintedText(cr, "WARNING", 83, 19,
                std::min(34.0, 156 / textWidth(cr, "Comic Neue:bold", "WARNING", 1)),
                palette::white, palette::white, 0);
    cairo_pattern_t* letters = cairo_pop_group(cr);
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, 6, 0, 20);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(shine, 0.6, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(shine, 0.61, 1, 1, 1, 0);
    cairo_set_source(cr, shine);
    cairo_mask(cr, letters);
    cairo_pattern_destroy(shine);
    cairo_pattern_destroy(letters);
    cairo_restore(cr);
}

void drawGo(cairo_t* cr) {
    fittedWord(cr, "GO!", 86, 52, 46, Rgb::hex(0xFFF59D), Rgb::hex(0xFFA000), 2.5);
}

// The wreck blast, 17 frames in a 365 × 283 frame. The blast centre (182, 138)
// lands on the hull's middle.
constexpr double kBx = 182, kBy = 138;

void firePuff(cairo_t* cr, double x, double y, double r, double heat, double alpha) {
    // heat 1: white-hot yellow; 0: spent, sooty smoke.
    const Rgb hot = mixRgb(palette::fire2, palette::fire1, heat);
    const Rgb smoke = Rgb::hex(0x6E5E4A);
    const Rgb base = mixRgb(smoke, hot, std::clamp(heat * 1.6, 0.0, 1.0));
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.35, r * 0.1, x, y, r);
    const Rgb core = heat > 0.5 ? mixRgb(palette::fire1, palette::white, (heat - 0.5) * 1.4)
                                : base.lighter(0.25);
    cairo_pattern_add_color_stop_rgba(p, 0, core.r, core.g, core.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.7, base.r, base.g, base.b, alpha);
    const Rgb rim = heat > 0.3 ? palette::fire3 : smoke.lighter(-0.3);
    cairo_pattern_add_color_stop_rgba(p, 1, rim.r, rim.g, rim.b, alpha * 0.9);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void drawExplosion(cairo_t* cr, int frame) {
    const double t = frame / 16.0;
    Rng rng(4242);
    // The first flash: a wide burst that grows fast and fades.
    if (t < 0.45) {
        const double k = t / 0.45;
        glow(cr, kBx, kBy, mix(70, 190, easeOut(k)), palette::fire1, palette::fire2, (1 - k) * 0.9);
    }
    // Fire puffs all along the hull, set off one after another.
    struct Puff {
        double x, y, r, delay;
    };
    std::vector<Puff> puffs;
    for (int i = 0; i < 16; ++i) {
        const double a = rng.range(0, 2 * kPi);
        const double d = rng.range(0, 1);
        puffs.push_back({kBx + std::cos(a) * d * 150, kBy + std::sin(a) * d * 50 - 8,
                         rng.range(26, 44) * (1.1 - d * 0.4), rng.range(0, 0.35) * d});
    }
    // Smoke rises behind the flames once they cool.
    for (const Puff& p : puffs) {
        const double age = (t - p.delay) / 0.75;
        if (age <= 0.35) continue;
        const double a = std::min(1.0, (age - 0.35) * 3) * std::max(0.0, 1.2 - age);
        firePuff(cr, p.x * 0.9 + kBx * 0.1, p.y - age * 40, p.r * (0.8 + age * 0.5), 0,
                 std::clamp(a, 0.0, 0.75));
    }
    // Live flames: a dark rim under the whole cluster first, so it reads as
    // one outlined cartoon blast, then the puffs.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Puff& p : puffs) {
            const double age = (t - p.delay) / 0.6;
            if (age <= 0 || age >= 1) continue;
            const double r = p.r * (0.35 + 0.65 * easeOut(std::min(1.0, age * 2.2)));
            const double alpha = age < 0.75 ? 1 : (1 - age) * 4;
            if (pass == 0) {
                cairo_arc(cr, p.x, p.y - age * 14, r + 2, 0, 2 * kPi);
                setColor(cr, palette::fire3.lighter(-0.45), alpha * 0.85);
                cairo_fill(cr);
            } else {
                firePuff(cr, p.x, p.y - age * 14, r, 1 - age, alpha);
            }
        }
    }
    // Sparks streak out, bright and short lived.
    for (int i = 0; i < 18; ++i) {
        const double a = rng.range(0, 2 * kPi), v = rng.range(90, 160);
        const double d0 = 20 + v * easeOut(t * 1.6) * 0.9;
        const double d1 = d0 + 14 * (1 - t);
        if (t > 0.65) continue;
        const double sy = 0.6;
        cairo_move_to(cr, kBx + std::cos(a) * d0, kBy + std::sin(a) * d0 * sy);
        cairo_line_to(cr, kBx + std::cos(a) * d1, kBy + std::sin(a) * d1 * sy);
        strokeOnly(cr, palette::fire1.lighter(0.4), 2.4, 1 - t / 0.65);
    }
    // Planks and splinters flung out, tumbling and falling.
    for (int i = 0; i < 16; ++i) {
        const double a = -kPi / 2 + rng.range(-1.35, 1.35);
        const double side = i % 2 ? 1 : -1;
        const double vx = side * rng.range(40, 170) * std::abs(std::cos(a)) + side * 20;
        const double vy = -rng.range(60, 140) * std::abs(std::sin(a));
        const double spin = rng.range(3, 9) * side;
        const double w = rng.range(24, 42), h = rng.range(8, 12);
        const double x0 = kBx + rng.range(-70, 70), y0 = kBy + rng.range(-15, 15);
        const double s = std::min(1.0, t * 1.15);
        const double x = x0 + vx * s * 0.95;
        const double y = y0 + vy * s + 200 * s * s;
        if (x < w / 2 || x > 365 - w / 2 || y < w / 2 || y > 283 - w / 2) continue;
        cairo_save(cr);
        cairo_push_group(cr);
        plank(cr, x, y, w, h, rng.range(0, kPi) + spin * s,
              i % 3 == 0 ? palette::woodLight : palette::wood, 1.6);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, t < 0.8 ? 1 : (1 - t) * 5);
        cairo_restore(cr);
    }
    // A white-hot heart in the first frames.
    if (t < 0.3) {
        glow(cr, kBx, kBy, mix(40, 80, t / 0.3), palette::white, palette::fire1, 1 - t / 0.3);
    }
}

}  // namespace

void registerEffects(Registry& r) {
    r.add(ImageEntry{"assets/boss/warning.png", 168, 38,
                     [](cairo_t* cr, double) { drawWarning(cr); }});
    r.add(ImageEntry{"assets/boss/bigGo.png", 88, 52, [](cairo_t* cr, double) { drawGo(cr); }});
    // Anchor (151, 160): placed at (208.7, 100) of the ship, the blast's
    // centre falls on the middle of the hull.
    r.add(SheetEntry{"assets/boss/boatExplosion",
                     {SetEntry{"explode", 17, 1, 365, 283, 151, 160,
                               [](cairo_t* cr, int frame, double) { drawExplosion(cr, frame); }}}});
}

}  // namespace artgen::boss
