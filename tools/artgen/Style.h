#pragma once

// The house style: the palette and the drawing moves every picture shares, so
// that pictures drawn by different hands look drawn by one. Light comes from
// the top left; outlines are dark brown, never black, with round joins.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
    static constexpr Rgb hex(std::uint32_t v) {
        return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
    }
    // Towards white (amount > 0) or black (amount < 0), 0..1.
    Rgb lighter(double amount) const;
};
// `a` blended towards `b` by t (0..1).
Rgb mixRgb(Rgb a, Rgb b, double t);

namespace palette {
inline constexpr Rgb skyTop = Rgb::hex(0x4FA8E8), skyHorizon = Rgb::hex(0xBFE6FF);
inline constexpr Rgb hills = Rgb::hex(0x7CC47A), hillHaze = Rgb::hex(0xA9D8B0);
inline constexpr Rgb grass = Rgb::hex(0x4E9A3A), grassLight = Rgb::hex(0x7BC653),
                     grassShadow = Rgb::hex(0x2F6B2A);
inline constexpr Rgb stone = Rgb::hex(0xB9A58A), mortar = Rgb::hex(0x8C7A62),
                     stoneShadow = Rgb::hex(0x6E5E4A);
inline constexpr Rgb wood = Rgb::hex(0x9C6434), woodGrain = Rgb::hex(0x6F4220),
                     woodLight = Rgb::hex(0xC98A4E);
inline constexpr Rgb goblinA = Rgb::hex(0x6DBB3C), goblinB = Rgb::hex(0x3FA89A),
                     goblinC = Rgb::hex(0x8E6BC8);
inline constexpr Rgb princessDress = Rgb::hex(0xF48FB1), princessTrim = Rgb::hex(0xFFFFFF),
                     princessCrown = Rgb::hex(0xFFD54F);
inline constexpr Rgb tricksterDress = Rgb::hex(0x7E57C2), tricksterTrim = Rgb::hex(0x263238),
                     tricksterCrown = Rgb::hex(0xB0BEC5);
inline constexpr Rgb steel = Rgb::hex(0xCFD8DC), steelShadow = Rgb::hex(0x78909C),
                     plume = Rgb::hex(0xE53935), cape = Rgb::hex(0x1E63B5);
inline constexpr Rgb fire1 = Rgb::hex(0xFFB300), fire2 = Rgb::hex(0xFF5722),
                     fire3 = Rgb::hex(0xB71C1C);
inline constexpr Rgb curse1 = Rgb::hex(0xB388FF), curse2 = Rgb::hex(0x6200EA),
                     curseSpark = Rgb::hex(0xEA80FC);
inline constexpr Rgb slow1 = Rgb::hex(0x80DEEA), slow2 = Rgb::hex(0x00838F);
inline constexpr Rgb panel = Rgb::hex(0xFFF3D6), panelBorder = Rgb::hex(0x8D5A2B),
                     buttonTop = Rgb::hex(0xFFC94A), buttonBottom = Rgb::hex(0xF29F05),
                     buttonPressed = Rgb::hex(0xD98500);
inline constexpr Rgb white = Rgb::hex(0xFFFFFF);
inline constexpr Rgb outlineCharacter = Rgb::hex(0x2B1B0E), outlineUi = Rgb::hex(0x3B2410);
}  // namespace palette

// Outline widths in content units.
inline constexpr double kCharacterOutline = 2, kIconOutline = 1.5, kTextOutline = 2;

void setColor(cairo_t* cr, Rgb c, double alpha = 1);
// A vertical gradient from `top` at y0 to `bottom` at y1 as the source.
void setVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1);
// Gradient stops as (offset 0..1, colour); linear from (x0, y0) to (x1, y1).
void setLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                       const std::vector<std::pair<double, Rgb>>& stops, double alpha = 1);

// Paths (they start a new sub-path and leave the path for filling or stroking).
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void polygonPath(cairo_t* cr, const std::vector<std::pair<double, double>>& points);
// A four-pointed twinkle of radius r centred at (x, y); `pinch` (about 0.12)
// is how far the curves pull in towards the centre.
void twinklePath(cairo_t* cr, double x, double y, double r, double pinch);

// Fills the current path with a volume's shading: `base` with a lighter top
// left and a darker bottom right over the path's extents, then strokes it with
// the outline. Clears the path.
void shadedFill(cairo_t* cr, Rgb base, Rgb outline = palette::outlineCharacter,
                double outlineWidth = kCharacterOutline);
// Fills the current path flat and strokes it. Clears the path.
void flatFill(cairo_t* cr, Rgb fill, Rgb outline = palette::outlineCharacter,
              double outlineWidth = kCharacterOutline, double alpha = 1);
void outline(cairo_t* cr, Rgb colour = palette::outlineCharacter, double width = kCharacterOutline);
// Strokes the current path with round caps and joins, see-through by `alpha`. Clears the path.
void strokeOnly(cairo_t* cr, Rgb colour, double width, double alpha = 1);

// A soft white gleam on a volume's upper left.
void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
// The soft ellipse under a figure standing on the home.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry);
// A glowing burst: bright centre fading to nothing at `radius`.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb centre, Rgb edge, double alpha = 1);

// A rounded button face with the light top bevel and a darker bottom edge.
void buttonFace(cairo_t* cr, double x, double y, double w, double h, double radius,
                Rgb top = palette::buttonTop, Rgb bottom = palette::buttonBottom);
// The round 74-unit kind of button, centred at (cx, cy).
void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb top = palette::buttonTop,
                 Rgb bottom = palette::buttonBottom);

// Words painted on pictures: Comic Neue Bold, filled with a vertical gradient
// and outlined in #3B2410, centred on (cx, cy). `size` is the font size in
// content units. Returns the text's width.
double paintedText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                   Rgb top = palette::white, Rgb bottom = Rgb::hex(0xFFE9A8),
                   double outlineWidth = kTextOutline);
// Plain text in a family ("Comic Neue:bold", "Liberation Sans", "DejaVu Sans",
// "League Spartan:black"), left-aligned with its baseline at (x, y).
void plainText(cairo_t* cr, const std::string& family, const std::string& text, double x, double y,
               double size, Rgb colour, double alpha = 1);
double textWidth(cairo_t* cr, const std::string& family, const std::string& text, double size);

// A small deterministic generator for scattered particles and textures.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double next();  // 0..1
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint64_t state_;
};

// Linear interpolation and an eased 0..1 progress, handy for frame timing.
inline double mix(double a, double b, double t) {
    return a + (b - a) * t;
}
double easeOut(double t);
double easeInOut(double t);

}  // namespace artgen
