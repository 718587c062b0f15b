#include "platform/backend/VolumeIndicator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/backend/DisplayRenderer.h"
#include "platform/backend/Outline.h"
#include "platform/backend/OverlayMesh.h"
#include "platform/display/Color.h"

namespace platform {
namespace {

// The UI's colours: cream panels with a brown border, lit steps in the buttons' orange.
constexpr Color kPanel = Color::hex(0xFFF3D6);
constexpr Color kBorder = Color::hex(0x8D5A2B);
constexpr Color kInk = Color::hex(0x3B2410);
constexpr Color kLitTop = Color::hex(0xFFC94A);
constexpr Color kLitBottom = Color::hex(0xF29F05);
constexpr Color kUnlit = Color::hex(0xEADBB8);
constexpr Color kShadow = Color::hex(0x3B2410, 0.25);

constexpr int kSteps = 10;
constexpr double kMargin = 8, kWidth = 124, kHeight = 30, kRadius = 9;

// The panel's shapes, in content units.
class Shapes {
public:
    Shapes(const Letterbox& box, double opacity) : m_(box.contentToPixels()), opacity_(opacity) {}

    // A convex polygon.
    void fill(const std::vector<Point>& outline, Color color) {
        if (outline.size() < 3) return;
        const int first = vertex(outline[0], color);
        int previous = vertex(outline[1], color);
        for (std::size_t i = 2; i < outline.size(); ++i) {
            const int next = vertex(outline[i], color);
            mesh_.triangles({first, previous, next});
            previous = next;
        }
    }
    // The strip between two outlines of the same length; `closed` joins the last
    // points to the first.
    void strip(const std::vector<Point>& outer, const std::vector<Point>& inner, Color color,
               bool closed) {
        const std::size_t n = std::min(outer.size(), inner.size());
        if (n < 2) return;
        const int base = mesh_.size();
        for (std::size_t i = 0; i < n; ++i) {
            vertex(outer[i], color);
            vertex(inner[i], color);
        }
        for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
            const int o0 = base + static_cast<int>(2 * i), i0 = o0 + 1;
            const int o1 = base + static_cast<int>(2 * ((i + 1) % n)), i1 = o1 + 1;
            mesh_.triangles({o0, o1, i1, o0, i1, i0});
        }
    }
    // A rounded rectangle, filled with a colour that runs from `top` to `bottom`, and
    // its border when `borderWidth` is more than 0.
    void panel(const Bounds& b, double radius, Color top, Color bottom, double borderWidth = 0,
               Color border = {}) {
        const int segments = arcSegments(radius * m_.a);
        std::vector<Point> outline = roundedOutline(b, radius, 0, segments);
        const int first = mesh_.size();
        for (const Point& p : outline) {
            const double t = b.height() > 0 ? (p.y - b.yMin) / b.height() : 0;
            vertex(p, mix(top, bottom, t));
        }
        for (int i = 2; i < static_cast<int>(outline.size()); ++i) {
            mesh_.triangles({first, first + i - 1, first + i});
        }
        if (borderWidth > 0) {
            strip(roundedOutline(b, radius, -borderWidth / 2, segments),
                  roundedOutline(b, radius, borderWidth / 2, segments), border, true);
        }
    }
    void ellipse(Point centre, double rx, double ry, double degrees, Color color) {
        const double turn = degrees * std::numbers::pi / 180;
        std::vector<Point> outline;
        for (int i = 0; i < 24; ++i) {
            const double a = 2 * std::numbers::pi * i / 24;
            const double x = std::cos(a) * rx, y = std::sin(a) * ry;
            outline.push_back({centre.x + x * std::cos(turn) - y * std::sin(turn),
                               centre.y + x * std::sin(turn) + y * std::cos(turn)});
        }
        fill(outline, color);
    }
    // An arc of a circle `width` thick, between two angles in degrees (0 points right).
    void arc(Point centre, double radius, double width, double from, double to, Color color) {
        std::vector<Point> outer, inner;
        for (int i = 0; i <= 12; ++i) {
            const double a = (from + (to - from) * i / 12) * std::numbers::pi / 180;
            outer.push_back({centre.x + std::cos(a) * (radius + width / 2),
                             centre.y + std::sin(a) * (radius + width / 2)});
            inner.push_back({centre.x + std::cos(a) * (radius - width / 2),
                             centre.y + std::sin(a) * (radius - width / 2)});
        }
        strip(outer, inner, color, false);
    }
    // A bar `width` thick from one point to another.
    void line(Point a, Point b, double width, Color color) {
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length <= 0) return;
        const double nx = -(b.y - a.y) / length * width / 2, ny = (b.x - a.x) / length * width / 2;
        fill({{a.x + nx, a.y + ny},
              {b.x + nx, b.y + ny},
              {b.x - nx, b.y - ny},
              {a.x - nx, a.y - ny}},
             color);
    }

    void draw(SDL_Renderer* renderer) const { mesh_.draw(renderer); }

private:
    static Color mix(Color a, Color b, double t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    int vertex(Point p, Color color) {
        return mesh_.vertex(m_.apply(p), vertexColor(color, opacity_));
    }

    Matrix m_;
    double opacity_;
    OverlayMesh mesh_;
};

// Two beamed quavers in a 20-unit square from (x, y).
void drawNote(Shapes& s, double x, double y) {
    s.ellipse({x + 5, y + 16}, 3.6, 2.7, -20, kInk);
    s.ellipse({x + 15, y + 14}, 3.6, 2.7, -20, kInk);
    s.fill({{x + 7.4, y + 4.5}, {x + 9, y + 4.2}, {x + 9, y + 16}, {x + 7.4, y + 16}}, kInk);
    s.fill({{x + 17.4, y + 2.5}, {x + 19, y + 2.2}, {x + 19, y + 14}, {x + 17.4, y + 14}}, kInk);
    s.fill({{x + 7.4, y + 4.5}, {x + 19, y + 2}, {x + 19, y + 5.6}, {x + 7.4, y + 8.1}}, kInk);
}

// A loudspeaker in a 20-unit square from (x, y), with as many waves as it is loud,
// and a cross when it is silent.
void drawSpeaker(Shapes& s, double x, double y, double level) {
    s.fill({{x + 1, y + 7}, {x + 6, y + 7}, {x + 6, y + 13}, {x + 1, y + 13}}, kInk);
    s.fill({{x + 6, y + 7}, {x + 11, y + 2.5}, {x + 11, y + 17.5}, {x + 6, y + 13}}, kInk);
    const Point centre{x + 10.5, y + 10};
    if (level <= 0) {
        s.line({x + 13.5, y + 7}, {x + 19.5, y + 13}, 1.8, kInk);
        s.line({x + 13.5, y + 13}, {x + 19.5, y + 7}, 1.8, kInk);
        return;
    }
    s.arc(centre, 4, 1.8, -50, 50, kInk);
    if (level > 0.5) s.arc(centre, 8, 1.8, -50, 50, kInk);
}

}  // namespace

Bounds volumeIndicatorBounds(const Letterbox& box) {
    // Centred at the top: the corners hold the game's time and score.
    const double left = (box.contentWidth - kWidth) / 2;
    return {left, kMargin, left + kWidth, kMargin + kHeight};
}

void drawVolumeIndicator(SDL_Renderer* renderer, const Letterbox& box, VolumeGroup group,
                         double level, double opacity) {
    if (opacity <= 0) return;
    Shapes s(box, std::min(opacity, 1.0));
    const Bounds b = volumeIndicatorBounds(box);
    s.panel({b.xMin + 1, b.yMin + 2, b.xMax + 1, b.yMax + 2}, kRadius, kShadow, kShadow);
    s.panel(b, kRadius, kPanel, kPanel, 1.5, kBorder);

    const double glyphX = b.xMin + 6, glyphY = b.yMin + 5;
    if (group == VolumeGroup::Music) {
        drawNote(s, glyphX, glyphY);
    } else {
        drawSpeaker(s, glyphX, glyphY, level);
    }

    // Rising steps, lit up to the level, bottoms on one line.
    const int lit = static_cast<int>(std::lround(std::clamp(level, 0.0, 1.0) * kSteps));
    constexpr double kStep = 7, kGap = 2;
    const double bottom = b.yMax - 6;
    for (int i = 0; i < kSteps; ++i) {
        const double left = b.xMin + 31 + i * (kStep + kGap);
        const Bounds step{left, bottom - (7 + i), left + kStep, bottom};
        if (i < lit) {
            s.panel(step, 1.5, kLitTop, kLitBottom, 1, kBorder);
        } else {
            s.panel(step, 1.5, kUnlit, kUnlit, 1, Color::hex(0xC9B48A));
        }
    }
    s.draw(renderer);
}

}  // namespace platform
