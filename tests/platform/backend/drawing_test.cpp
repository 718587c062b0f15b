/*
 * Builds small display trees, renders them headlessly and reads single pixels back to check where
 * things land and in what colour. A test inserts objects into the harness's stage, writes any
 * images it needs to the documents folder, then calls the fixture's draw, which creates a backend
 * and draws one frame. Samples are taken a little inside or outside the expected edges, so that
 * smoothing at an edge does not decide the result. Changes to the stage must come before the draw,
 * since the pixels show the tree as it was then.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "harness/Harness.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/TextureCache.h"
#include "platform/display/Shapes.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

// Signed channels let two colours be subtracted without wrapping below zero.
struct Rgb {
    int r, g, b;
};

// The callback gives each pixel as 0xAARRGGBB, so an opaque colour needs 0xFF at the top. The
// ASSERT inside returns from this helper alone: the calling test is marked failed but carries on.
void writePng(const std::filesystem::path& path, int w, int h,
              const std::function<std::uint32_t(int x, int y)>& argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The pitch is a row's length in bytes and may include padding, so the index is built
            // from it rather than from the width.
            static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = argb(x, y);
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

// A headless picture of the harness's stage, with images read from its documents folder.
struct DrawingTest : ::testing::Test {
    harness::Harness h;

    // Each call makes a new backend for the same stage. The caller must keep the returned pointer
    // while sampling, because the pixels belong to the backend.
    std::unique_ptr<HeadlessBackend> draw(double scale = 1) {
        auto backend =
            HeadlessBackend::create(h.rt(), {.scale = scale, .resourceDirectory = h.documents()});
        backend->drawFrame(h.rt());
        return backend;
    }
    // Takes surface pixels, not stage units: at scale 2 the stage point (50, 50) is read at (100,
    // 100). Coordinates are not range-checked, so they must lie on the surface. Alpha is dropped.
    static Rgb at(const HeadlessBackend& b, int x, int y) {
        const SDL_Surface& s = b.surface();
        const std::uint32_t p = static_cast<const std::uint32_t*>(s.pixels)[y * s.pitch / 4 + x];
        return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
    }
    // Each channel is compared by itself; the tolerance absorbs rounding in blending and scaling.
    static bool isColour(const Rgb& c, const Rgb& want, int tolerance = 2) {
        return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
               std::abs(c.b - want.b) <= tolerance;
    }
};

// Black doubles as the colour of a spot where nothing was drawn.
constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

TEST_F(DrawingTest, ARotatedChildOfAScaledMovedGroupLandsWhereTheMathsSays) {
    auto group = h.rt().stage().insert(Group::create());
    group->x = 200;
    group->y = 100;
    group->xScale = group->yScale = 2;
    group->rotation = 90;  // clockwise on screen
    auto bar = group->insert(
        Rect::create({.x = 10, .width = 10, .height = 4, .fill = Color::hex(0xFF0000)}));
    // (10, 0) scaled to (20, 0), turned a quarter clockwise to (0, 20), moved by (200, 100).
    const Point centre = bar->localToContent({0, 0});
    EXPECT_NEAR(centre.x, 200, 1e-9);
    EXPECT_NEAR(centre.y, 120, 1e-9);

    auto b = draw();
    // The bar's long side now runs down: 20 units tall, 8 wide.
    for (auto [x, y] : {std::pair{200, 120}, {200, 112}, {200, 128}, {197, 120}, {202, 120}}) {
        EXPECT_TRUE(isColour(at(*b, x, y), kRed)) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{200, 108}, {200, 132}, {193, 120}, {206, 120}}) {
        EXPECT_TRUE(isColour(at(*b, x, y), kBlack)) << x << "," << y;
    }
}

TEST_F(DrawingTest, MirroringAndAnchorsMoveTheImageAroundItsReferencePoint) {
    // Left half red, right half blue.
    writePng(h.documents() / "half.png", 8, 8,
             [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF0000FFu; });
    auto plain = h.rt().stage().insert(
        Image::create({.path = "half.png", .x = 100, .y = 100, .width = 40, .height = 40}));
    auto mirrored = h.rt().stage().insert(
        Image::create({.path = "half.png", .x = 300, .y = 100, .width = 40, .height = 40}));
    // A negative scale flips the picture about its reference point, here its centre, so it still
    // covers 280 to 320 and just the halves change places.
    mirrored->xScale = -1;
    auto corner = h.rt().stage().insert(
        Image::create({.path = "half.png", .x = 100, .y = 200, .width = 40, .height = 40}));
    corner->setAnchor(0, 0);  // x, y is the top left corner
    auto b = draw();
    EXPECT_TRUE(isColour(at(*b, 90, 100), kRed));
    EXPECT_TRUE(isColour(at(*b, 110, 100), kBlue));
    EXPECT_TRUE(isColour(at(*b, 290, 100), kBlue));
    EXPECT_TRUE(isColour(at(*b, 310, 100), kRed));
    EXPECT_TRUE(isColour(at(*b, 105, 205), kRed));
    EXPECT_TRUE(isColour(at(*b, 135, 235), kBlue));
    // With the default centre anchor the image would cover 80 to 120 by 180 to 220 and paint this
    // point; from its corner it starts at (100, 200).
    EXPECT_TRUE(isColour(at(*b, 95, 195), kBlack));
}

TEST_F(DrawingTest, OpacityMultipliesDownTheTreeAndHiddenObjectsDrawNothing) {
    // One definition without a position serves three squares, which are placed after insertion.
    auto white = RectDef{.width = 20, .height = 20, .fill = Color::hex(0xFFFFFF)};
    auto half = h.rt().stage().insert(Rect::create(white));
    half->x = half->y = 50;
    half->alpha = 0.5;
    auto group = h.rt().stage().insert(Group::create());
    group->alpha = 0.5;
    // The group's 0.5 times the square's own 0.5 leaves a quarter of white: 255 × 0.25 is about
    // 64. The ungrouped square at 0.5 gives 128.
    auto quarter = group->insert(Rect::create(white));
    quarter->x = 100, quarter->y = 50, quarter->alpha = 0.5;
    auto hidden = h.rt().stage().insert(Rect::create(white));
    hidden->x = 150, hidden->y = 50, hidden->isVisible = false;
    auto b = draw();
    EXPECT_TRUE(isColour(at(*b, 50, 50), {128, 128, 128}, 3));
    EXPECT_TRUE(isColour(at(*b, 100, 50), {64, 64, 64}, 3));
    EXPECT_TRUE(isColour(at(*b, 150, 50), kBlack));
}

TEST_F(DrawingTest, TheDoubleTwinIsDrawnAtScaleTwoAndTheSameLayoutOtherwise) {
    // Each file has its own colour, so one pixel tells which of them was drawn.
    writePng(h.documents() / "pic.png", 4, 4, [](int, int) { return 0xFF0000FFu; });
    writePng(h.documents() / "pic@2.png", 8, 8, [](int, int) { return 0xFF00FF00u; });
    writePng(h.documents() / "lone.png", 4, 4, [](int, int) { return 0xFFFF0000u; });
    h.rt().stage().insert(
        Image::create({.path = "pic.png", .x = 50, .y = 50, .width = 20, .height = 20}));
    h.rt().stage().insert(
        Image::create({.path = "lone.png", .x = 150, .y = 50, .width = 20, .height = 20}));
    auto one = draw(1);
    EXPECT_TRUE(isColour(at(*one, 50, 50), kBlue));
    auto two = draw(2);
    // Twice the 480 × 320 stage.
    EXPECT_EQ(two->surface().w, 960);
    EXPECT_EQ(two->surface().h, 640);
    EXPECT_TRUE(isColour(at(*two, 100, 100), kGreen));
    EXPECT_TRUE(isColour(at(*two, 300, 100), kRed));  // no twin: the plain file, same place
    // The picture covers 80 to 120 in pixels. Had the twin's doubled pixel size also doubled the
    // layout, it would reach 140 and colour this point.
    EXPECT_TRUE(isColour(at(*two, 100, 125), kBlack));
}

TEST_F(DrawingTest, ASpriteDrawsItsTrimmedPictureInsideItsUntrimmedFrame) {
    // Two 4 × 4 frames side by side: red, then green.
    writePng(h.documents() / "sheet.png", 8, 4,
             [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF00FF00u; });
    // The second frame's picture fills the bottom right quarter of an 8 × 8 frame.
    auto sprite = h.rt().stage().insert(Sprite::create(
        {.sheetPath = "sheet.png", .frame = {4, 0, 4, 4, 4, 4, 8, 8}, .x = 100, .y = 100}));
    sprite->xScale = sprite->yScale = 5;  // the frame spans 80..120, the picture 100..120
    // The bounds follow the untrimmed 8 × 8 frame: 8 × 5 = 40 units centred on 100 start at 80.
    // Bounds taken from the 4 × 4 picture alone, centred the same way, would start at 90.
    EXPECT_DOUBLE_EQ(sprite->contentBounds().xMin, 80);
    auto b = draw();
    // The picture sits 4 units into the frame, 20 after scaling, so it fills 100 to 120 both ways.
    // The two points after this one lie in the trimmed part of the frame, which stays empty.
    EXPECT_TRUE(isColour(at(*b, 110, 110), kGreen));
    EXPECT_TRUE(isColour(at(*b, 90, 90), kBlack));
    EXPECT_TRUE(isColour(at(*b, 90, 110), kBlack));
}

TEST_F(DrawingTest, RoundedRectanglesHaveRoundCornersAndAStrokeOnTheirEdge) {
    h.rt().stage().insert(RoundedRect::create({.x = 240,
                                               .y = 160,
                                               .width = 80,
                                               .height = 60,
                                               .cornerRadius = 15,
                                               .fill = Color::hex(0x0000FF),
                                               .stroke = Color::hex(0xFF0000),
                                               .strokeWidth = 4}));
    // The rectangle covers 200 to 280 by 130 to 190, and the stroke reaches 2 units to either side
    // of that edge. At the top left the corner's arc is centred on (215, 145): the point (201,
    // 131) is nearly 20 away, beyond the radius of 15 plus the 2 of stroke, so it stays black.
    auto b = draw();
    EXPECT_TRUE(isColour(at(*b, 240, 160), kBlue));
    EXPECT_TRUE(isColour(at(*b, 240, 130), kRed));    // top edge, inside the stroke
    EXPECT_TRUE(isColour(at(*b, 201, 160), kRed));    // left edge
    EXPECT_TRUE(isColour(at(*b, 201, 131), kBlack));  // cut off by the corner's curve
    EXPECT_TRUE(isColour(at(*b, 240, 126), kBlack));  // past the stroke
}

// The mark goes before the extension, or at the end when there is none. A dot in a folder name
// does not count as an extension, so "assets/a.b/c" takes the mark after the c.
TEST(TextureCache, TwinPaths) {
    EXPECT_EQ(TextureCache::twinPath("assets/a/b.png"), "assets/a/b@2.png");
    EXPECT_EQ(TextureCache::twinPath("assets/a.b/c"), "assets/a.b/c@2");
    EXPECT_EQ(TextureCache::twinPath("plain"), "plain@2");
}

TEST_F(DrawingTest, AMissingImageIsReportedOnceAndDrawsNothing) {
    h.rt().stage().insert(
        Image::create({.path = "gone.png", .x = 50, .y = 50, .width = 20, .height = 20}));
    auto b = draw();
    // A second frame on the same backend meets the missing file again, and the count below must
    // still be one.
    b->drawFrame(h.rt());
    EXPECT_TRUE(isColour(at(*b, 50, 50), kBlack));
    // Each line that names the file adds one, whatever else it says, so a differently worded
    // second report would be caught too.
    int reports = 0;
    for (const auto& line : h.rt().log().lines())
        reports += line.find("gone.png") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace
