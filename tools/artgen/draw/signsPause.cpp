// The pause menu's square-ish 66-unit buttons, the pause button of the HUD,
// and the cover that marks the sound button as muted.
#include "draw/signs_parts.h"

namespace artgen::signs {
namespace {

constexpr double kSize = 66, kIx = 33, kIy = 30.5;

void squareFace(cairo_t* cr) {
    const double x = 2, y = 2, w = 62, h = 62, rad = 17;
    const double edge = std::max(2.0, h * 0.08);
    roundedRectPath(cr, x, y + edge, w, h - edge, rad);
    outline(cr, palette::outlineUi, kIconOutline);
    buttonFace(cr, x, y, w, h, rad);
    roundedRectPath(cr, x + 3.5, y + 3.5, w - 7, h - edge - 7, rad - 3.5);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, palette::white, 0.22);
    cairo_stroke(cr);
}

void button(Registry& r, const std::string& name, std::function<void(cairo_t*)> draw) {
    r.add(ImageEntry{"assets/environments/pause/" + name + ".png", kSize, kSize,
                     [draw](cairo_t* cr, double) {
                         squareFace(cr);
                         draw(cr);
                     }});
}

std::vector<IconPart> pauseIcon() {
    auto bar = [](double x) {
        return IconPart{[=](cairo_t* c) { roundedRectPath(c, x, kIy - 13, 9, 26, 3); }};
    };
    return {bar(kIx - 12), bar(kIx + 3)};
}

std::vector<IconPart> playIcon() {
    return {solid(
        [](cairo_t* c) {
            polygonPath(c, {{kIx - 9, kIy - 15}, {kIx + 15, kIy}, {kIx - 9, kIy + 15}});
        },
        5)};
}

// The "?" of the help button, drawn from the font so it keeps its curl.
IconPart helpMark() {
    return solid(
        [](cairo_t* c) {
            double x0, y0, x1, y1;
            WordLook look;
            wordInk(c, "?", 46, look, x0, y0, x1, y1);
            wordPath(c, "?", kIx - (x0 + x1) / 2, kIy - (y0 + y1) / 2, 46);
        },
        1.6);
}

std::vector<IconPart> soundIcon(bool waves) {
    std::vector<IconPart> parts{speakerIcon(kIx - 6, kIy, 24)};
    if (waves) {
        for (double rr : {8.0, 15.0}) {
            parts.push_back(
                {[=](cairo_t* c) { cairo_arc(c, kIx - 3, kIy, rr, -kPi * 0.28, kPi * 0.28); },
                 3.6});
        }
    }
    return parts;
}

// The red cross of a muted sound, where the waves were.
void muteCross(cairo_t* cr, double cx, double cy, double d) {
    drawIcon(cr, {{[=](cairo_t* c) {
                       cairo_move_to(c, cx - d, cy - d);
                       cairo_line_to(c, cx + d, cy + d);
                       cairo_move_to(c, cx + d, cy - d);
                       cairo_line_to(c, cx - d, cy + d);
                   },
                   5, col::red}});
}

}  // namespace

void registerPauseButtons(Registry& r) {
    button(r, "miniBtPause", [](cairo_t* cr) { drawIcon(cr, pauseIcon()); });
    button(r, "miniBtPlay", [](cairo_t* cr) { drawIcon(cr, playIcon()); });
    button(r, "miniBtMenu", [](cairo_t* cr) { drawIcon(cr, houseIcon(kIx, kIy + 1, 31)); });
    button(r, "miniBtAide", [](cairo_t* cr) { drawIcon(cr, {helpMark()}); });
    button(r, "miniBtSound", [](cairo_t* cr) { drawIcon(cr, soundIcon(true)); });
    // The cover hides the whole sound button: the same face, the speaker
    // silenced, a red cross in place of its waves.
    button(r, "cacheSoundOff", [](cairo_t* cr) {
        drawIcon(cr, soundIcon(false));
        muteCross(cr, kIx + 11, kIy, 6.5);
    });
}

}  // namespace artgen::signs
