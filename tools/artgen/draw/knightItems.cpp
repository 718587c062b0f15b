// Still pictures of the knight's domain: his three rockets, the pickup bubbles,
// the mega-blast wave, the slow-motion vignette, the banners and the points.
#include <cmath>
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

void megaBlastWave(cairo_t* cr) {
    const double w = 570, h = 264, cx = w / 2;
    auto front = [&](double x) {
        const double u = (x - cx) / cx;
        return 34 + 108 * u * u;
    };
    // The body of the wave: hot at its front, fading to nothing below.
    auto bodyPath = [&](double offset) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, h);
        for (int i = 0; i <= 60; ++i) {
            const double x = w * i / 60.0;
            cairo_line_to(cr, x, front(x) + offset);
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
    };
    cairo_push_group(cr);
    bodyPath(0);
    setLinearGradient(cr, 0, 30, 0, h,
                      {{0, Rgb::hex(0xFFF8E1)},
                       {0.2, palette::fire1},
                       {0.5, palette::fire2},
                       {1, palette::fire3}});
    cairo_fill(cr);
    // Fade the body out towards the bottom with a mask.
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* mask = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 0.95);
    cairo_pattern_add_color_stop_rgba(mask, 0.45, 0, 0, 0, 0.7);
    cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 0);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
    // Soft haze just above the front.
    for (int i = 0; i < 9; ++i) {
        const double x = 30 + i * 63.75;
        softGlow(cr, x, front(x) + 4, 40, Rgb::hex(0xFFE082), 0.5);
    }
    // Speed streaks trail down from the front.
    Rng rng(5150);
    for (int i = 0; i < 30; ++i) {
        const double x = rng.range(20, w - 20);
        const double y0 = front(x) + rng.range(30, 55);
        const double len = rng.range(40, 100);
        streak(cr, x, y0, x, y0 + len, rng.range(4, 7), Rgb::hex(0xFFF3C4), 0.6);
    }
    // Billowing clouds along the front: a golden row behind, a creamy row ahead.
    std::vector<Blob> back, ahead;
    for (int i = 0; i < 20; ++i) {
        const double x = -12 + i * 31 + rng.range(-6, 6);
        const double r = rng.range(20, 27) * (1 - 0.3 * std::abs(x - cx) / cx);
        back.push_back({x, front(x) + r * 0.35, r});
    }
    for (int i = 0; i < 24; ++i) {
        const double x = -8 + i * 25 + rng.range(-5, 5);
        const double r = rng.range(12, 22) * (1 - 0.3 * std::abs(x - cx) / cx);
        ahead.push_back({x, front(x) + r * 1.1 + rng.range(4, 12), r});
    }
    const Rgb warmBack = Rgb::hex(0xE8711C), warmAhead = Rgb::hex(0xF2A33A);
    cloud(cr, back, Rgb::hex(0xFFA726), 1, 2, &warmBack);
    cloud(cr, ahead, Rgb::hex(0xFFE27A), 1, 2, &warmAhead);
    // Sparks thrown ahead of the wave.
    for (int i = 0; i < 26; ++i) {
        const double x = rng.range(15, w - 15);
        const double y = front(x) - rng.range(8, 30);
        if (y < 6) continue;
        twinkle(cr, x, y, rng.range(4, 8), Rgb::hex(0xFFF59D), 1, rng.range(0, 0.8));
    }
    for (int i = 0; i < 14; ++i) {
        const double x = rng.range(30, w - 30);
        const double y = front(x) - rng.range(4, 22);
        if (y < 5) continue;
        softGlow(cr, x, y, 6, palette::fire2, 0.8);
        ellipsePath(cr, x, y, 2.2, 2.2);
        setColor(cr, Rgb::hex(0xFFF8E1));
        cairo_fill(cr);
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
