// Painted words: the HUD labels, the ready-then-go sign, the game-over sign
// and the big 3-2-1 of the countdown before a game resumes.
#include "draw/signs_parts.h"

namespace artgen::signs {
namespace {

// Sets three fields; the rest keep the defaults of WordLook: gloss 0.35, no bend, no rim.
WordLook look(Stops fill, double outline = kTextOutline, double drop = 1.5) {
    WordLook l;
    l.fill = std::move(fill);
    l.outline = outline;
    l.drop = drop;
    return l;
}

void word(Registry& r, const std::string& path, double w, double h, const std::string& text,
          WordLook l) {
    // The lambda captures copies, because it runs when the image is rendered, after these
    // arguments are gone. fitWord gets the whole canvas as its box and takes outline and drop off
    // that: SCORE, with outline 2 and drop 1.2 on 68 × 26, pads 2.5 a side and leaves 62.64 × 19.8
    // for the letters.
    r.add(ImageEntry{path, w, h, [=](cairo_t* cr, double) { fitWord(cr, text, 0, 0, w, h, l); }});
}

// Countdown digits: each its own colour, from an urgent red to a go green.
void countdown(Registry& r, int n, Stops fill) {
    r.add(ImageEntry{"assets/images/count" + std::to_string(n) + ".png", 36, 54,
                     [n, fill](cairo_t* cr, double) {
                         // Outline 2.5 and drop 2 leave the digit 29.4 × 46 of the 36 × 54 canvas;
                         // the tighter of the two ratios sets its size.
                         WordLook l = look(fill, 2.5, 2);
                         // look() has no gloss parameter, so it is raised here, before fitWord
                         // reads it.
                         l.gloss = 0.4;
                         fitWord(cr, std::to_string(n), 0, 0, 36, 54, l);
                     }});
}

}  // namespace

void registerWords(Registry& r) {
    const std::string ingame = "assets/environments/ingame/";
    const Stops cream = {{0, palette::white}, {1, Rgb::hex(0xFFE9A8)}};
    word(r, ingame + "scoreTxt.png", 68, 26, "SCORE", look(cream, 2, 1.2));
    word(r, ingame + "time_text.png", 50, 22, "TIME", look(cream, 2, 1.2));
    word(r, ingame + "ready.png", 120, 38, "READY",
         look({{0, Rgb::hex(0xFFF9C4)}, {0.45, Rgb::hex(0xFFD54F)}, {1, Rgb::hex(0xFF9800)}}));
    word(r, ingame + "go.png", 60, 36, "GO!",
         look({{0, Rgb::hex(0xF1F8E9)}, {0.45, Rgb::hex(0x9CCC65)}, {1, Rgb::hex(0x388E3C)}}));
    word(r, ingame + "gameOver.png", 200, 38, "GAME OVER",
         look({{0, Rgb::hex(0xFFE0B2)}, {0.45, Rgb::hex(0xFF7043)}, {1, Rgb::hex(0xC62828)}}));

    countdown(r, 3, {{0, Rgb::hex(0xFFE0B2)}, {0.45, Rgb::hex(0xFF7043)}, {1, Rgb::hex(0xC62828)}});
    countdown(r, 2, {{0, Rgb::hex(0xFFF9C4)}, {0.45, Rgb::hex(0xFFCA28)}, {1, Rgb::hex(0xF57C00)}});
    countdown(r, 1, {{0, Rgb::hex(0xF1F8E9)}, {0.45, Rgb::hex(0x9CCC65)}, {1, Rgb::hex(0x388E3C)}});
}

}  // namespace artgen::signs
