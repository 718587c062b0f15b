// The digit strips the game cuts into 24 × 26 frames: glyphs share one
// baseline and are narrow enough that the game's 13.3-unit step only overlaps
// their outlines.
#include "draw/signs_parts.h"

namespace artgen::signs {
namespace {

constexpr double kFw = 24, kFh = 26;
constexpr double kDigitInkH = 18.5, kDigitInkW = 11;

struct GlyphMetrics {
    double size, squeeze, baseline;
};

GlyphMetrics metrics(cairo_t* cr) {
    WordLook l;
    double x0, y0, x1, y1, widest = 0, tallest = 0;
    for (char d = '0'; d <= '9'; ++d) {
        wordInk(cr, std::string(1, d), 100, l, x0, y0, x1, y1);
        widest = std::max(widest, x1 - x0);
        tallest = std::max(tallest, y1 - y0);
    }
    const double size = 100 * kDigitInkH / tallest;
    const double squeeze = std::min(1.0, kDigitInkW / (widest * size / 100));
    // Digits centred in the frame, a touch high to leave room for the drop.
    const double baseline = kFh / 2 + kDigitInkH / 2 - 0.6;
    return {size, squeeze, baseline};
}

void glyph(cairo_t* cr, char ch, double cx, double top, const WordLook& l) {
    const GlyphMetrics m = metrics(cr);
    const std::string s(1, ch);
    double x0, y0, x1, y1;
    wordInk(cr, s, m.size, l, x0, y0, x1, y1);
    cairo_save(cr);
    cairo_translate(cr, cx, top + m.baseline);
    cairo_scale(cr, ch == '%' ? m.squeeze * 0.85 : m.squeeze, 1);
    cairo_new_path(cr);
    // Centre the ink, not the advance: "." and ":" sit in the middle too.
    wordPath(cr, s, -(x0 + x1) / 2, 0, m.size);
    cairo_restore(cr);
    paintWordPath(cr, l);
}

void sheet(Registry& r, const std::string& path, const std::string& glyphs, int perRow,
           WordLook l) {
    const int rows = (static_cast<int>(glyphs.size()) + perRow - 1) / perRow;
    r.add(ImageEntry{path, perRow * kFw, rows * kFh, [=](cairo_t* cr, double) {
                         for (std::size_t i = 0; i < glyphs.size(); ++i) {
                             const int col = static_cast<int>(i) % perRow;
                             const int row = static_cast<int>(i) / perRow;
                             glyph(cr, glyphs[i], col * kFw + kFw / 2, row * kFh, l);
                         }
                     }});
}

}  // namespace

void registerDigits(Registry& r) {
    WordLook hud;
    hud.outline = 2;
    hud.drop = 1.1;
    hud.gloss = 0.3;
    // Frame 7 is never shown; a second "6" there keeps any slip harmless.
    sheet(r, "assets/environments/ingame/scoreAndTimer.png", "01234566789.%:", 7, hud);

    WordLook result = hud;
    result.fill = {{0, Rgb::hex(0xFFF8E1)}, {0.5, Rgb::hex(0xFFCA28)}, {1, Rgb::hex(0xFF8F00)}};
    sheet(r, "assets/environments/game over and score/totalScore.png", "0123456789.%", 6, result);
}

}  // namespace artgen::signs
