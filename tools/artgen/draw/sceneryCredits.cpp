// The credits roll: white outlined words on a clear background, scrolled up
// over the menu backdrop.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "scenery_parts.h"

namespace artgen::scenery {

namespace {

// Paints the whole roll as one tall still picture. A single cursor, y, walks down the page:
// credits() draws an item, then adds a fixed step, while the helpers draw at the y they are handed
// and report no height back. A step must therefore suit the size of the text around it, and a row
// added to any list pushes everything below it down.
constexpr double kCreditsW = 323, kCreditsH = 1024, kMid = kCreditsW / 2;
const Rgb kGoldTop = Rgb::hex(0xFFE98A), kGoldBottom = Rgb::hex(0xF6A623);
const Rgb kPale = Rgb::hex(0xD6EEFF);

// "name – licence" on one line, the name white and the licence paler.
void creditLine(cairo_t* cr, const std::string& name, const std::string& licence, double y) {
    const double size = 15, gap = 6;
    const std::string tail = "\u2013 " + licence;
    const double wName = textWidth(cr, "Comic Neue:bold", name, size);
    const double wTail = textWidth(cr, "Comic Neue:bold", tail, size * 0.86);
    // The pair is centred as a whole, then each part is placed by its own middle. With widths 80
    // and 60 the total is 146, so x0 is 88.5 and the centres fall at 128.5 and 204.5. Nothing
    // wraps or shrinks, so a pair wider than 323 runs off both edges.
    const double x0 = kMid - (wName + gap + wTail) / 2;
    paintedText(cr, name, x0 + wName / 2, y, size);
    // Thinner outline on the smaller words, so they stay open.
    paintedText(cr, tail, x0 + wName + gap + wTail / 2, y, size * 0.86, kPale, kPale.lighter(-0.1),
                1.5);
}

void heading(cairo_t* cr, const std::string& text, double y, double size) {
    paintedText(cr, text, kMid, y, size, kGoldTop, kGoldBottom);
}

// A small flourish between sections: a line with a star in the middle.
void divider(cairo_t* cr, double y) {
    for (int side : {-1, 1}) {
        cairo_move_to(cr, kMid + side * 14, y);
        cairo_curve_to(cr, kMid + side * 40, y - 3, kMid + side * 70, y + 3, kMid + side * 92, y);
        // The wide dark stroke goes first; the white one on top leaves 1.5 units of it showing on
        // either side.
        strokeOnly(cr, palette::outlineUi, 5);
        cairo_move_to(cr, kMid + side * 14, y);
        cairo_curve_to(cr, kMid + side * 40, y - 3, kMid + side * 70, y + 3, kMid + side * 92, y);
        strokeOnly(cr, palette::white, 2);
    }
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
        // Even steps give the outer points, odd ones the notches, 36 degrees apart. Starting at
        // -90 degrees puts the first point straight up, since y grows downwards.
        const double r = i % 2 ? 3.5 : 8, a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star.push_back({kMid + std::cos(a) * r, y + std::sin(a) * r});
    }
    polygonPath(cr, star);
    shadedFill(cr, palette::princessCrown, palette::outlineUi, 1.8);
}

void credits(cairo_t* cr) {
    double y = 46;
    paintedText(cr, "Vellomire", kMid, y, 52, kGoldTop, kGoldBottom, 2.5);
    y += 40;
    paintedText(cr, "a game by", kMid, y, 15, kPale, kPale, 1.5);
    y += 26;
    paintedText(cr, "Quobrix Game Studio", kMid, y, 24);
    y += 30;
    divider(cr, y);
    y += 34;
    const std::array<const char*, 5> roles = {"Game design", "Programming", "Art",
                                              "Sound and music", "Testing"};
    for (const char* role : roles) {
        heading(cr, role, y, 18);
        y += 23;
        paintedText(cr, "Quobrix Game Studio", kMid, y, 17);
        y += 29;
    }
    // The loop has already stepped 29 past the last name, so this pulls the line back to 23 below
    // it without moving the cursor.
    divider(cr, y - 6);
    y += 28;
    heading(cr, "Made with", y, 22);
    y += 30;
    // Keep the count equal to the rows: a spare slot would hold null pointers, which creditLine
    // cannot turn into strings.
    const std::array<std::pair<const char*, const char*>, 11> libraries = {{
        {"SDL2", "zlib licence"},
        {"SDL_image", "zlib licence"},
        {"SDL_mixer", "zlib licence"},
        {"SDL_ttf", "zlib licence"},
        {"Box2D", "MIT"},
        {"nlohmann/json", "MIT"},
        {"CLI11", "BSD-3-Clause"},
        {"{fmt}", "MIT"},
        {"fontconfig", "MIT-style"},
        {"cairo", "LGPL-2.1 / MPL-1.1"},
        {"LAME", "LGPL"},
    }};
    for (const auto& [name, licence] : libraries) {
        creditLine(cr, name, licence, y);
        y += 22.5;
    }
    y += 1;  // the divider sits a little under the last line
    divider(cr, y);
    y += 32;
    heading(cr, "Fonts", y, 22);
    y += 30;
    const std::array<std::pair<const char*, const char*>, 6> fonts = {{
        {"Comic Neue", "SIL OFL 1.1"},
        {"League Spartan", "SIL OFL 1.1"},
        {"Liberation Sans", "SIL OFL 1.1"},
        {"DejaVu Sans", "Bitstream Vera licence"},
        {"Droid Sans Fallback", "Apache-2.0"},
        {"Nanum Gothic", "SIL OFL 1.1"},
    }};
    for (const auto& [name, licence] : fonts) {
        creditLine(cr, name, licence, y);
        y += 22.5;
    }
    y += 1;  // the divider sits a little under the last line
    divider(cr, y);
    y += 36;
    // With the present lists y arrives at 976.5, so the limit of 1008 is idle. One more row still
    // fits; two more would reach 1021.5 and be held at 1008, closer to the divider.
    paintedText(cr, "Thank you for playing!", kMid, std::min(y, kCreditsH - 16), 22, kGoldTop,
                kGoldBottom);
}

}  // namespace

void registerCredits(Registry& r) {
    r.add(ImageEntry{"assets/environments/credits/creditsName.png", kCreditsW, kCreditsH,
                     [](cairo_t* cr, double) { credits(cr); }});
}

}  // namespace artgen::scenery
