/*
 * Draws the pad's cursor with a software renderer onto a surface in memory and judges single
 * pixels by their colour. Each probe repaints the bars and the content, draws the cursor, flushes,
 * then reads one pixel from the surface and compares its kind by name. One surface serves all the
 * probes of the test, so the repaint is what keeps one cursor out of the next probe.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/backend/Letterbox.h"
#include "platform/backend/PadCursor.h"

using platform::Letterbox;
using platform::Point;

namespace {

constexpr std::uint32_t kGrass = 0xff4e9a3a, kBar = 0xff000000;

// A window twice as wide as the content wants: scale 2.5, bars of 200 pixels
// at the sides. The content is grass, the bars black.
struct PadCursorTest : ::testing::Test {
    Letterbox box = Letterbox::fit(480, 320, 1600, 800, 1600, 800);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1600, 800, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);

    // The renderer draws into the surface, so it must go first.
    ~PadCursorTest() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void drawAt(Point at, bool pressed) {
        SDL_FillRect(surface, nullptr, kBar);
        // 480 units at 2.5 are 1200 pixels, which leaves (1600 - 1200) / 2 = 200 on either side.
        const SDL_Rect content{200, 0, 1200, 800};
        SDL_FillRect(surface, &content, kGrass);
        platform::drawPadCursor(renderer, box, at, pressed);
        // Drawing may sit in the renderer's queue. Without the flush pixel() could read the bare
        // backdrop, and the cursor could land on the next probe's.
        SDL_RenderFlush(renderer);
    }
    std::uint32_t pixel(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
};

// The exact colours are tested first: the bar's black would otherwise pass for outline.
std::string kind(std::uint32_t p) {
    const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    if (p == kGrass) return "grass";
    if (p == kBar) return "bar";
    if (r > 235 && g > 235 && b > 235) return "white";
    if (r < 80 && g < 60 && b < 40) return "outline";
    if (r > 200 && g > 150 && b < 110) return "button";
    return "blend";
}

TEST_F(PadCursorTest, ARingAndCrossHairWithAnOutlineAtTheCursorAndNothingInTheBars) {
    // 15 right and 16 up is about 21.9 pixels, or 8.8 units, from the centre. The content ends at
    // pixel 200 + 480 * 2.5 = 1400.
    const struct {
        const char* what;
        Point at;
        bool pressed;
        int x, y;  // a drawable pixel
        const char* want;
    } probes[] = {
        // Content (240, 160) is pixel (800, 400); the ring's middle lies 7 units (17.5 pixels) out.
        {"the centre dot", {240, 160}, false, 800, 400, "white"},
        {"the ring", {240, 160}, false, 800 + 17, 400, "white"},
        {"the ring's outer outline", {240, 160}, false, 800 + 15, 400 - 16, "outline"},
        {"between dot and ring", {240, 160}, false, 806, 406, "grass"},
        {"an arm", {240, 160}, false, 800 - 26, 400, "white"},
        {"beyond the arm", {240, 160}, false, 800 - 36, 400, "grass"},
        {"between the arms", {240, 160}, false, 800 + 26, 400 + 26, "grass"},
        {"pressed: the ring", {240, 160}, true, 800 + 17, 400, "button"},
        {"pressed: the inside tinted", {240, 160}, true, 806, 406, "blend"},
        // At the right edge, half the cursor would fall in the bar.
        {"at the edge: its left half", {480, 160}, false, 1400 - 17, 400, "white"},
        {"at the edge: the bar", {480, 160}, false, 1400 + 17, 400, "bar"},
        {"at the edge: the bar by the arm", {480, 160}, false, 1400 + 26, 400, "bar"},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.what);
        drawAt(p.at, p.pressed);
        EXPECT_EQ(kind(pixel(p.x, p.y)), p.want);
    }
}

}  // namespace
