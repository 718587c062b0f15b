#include "platform/backend/PadCursor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/backend/DisplayRenderer.h"
#include "platform/backend/Outline.h"
#include "platform/backend/OverlayMesh.h"

namespace platform {
namespace {

// Sizes in content units.
constexpr double kRingRadius = 7;
constexpr double kRingWidth = 2;
constexpr double kOutline = 1;
constexpr double kArmFrom = 8, kArmTo = 12.5, kArmWidth = 1.5;
constexpr double kDotRadius = 1;
// Edges fade over this many pixels, so that the shapes do not look cut out.
constexpr double kFeather = 0.8;

constexpr SDL_Color kDark{0x3b, 0x24, 0x10, 255};  // the outline of our UI
constexpr SDL_Color kLight{255, 255, 255, 255};
constexpr SDL_Color kPressed{0xff, 0xc9, 0x4a, 255};  // a button's face
constexpr Uint8 kPressedFill = 115;

SDL_Color clear(SDL_Color c) {
    return {c.r, c.g, c.b, 0};
}

// The cursor's shapes, in drawable pixels, with feathered edges.
class Mesh {
public:
    explicit Mesh(int segments) : segments_(segments) {}

    // A band between the circles of radius r0 (colour c0) and r1 (colour c1) about c.
    void annulus(Point c, double r0, double r1, SDL_Color c0, SDL_Color c1) {
        const int base = mesh_.size();
        for (int k = 0; k < segments_; ++k) {
            const double a = 2 * std::numbers::pi * k / segments_;
            const double cx = std::cos(a), sy = std::sin(a);
            add({c.x + cx * r0, c.y + sy * r0}, c0);
            add({c.x + cx * r1, c.y + sy * r1}, c1);
        }
        for (int k = 0; k < segments_; ++k) {
            const int i0 = base + 2 * k, o0 = i0 + 1;
            const int i1 = base + 2 * ((k + 1) % segments_), o1 = i1 + 1;
            mesh_.triangles({i0, o0, o1, i0, o1, i1});
        }
    }
    void ring(Point c, double r0, double r1, SDL_Color color) {
        const double f = kFeather / 2;
        annulus(c, std::max(r0 - f, 0.0), r0 + f, clear(color), color);
        annulus(c, r0 + f, r1 - f, color, color);
        annulus(c, r1 - f, r1 + f, color, clear(color));
    }
    void disc(Point c, double r, SDL_Color color) {
        const double f = kFeather / 2;
        const int centre = add(c, color);
        const int base = mesh_.size();
        for (int k = 0; k < segments_; ++k) {
            const double a = 2 * std::numbers::pi * k / segments_;
            add({c.x + std::cos(a) * (r - f), c.y + std::sin(a) * (r - f)}, color);
        }
        for (int k = 0; k < segments_; ++k) {
            mesh_.triangles({centre, base + k, base + (k + 1) % segments_});
        }
        annulus(c, r - f, r + f, color, clear(color));
    }
    // An axis-aligned box with feathered edges.
    void box(double x0, double y0, double x1, double y1, SDL_Color color) {
        const double f = kFeather / 2;
        const int in = mesh_.size();
        for (const Point p : {Point{x0 + f, y0 + f}, Point{x1 - f, y0 + f}, Point{x1 - f, y1 - f},
                              Point{x0 + f, y1 - f}}) {
            add(p, color);
        }
        const int out = mesh_.size();
        for (const Point p : {Point{x0 - f, y0 - f}, Point{x1 + f, y0 - f}, Point{x1 + f, y1 + f},
                              Point{x0 - f, y1 + f}}) {
            add(p, clear(color));
        }
        // A fan about the middle: SDL's software renderer takes two triangles
        // that make a rectangle for a rectangle of whole pixels, which loses rows.
        const int middle = add({(x0 + x1) / 2, (y0 + y1) / 2}, color);
        for (int k = 0; k < 4; ++k) {
            mesh_.triangles({middle, in + k, in + (k + 1) % 4});
        }
        for (int k = 0; k < 4; ++k) {
            const int a = in + k, b = in + (k + 1) % 4, oa = out + k, ob = out + (k + 1) % 4;
            mesh_.triangles({oa, ob, b, oa, b, a});
        }
    }

    void draw(SDL_Renderer* renderer, const SDL_Rect* clip) const { mesh_.draw(renderer, clip); }

private:
    int add(Point p, SDL_Color color) { return mesh_.vertex(p, color); }

    int segments_;
    OverlayMesh mesh_;
};

// The ring, the four arms and the centre dot, grown by `grow` pixels on every side.
void crossHair(Mesh& mesh, Point c, double s, double grow, SDL_Color color) {
    const double r = kRingRadius * s, half = kRingWidth * s / 2;
    mesh.ring(c, r - half - grow, r + half + grow, color);
    const double from = kArmFrom * s - grow, to = kArmTo * s + grow;
    const double w = kArmWidth * s / 2 + grow;
    mesh.box(c.x + from, c.y - w, c.x + to, c.y + w, color);
    mesh.box(c.x - to, c.y - w, c.x - from, c.y + w, color);
    mesh.box(c.x - w, c.y + from, c.x + w, c.y + to, color);
    mesh.box(c.x - w, c.y - to, c.x + w, c.y - from, color);
    mesh.disc(c, kDotRadius * s + grow, color);
}

}  // namespace

void drawPadCursor(SDL_Renderer* renderer, const Letterbox& box, Point at, bool pressed) {
    const double s = box.scale;
    const Point c = box.contentToPixels().apply(at);
    Mesh mesh(std::max(24, 8 * arcSegments((kRingRadius + kRingWidth) * s)));
    if (pressed) {
        const double inside = (kRingRadius - kRingWidth / 2 - kOutline) * s;
        mesh.disc(c, inside, {kPressed.r, kPressed.g, kPressed.b, kPressedFill});
    }
    crossHair(mesh, c, s, kOutline * s, kDark);
    crossHair(mesh, c, s, 0, pressed ? kPressed : kLight);

    // Never over the bars.
    const auto content =
        clipInPixels(renderer, {0, 0, box.contentWidth, box.contentHeight}, box.contentToPixels());
    if (content) mesh.draw(renderer, &*content);
}

}  // namespace platform
