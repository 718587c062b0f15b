// Skies, the drifting cloud strip and the planes laid over them: the in-game
// far plane and the main menu's foreground. Planes stay clear above their
// horizon so the sky and the clouds show through.
#include <array>
#include <cmath>

#include "scenery_parts.h"

namespace artgen::scenery {

namespace {

// Builds landscape layers from back to front. Each hill band is filled down to the picture's
// bottom, so a nearer band hides the foot of whatever stands behind it. Castles, firs and most
// other plants get their height from hillTop, which must receive the same base line and wave list
// as the band they stand on. Seeded generators scatter sizes and small plants, so the order of
// draws is part of the picture. The cloud layer and far plane also serve the result and help
// screens.
struct CloudSpot {
    // The skip test in cloudLayer allows for a cloud reaching a full w to either side of x, which
    // leaves a margin at the edges.
    double x, y, w, h;
    unsigned seed;
    double alpha;
};

// Big clouds high up, small paler ones low near the hills for depth.
constexpr std::array<CloudSpot, 9> kClouds = {{{70, 62, 118, 40, 11, 0.95},
                                               {236, 40, 78, 27, 12, 0.92},
                                               {392, 92, 136, 44, 13, 0.95},
                                               {532, 48, 88, 30, 14, 0.9},
                                               {150, 150, 72, 24, 15, 0.8},
                                               {318, 178, 60, 20, 16, 0.7},
                                               {470, 160, 78, 25, 17, 0.75},
                                               {30, 198, 54, 18, 18, 0.62},
                                               {226, 214, 44, 15, 19, 0.55}}};

// Draws three overlapping puffs standing roughly on y, the highest reaching 18.5 * s above it.
void bush(cairo_t* cr, double x, double y, double s, Rgb leaf, Rgb line) {
    std::vector<std::array<double, 3>> puffs = {
        {x - 8 * s, y - 5 * s, 7 * s}, {x + 7 * s, y - 5 * s, 7.5 * s}, {x, y - 10 * s, 8.5 * s}};
    for (const auto& p : puffs) ellipsePath(cr, p[0], p[1], p[2], p[2]);
    // The outline goes down before the fill, which then hides its inner half and the lines where
    // puffs overlap, leaving one outer contour. At s = 0.9 the stroke is 2.16 wide, so about 1.1
    // shows.
    strokeOnly(cr, line, 2.4 * std::min(1.0, s));
    for (const auto& p : puffs) ellipsePath(cr, p[0], p[1], p[2], p[2]);
    setLinearGradient(cr, x - 14 * s, y - 19 * s, x + 12 * s, y,
                      {{0, leaf.lighter(0.28)}, {0.55, leaf}, {1, leaf.lighter(-0.28)}});
    cairo_fill(cr);
    highlight(cr, x - 4 * s, y - 14 * s, 5 * s, 3 * s, 0.35);
}

}  // namespace

void cloudLayer(cairo_t* cr) {
    // Every cloud is drawn a strip's width to either side as well, so the
    // copies laid side by side join without a seam.
    for (const auto& c : kClouds) {
        for (double dx : {-kW, 0.0, kW}) {
            // Skips copies that lie wholly outside. With a 570 px strip, the cloud at x 30 is
            // drawn again at 600, because 600 - 54 is still within 575; the one at 236 is drawn
            // once.
            if (c.x + dx + c.w < -5 || c.x + dx - c.w > kW + 5) continue;
            // Copies share the seed, so the two halves of a cloud cut by the edge match.
            cloud(cr, c.x + dx, c.y, c.w, c.h, c.seed, c.alpha);
        }
    }
}

void farPlane(cairo_t* cr) {
    const std::vector<Wave> far = {{9, 260, 0.5}, {5, 130, 1.7}};
    const std::vector<Wave> mid = {{10, 330, 2.2}, {4, 95, 0.3}};
    const std::vector<Wave> near = {{6, 420, 1.0}, {3, 120, 2.5}};
    const Rgb hazeTop = mixRgb(palette::hillHaze, palette::skyHorizon, 0.35);
    hillBand(cr, kW, 226, kH, far, hazeTop, palette::hillHaze,
             mixRgb(kFarLine, palette::hillHaze, 0.55), 1.2);
    // The castle the knight defends, far off on a hill.
    castle(cr, 448, hillTop(448, 226, far) + 3, 0.5, 0.55);
    for (double x : {60.0, 84.0, 300.0, 322.0, 520.0}) {
        fir(cr, x, hillTop(x, 226, far) + 4, 0.5, mixRgb(palette::hills, palette::hillHaze, 0.5),
            mixRgb(kFarLine, palette::hillHaze, 0.5), 1.6);
    }
    const Rgb midTop = calm(palette::hills, 0.12),
              midLow = calm(mixRgb(palette::hills, palette::grass, 0.4), 0.15);
    hillBand(cr, kW, 256, kH, mid, midTop, midLow, kFarLine, 1.4);
    // Each tree takes two draws, size and then kind. Inserting an x in the middle of the list
    // therefore changes the trees after it.
    Rng rng(41);
    for (double x : {24.0, 118.0, 140.0, 214.0, 380.0, 402.0, 486.0, 556.0}) {
        const double s = rng.range(0.5, 0.7);
        const Rgb leaf = calm(mixRgb(palette::grass, palette::hills, 0.45), 0.15);
        if (rng.next() < 0.5) {
            tree(cr, x, hillTop(x, 256, mid) + 5, s, leaf, kFarLine, 1.3);
        } else {
            // Firs are a tenth larger, so 0.5 to 0.7 becomes 0.55 to 0.77.
            fir(cr, x, hillTop(x, 256, mid) + 5, s * 1.1, leaf.lighter(-0.08), kFarLine, 1.3);
        }
    }
    const Rgb nearTop = calm(palette::grassLight, 0.18), nearLow = calm(palette::grass, 0.18);
    hillBand(cr, kW, 288, kH, near, nearTop, nearLow, mixRgb(kNearLine, palette::grass, 0.35), 1.6);
    for (double x : {40.0, 180.0, 350.0, 530.0}) {
        // Set 8 px under the crest, a bush of scale 0.9, about 16.7 px tall, rises some 8.7 px
        // above it.
        bush(cr, x, hillTop(x, 288, near) + 8, 0.9, calm(palette::grass, 0.12),
             mixRgb(kNearLine, palette::grass, 0.3));
    }
    Rng tufts(42);
    for (int i = 0; i < 26; ++i) {
        // x is drawn first because the height of the hill depends on it. The 8 px minimum keeps
        // tufts below the crest line.
        const double x = tufts.range(0, kW), y = hillTop(x, 288, near) + tufts.range(8, 40);
        tuft(cr, x, y, tufts.range(0.6, 1), calm(palette::grass, 0.1));
    }
}

// Follows the same scheme as farPlane with its own waves and base lines, so the two can be changed
// independently.
void menuForeground(cairo_t* cr) {
    const std::vector<Wave> far = {{8, 300, 1.2}, {4, 110, 0.4}};
    const std::vector<Wave> mid = {{12, 380, 3.6}, {4, 140, 1.1}};
    const std::vector<Wave> near = {{14, 520, 0.2}, {5, 160, 2.0}};
    hillBand(cr, kW, 224, kH, far, mixRgb(palette::hillHaze, palette::skyHorizon, 0.3),
             palette::hillHaze, mixRgb(kFarLine, palette::hillHaze, 0.55), 1.2);
    castle(cr, 150, hillTop(150, 224, far) + 3, 0.46, 0.35);
    for (double x : {108.0, 190.0, 360.0, 384.0, 430.0}) {
        fir(cr, x, hillTop(x, 224, far) + 4, 0.45, mixRgb(palette::hills, palette::hillHaze, 0.5),
            mixRgb(kFarLine, palette::hillHaze, 0.5), 1.6);
    }
    hillBand(cr, kW, 258, kH, mid, calm(palette::hills, 0.08),
             calm(mixRgb(palette::hills, palette::grass, 0.5), 0.1), kFarLine, 1.4);
    for (double x : {140.0, 404.0, 428.0}) {
        tree(cr, x, hillTop(x, 258, mid) + 5, 0.62,
             calm(mixRgb(palette::grass, palette::hills, 0.4), 0.1), kFarLine, 1.3);
    }
    const Rgb line = mixRgb(kNearLine, palette::grass, 0.25);
    hillBand(cr, kW, 312, kH, near, calm(palette::grassLight, 0.1), calm(palette::grass, 0.1), line,
             1.8);
    // Big trees frame the scene at both edges, leaving the middle to the buttons.
    tree(cr, 40, 318, 2.2, calm(palette::grass, 0.05), kNearLine, 2);
    tree(cr, 534, 316, 2.0, calm(palette::grass, 0.05), kNearLine, 2);
    // The bushes come after the trees so they overlap them where they meet.
    bush(cr, 92, 328, 1.3, calm(palette::grass, 0.08), line);
    bush(cr, 484, 326, 1.2, calm(palette::grass, 0.08), line);
    // Tufts and flowers share this generator, so changing the number of tufts also rearranges the
    // flowers.
    Rng rng(51);
    for (int i = 0; i < 34; ++i) {
        const double x = rng.range(0, kW), y = hillTop(x, 312, near) + rng.range(10, 62);
        tuft(cr, x, y, rng.range(0.7, 1.2), calm(palette::grass, 0.05));
    }
    const Rgb petals[] = {Rgb::hex(0xFFFFFF), Rgb::hex(0xFFD54F), Rgb::hex(0xF8A5C2),
                          Rgb::hex(0xB39DDB)};
    for (int i = 0; i < 22; ++i) {
        // The 10 px side margin keeps blossoms from being cut by the picture's edge.
        const double x = rng.range(10, kW - 10), y = hillTop(x, 312, near) + rng.range(12, 60);
        flower(cr, x, y, rng.range(1.8, 2.8), petals[i % 4]);
    }
}

void registerSkies(Registry& r) {
    // Sky, clouds and planes are separate pictures of one size, so they line up when laid over
    // each other at the same origin. The callbacks ignore their second argument.
    r.add(ImageEntry{"assets/environments/ingame/ingameSkyBackground.png", kW, kH,
                     [](cairo_t* cr, double) { sky(cr, kW, kH, 300, true); }});
    r.add(ImageEntry{"assets/environments/ingame/ingameSecondPlan.png", kW, kH,
                     [](cairo_t* cr, double) { farPlane(cr); }});
    r.add(ImageEntry{"assets/environments/main screen selection/skyBackground.png", kW, kH,
                     [](cairo_t* cr, double) { sky(cr, kW, kH, 280, true); }});
    r.add(ImageEntry{"assets/environments/main screen selection/clouds.png", kW, kH,
                     [](cairo_t* cr, double) { cloudLayer(cr); }});
    r.add(ImageEntry{"assets/environments/main screen selection/mainScreen1erPlan.png", kW, kH,
                     [](cairo_t* cr, double) { menuForeground(cr); }});
}

}  // namespace artgen::scenery
