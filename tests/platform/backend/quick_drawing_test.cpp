// The shortcuts of the drawing: opaque pictures copied without blending, the
// clear and whatever an opaque picture hides left out, pictures copied straight
// into the surface in runs that skip what cannot be seen. Each must give the
// pixels that drawing every quad through SDL's own geometry gives.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "harness/Harness.h"
#include "platform/backend/DisplayRenderer.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/TextureCache.h"
#include "platform/display/Shapes.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace platform {
// Lets GoogleTest print a failed run as "opaque 0..40" instead of raw bytes. It is found by
// argument-dependent lookup, so it has to stay in the namespace that holds Coverage.
void PrintTo(const Coverage::Run& run, std::ostream* os) {
    *os << (run.kind == Coverage::Opaque ? "opaque " : "see-through ") << run.x0 << ".." << run.x1;
}
}  // namespace platform

namespace {

// The content size. Canvas fits its letterbox to it and Reference makes its surface this large, so
// by default one content unit is one pixel in both.
constexpr int kWidth = 480, kHeight = 320;

// Makes a surface whose pixel at x, y is exactly argb(x, y), packed as 0xAARRGGBB. The caller
// frees it.
SDL_Surface* argbSurface(int w, int h, const std::function<std::uint32_t(int x, int y)>& argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // SDL's pitch counts bytes, so it is divided by 4 to step in 32-bit pixels.
            static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = argb(x, y);
        }
    }
    return s;
}

// PNG is lossless and keeps alpha, so a test can work out what a loaded picture holds at any point
// by calling the same function again.
void writePng(const std::filesystem::path& path, int w, int h,
              const std::function<std::uint32_t(int x, int y)>& argb) {
    SDL_Surface* s = argbSurface(w, h, argb);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

// Only for 32-bit surfaces, and x, y must lie inside: nothing is checked here.
std::uint32_t pixel(const SDL_Surface& s, int x, int y) {
    return static_cast<const std::uint32_t*>(s.pixels)[y * s.pitch / 4 + x];
}

// 100 × 70, cells of 32: a clear cell, an opaque one, soft gradients, a cell
// opaque but for one pixel, one clear but for one pixel, and colours that
// differ in every channel, so that a swapped channel or a wrong offset shows.
std::uint32_t mixedPicture(int x, int y) {
    constexpr int kCell = 32;
    // The picture is not a whole number of cells: the fourth column is only x = 96 to 99 and the
    // third row y = 64 to 69. Pixel (97, 5) thus falls in column 3, row 0, and gets alpha 254.
    const int cx = x / kCell, cy = y / kCell;
    int a = 255;
    if (cy == 0 && cx == 0) a = 0;
    if (cy == 0 && cx == 2) a = (x * 7 + y * 3) % 256;
    if (cy == 0 && cx == 3 && x == 97 && y == 5) a = 254;
    if (cy == 2) a = (x == 40 && y == 66) ? 1 : 0;
    if (cy == 1 && cx == 3) a = 128;
    const std::uint32_t r = (x * 2) & 0xff, g = (y * 3) & 0xff, b = (x * y) & 0xff;
    return std::uint32_t(a) << 24 | r << 16 | g << 8 | b;
}

// Opaque at every x, y, with each channel wrapping at 256. At (60, 40) red is 300 - 256 = 44,
// green 360 - 256 = 104 and blue 100, giving 0xFF2C6864.
std::uint32_t solidPicture(int x, int y) {
    return 0xFF000000u | std::uint32_t((x * 5) & 0xff) << 16 | std::uint32_t((y * 9) & 0xff) << 8 |
           std::uint32_t((x + y) & 0xff);
}

// Runs are half-open, x0 up to but not including x1. Alpha 255 is Opaque, 1 to 254 is Mixed, and
// fully clear pixels belong to no run, so a gap means there is nothing to draw.
TEST(Coverage, SortsEachRowIntoRunsOfOpaqueAndSeeThroughPixels) {
    using C = Coverage;
    using Runs = std::vector<C::Run>;
    // A picture given as a function of position, the runs expected in row y, and whether the whole
    // picture counts as opaque.
    struct Case {
        std::string name;
        int w, h;
        std::function<std::uint32_t(int, int)> argb;
        std::function<Runs(int y)> runs;
        bool opaque;
    };
    const std::vector<Case> cases{
        {"opaque", 40, 10, [](int, int) { return 0xFF102030u; },
         [](int) { return Runs{{0, 40, C::Opaque}}; }, true},
        {"clear", 40, 10, [](int, int) { return 0x00FFFFFFu; }, [](int) { return Runs{}; },
         false},
        {"one pixel nearly opaque", 40, 10,
         [](int x, int y) { return x == 39 && y == 9 ? 0xFE102030u : 0xFF102030u; },
         [](int y) {
             // The single 0xFE pixel at (39, 9) splits only its own row, into 0..39 and 39..40,
             // yet makes the whole picture not opaque.
             return y < 9 ? Runs{{0, 40, C::Opaque}}
                          : Runs{{0, 39, C::Opaque}, {39, 40, C::Mixed}};
         },
         false},
        {"one pixel barely there", 40, 10,
         [](int x, int y) { return x == 0 && y == 0 ? 0x01102030u : 0x00102030u; },
         [](int y) { return y == 0 ? Runs{{0, 1, C::Mixed}} : Runs{}; }, false},
        {"clear and opaque halves", 64, 33, [](int x, int) { return x < 32 ? 0u : 0xFF000000u; },
         [](int) { return Runs{{32, 64, C::Opaque}}; }, false},
        {"every kind in turn", 12, 2,
         [](int x, int) {
             // Pixels 5 and 6 have alphas 0x01 and 0xFE and still share one run: how see-through a
             // pixel is does not split a run. Pixels 3, 4 and 8 are clear and leave gaps.
             const std::uint32_t alpha[12] = {0x80, 0xFF, 0xFF, 0, 0, 0x01, 0xFE,
                                              0xFF, 0,    0x7F, 0x7F, 0xFF};
             return alpha[x] << 24 | 0x405060u;
         },
         [](int) {
             return Runs{{0, 1, C::Mixed},  {1, 3, C::Opaque}, {5, 7, C::Mixed},
                         {7, 8, C::Opaque}, {9, 11, C::Mixed}, {11, 12, C::Opaque}};
         },
         false},
        {"one column", 1, 3,
         [](int, int y) { return std::uint32_t(y == 0 ? 0 : y == 1 ? 0x7F : 0xFF) << 24; },
         [](int y) {
             // The shortest possible rows, one of each kind: clear gives no run, 0x7F a mixed one,
             // 0xFF an opaque one.
             return y == 0 ? Runs{} : y == 1 ? Runs{{0, 1, C::Mixed}} : Runs{{0, 1, C::Opaque}};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* s = argbSurface(c.w, c.h, c.argb);
        const Coverage coverage = Coverage::of(s);
        // Freed before the runs are read, so a Coverage must not point into the surface it was
        // made from.
        SDL_FreeSurface(s);
        // There is one row start more than there are rows. A table of another size ends the test
        // before any row is looked up.
        ASSERT_EQ(coverage.rowStarts.size(), std::size_t(c.h) + 1);
        for (int y = 0; y < c.h; ++y) {
            const auto row = coverage.row(y);
            EXPECT_EQ(Runs(row.begin(), row.end()), c.runs(y)) << "row " << y;
        }
        EXPECT_EQ(coverage.opaque, c.opaque);
    }
    // Without an alpha channel every pixel shows.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGB888);
    // SDL fills a new surface with zeros, so taking the unused top byte for alpha would find 40
    // clear rows here instead of opaque ones.
    const Coverage rgbCoverage = Coverage::of(rgb);
    SDL_FreeSurface(rgb);
    EXPECT_TRUE(rgbCoverage.opaque);
    EXPECT_EQ(Runs(rgbCoverage.row(39).begin(), rgbCoverage.row(39).end()),
              (Runs{{0, 40, C::Opaque}}));
}

// A display renderer on a surface of our own, so that what a frame leaves
// alone is seen: the surface is painted a loud colour before each frame.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<DisplayRenderer> display;
    Letterbox box;

    // Built in order of need: the renderer draws on the surface, and the display renderer is given
    // both. Window and pixel sizes are the same, so one point is one pixel.
    Canvas(Log& log, const std::filesystem::path& root, int w = kWidth, int h = kHeight) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        display = std::make_unique<DisplayRenderer>(renderer, log, root, nullptr, surface);
        box = Letterbox::fit(kWidth, kHeight, w, h, w, h);
    }
    // Taken down in reverse. The display has to be reset by hand: members are destroyed only after
    // this body, when the renderer and surface it was given would already be gone.
    ~Canvas() {
        display.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Returns the canvas's own surface, not a copy: the next draw paints over it, and it is gone
    // once the canvas is.
    const SDL_Surface& draw(const DisplayObject& root) {
        SDL_FillRect(surface, nullptr, 0xFFFF00FFu);
        display->draw(root, box);
        return *surface;
    }
};

// The canvas is built from the harness's log and documents folder, so `h` must stay declared
// before it.
struct QuickDrawing : ::testing::Test {
    harness::Harness h;
    Canvas canvas{h.rt().log(), h.documents()};

    void SetUp() override {
        writePng(h.documents() / "mixed.png", 100, 70, mixedPicture);
        writePng(h.documents() / "solid.png", 100, 70, solidPicture);
        // Larger than the 480 × 320 content, so placed at -60, -40 it covers x from -60 to 540 and
        // y from -40 to 360, reaching past every edge.
        writePng(h.documents() / "wide.png", 600, 400, solidPicture);
        // The same picture with one clear pixel, which lands on content pixel (240, 160) when
        // placed at -60, -40.
        writePng(h.documents() / "wideHole.png", 600, 400,
                 [](int x, int y) { return x == 300 && y == 200 ? 0u : solidPicture(x, y); });
    }
    Group& stage() { return h.rt().stage(); }
    std::shared_ptr<Image> image(const std::string& path, double x, double y, double w, double h) {
        auto picture = stage().insert(
            Image::create({.path = path, .x = x, .y = y, .width = w, .height = h}));
        // Puts the picture's top left corner at x, y. Pictures made without this call are placed
        // by their centre.
        picture->setAnchor(0, 0);
        return picture;
    }
};

// What SDL's software renderer draws for the same quads sent as geometry, with
// textures made as SDL makes them from the file and blended: the drawing as
// it was before any shortcut.
struct Reference {
    // The renderer draws on this surface, so it must stay declared first: members are initialised
    // in order of declaration.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Reference() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Draws the picture into the rectangle x0..x1, y0..y1. `uv` picks a part of it, as fractions
    // of its width and height.
    void quad(const std::filesystem::path& file, double x0, double y0, double x1, double y1,
              Uint8 alpha, bool mirrored, Bounds uv = {0, 0, 1, 1}) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, loaded);
        SDL_FreeSurface(loaded);
        // Blending is set for opaque pictures too, so the reference never takes the copying path
        // that is being tested against it.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        const SDL_Color c{255, 255, 255, alpha};
        const auto fx = [](double v) { return static_cast<float>(v); };
        // In the display renderer's order: from the picture's own top left corner.
        const float left = fx(mirrored ? x1 : x0), right = fx(mirrored ? x0 : x1);
        const float u0 = fx(uv.xMin), v0 = fx(uv.yMin), u1 = fx(uv.xMax), v1 = fx(uv.yMax);
        // Mirroring swaps the positions and leaves the texture coordinates: with x0 = 10 and x1 =
        // 110, the first corner sits at x = 110 and still shows the picture's left edge.
        SDL_Vertex v[4] = {{{left, fx(y0)}, c, {u0, v0}},
                           {{right, fx(y0)}, c, {u1, v0}},
                           {{right, fx(y1)}, c, {u1, v1}},
                           {{left, fx(y1)}, c, {u0, v1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
        SDL_DestroyTexture(texture);
    }
};

// Counts all differences and reports the first, topmost and then leftmost, rather than failing
// once for each pixel. Both surfaces must have the same size, since got's is used to read both.
void expectSamePixels(const SDL_Surface& got, const SDL_Surface& want) {
    long long differ = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < got.h; ++y) {
        for (int x = 0; x < got.w; ++x) {
            if (pixel(got, x, y) == pixel(want, x, y)) continue;
            if (differ++ == 0) firstX = x, firstY = y;
        }
    }
    EXPECT_EQ(differ, 0) << "first at " << firstX << "," << firstY << ": " << std::hex
                         << (firstX < 0 ? 0 : pixel(got, firstX, firstY)) << " instead of "
                         << (firstX < 0 ? 0 : pixel(want, firstX, firstY));
}

TEST_F(QuickDrawing, PicturesGiveThePixelsOfSdlsOwnQuads) {
    // x, y is the top left corner of where the picture should appear, also when mirrored or drawn
    // as a frame. The loop below turns it into each object's own placement.
    struct Case {
        std::string name;
        std::string file;
        double x, y, w, h;
        double alpha = 1;
        bool mirrored = false;
        bool frame = false;  // drawn as a sprite of the file's part from (36, 20), 60 × 40
    };
    std::vector<Case> cases;
    // Each placement is tried with a picture of clear, soft and opaque runs and with one that is
    // opaque throughout, since the shortcuts treat those differently.
    for (const std::string file : {"mixed.png", "solid.png"}) {
        cases.push_back({"on whole pixels", file, 10, 12, 100, 70});
        cases.push_back({"between pixels", file, 10.5, 12.75, 100, 70});
        cases.push_back({"off the top left", file, -20.7, -9.5, 100, 70});
        cases.push_back({"off the bottom right", file, 430.3, 290.6, 100, 70});
        cases.push_back({"half seen", file, 10, 12, 100, 70, 0.5});
        cases.push_back({"nearly opaque", file, 10, 12, 100, 70, 0.999});
        cases.push_back({"mirrored", file, 10, 12, 100, 70, 1, true});
        cases.push_back({"scaled", file, 10.25, 12, 150, 105});
        cases.push_back({"scaled and cut by the edge", file, -30, 250, 150, 105});
        cases.push_back({"a frame of a sheet", file, 10.5, 12, 60, 40, 1, false, true});
        cases.push_back({"a frame of a sheet half seen", file, -10, 12, 60, 40, 0.5, false, true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ", " + c.name);
        stage().removeAll();
        // A backdrop that does not cover everything: the clear stays.
        stage().insert(Rect::create(
            {.x = 200, .y = 160, .width = 300, .height = 200, .fill = Color::hex(0x336699)}));
        DisplayObjectPtr picture;
        if (c.frame) {
            // A sprite is placed by its centre, so half the frame, 30 by 20, is added to get its
            // corner to c.x, c.y.
            picture = stage().insert(Sprite::create(
                {.sheetPath = c.file, .frame = {36, 20, 60, 40, 0, 0, 60, 40}, .x = c.x + 30,
                 .y = c.y + 20}));
        } else {
            picture = image(c.file, c.x, c.y, c.w, c.h);
        }
        picture->alpha = c.alpha;
        if (c.mirrored) {
            // The anchor is the left edge, so at scale -1 the picture extends to the left of x.
            // Moving x by the width, 10 + 100 = 110, makes it cover 10..110 again.
            picture->xScale = -1;
            picture->x = c.x + c.w;
        }
        const SDL_Surface& got = canvas.draw(stage());

        Reference want;
        SDL_SetRenderDrawColor(want.renderer, 0, 0, 0, 255);
        SDL_RenderClear(want.renderer);
        SDL_SetRenderDrawBlendMode(want.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(want.renderer, 0x33, 0x66, 0x99, 255);
        // The same rectangle as on the stage, given by its corner instead of its centre: 200 - 150
        // = 50 and 160 - 100 = 60.
        const SDL_FRect backdrop{50, 60, 300, 200};
        SDL_RenderFillRectF(want.renderer, &backdrop);
        // The frame starts at (36, 20) and is 60 × 40 in a 100 × 70 file, so it ends at 96 and 60.
        const Bounds uv = c.frame ? Bounds{36.0 / 100, 20.0 / 70, 96.0 / 100, 60.0 / 70}
                                  : Bounds{0, 0, 1, 1};
        // The alpha goes through the platform's own vertexColor, so a difference found below comes
        // from the drawing and not from rounding 0.5 or 0.999 another way.
        want.quad(h.documents() / c.file, c.x, c.y, c.x + c.w, c.y + c.h,
                  vertexColor({}, c.alpha).a, c.mirrored, uv);
        expectSamePixels(got, *want.surface);
    }
}

// Every frame starts out magenta, so a clear left out wrongly leaves magenta behind, while the
// probes show whether black or a picture lies at the places that matter.
TEST_F(QuickDrawing, OnlyAnOpaquePictureOverEverythingSparesTheClear) {
    const std::uint32_t kBlack = 0xFF000000u;
    struct Probe {
        int x, y;
        std::uint32_t argb;
    };
    struct Case {
        std::string name;
        std::function<void()> build;
        std::vector<Probe> probes;
    };
    // A picture at -121 ends at -121 + 600 = 479, leaving just the last column to the clear. For
    // the half-seen picture each channel is halved: the mask drops the bit shifted in from the
    // next channel, so 2C6864 becomes 163432.
    const std::vector<Case> cases{
        {"an opaque picture over everything", [&] { image("wide.png", -60, -40, 600, 400); },
         {{0, 0, solidPicture(60, 40)}, {479, 319, solidPicture(539, 359)}}},
        {"an opaque rectangle over everything, then a small picture",
         [&] {
             stage().insert(Rect::create({.x = 240,
                                          .y = 160,
                                          .width = 480,
                                          .height = 320,
                                          .fill = Color::hex(0x00FF00)}));
             image("solid.png", 10, 10, 100, 70);
         },
         {{0, 0, 0xFF00FF00u}, {479, 319, 0xFF00FF00u}, {10, 10, solidPicture(0, 0)}}},
        {"a picture short of the right edge", [&] { image("wide.png", -121, 0, 600, 400); },
         {{0, 0, solidPicture(121, 0)}, {479, 100, kBlack}}},
        {"a picture with one hole", [&] { image("wideHole.png", -60, -40, 600, 400); },
         {{240, 160, kBlack}, {241, 160, solidPicture(301, 200)}}},
        {"an opaque picture half seen",
         [&] { image("wide.png", -60, -40, 600, 400)->alpha = 0.5; },
         {{0, 0, 0xFF000000u | (((solidPicture(60, 40) >> 1) & 0x7F7F7F) + 0)}}},
        {"an opaque picture in a smaller clip",
         [&] {
             // Placed by its centre, the picture would cover everything as in the first case, but
             // the clip stops it at x = 240, so the clear is still needed to the right.
             auto group = stage().insert(Group::create());
             group->clip = Bounds{0, 0, 240, 320};
             group->insert(Image::create(
                 {.path = "wide.png", .x = 240, .y = 160, .width = 600, .height = 400}));
         },
         {{100, 100, solidPicture(160, 140)}, {300, 100, kBlack}}},
        {"a turned picture", [&] { image("wide.png", -60, -40, 600, 400)->rotation = 10; },
         {{479, 0, kBlack}}},
        {"nothing at all", [] {}, {{0, 0, kBlack}, {479, 319, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage().removeAll();
        c.build();
        const SDL_Surface& got = canvas.draw(stage());
        long long untouched = 0;
        for (int y = 0; y < got.h; ++y) {
            for (int x = 0; x < got.w; ++x) untouched += pixel(got, x, y) == 0xFFFF00FFu;
        }
        EXPECT_EQ(untouched, 0) << "pixels left as they were before the frame";
        for (const Probe& p : c.probes) {
            const std::uint32_t at = pixel(got, p.x, p.y);
            // Half a picture over black may round either way.
            const bool near = c.name == "an opaque picture half seen";
            // Compares red, green and blue one at a time, so that a tolerance of 1 cannot carry
            // into the next channel. Alpha is left out.
            for (int shift : {0, 8, 16}) {
                const int d = int((at >> shift) & 0xff) - int((p.argb >> shift) & 0xff);
                EXPECT_LE(std::abs(d), near ? 1 : 0)
                    << p.x << "," << p.y << ": " << std::hex << at << " not " << p.argb;
            }
        }
    }
}

TEST_F(QuickDrawing, TheBarsBesideAFullPictureAreCleared) {
    // A window wider than the content: bars left and right of a picture that
    // fills the content exactly.
    Canvas wide(h.rt().log(), h.documents(), 600, 320);
    // Shrunk from 600 × 400 to exactly the content size, so the picture covers all of the content
    // but not all of the window.
    image("wide.png", 0, 0, 480, 320);
    const SDL_Surface& got = wide.draw(stage());
    EXPECT_EQ(wide.box.offsetX, 60);
    // The bars are (600 - 480) / 2 = 60 wide: pixels 0 to 59 and 540 to 599. Both ends of each are
    // looked at.
    for (int x : {0, 59, 540, 599}) EXPECT_EQ(pixel(got, x, 100), 0xFF000000u) << x;
    EXPECT_NE(pixel(got, 300, 100), 0xFF000000u);
    // Neither black nor magenta means the picture was drawn here; its exact colour is not checked,
    // as it is scaled.
    EXPECT_NE(pixel(got, 300, 100), 0xFFFF00FFu);
}

// Preloading has to take in hidden objects as well, so that showing one later needs no file.
TEST_F(QuickDrawing, APreloadedStageDrawsWithoutItsFiles) {
    const auto shown = image("solid.png", 10, 10, 100, 70);
    const auto hidden = image("mixed.png", 200, 10, 100, 70);
    hidden->isVisible = false;
    auto backend = HeadlessBackend::create(h.rt(), {.resourceDirectory = h.documents()});
    backend->preload(h.rt());
    // The files go after the preload and before the first frame, so a picture that was not loaded
    // yet can no longer be.
    std::filesystem::remove(h.documents() / "solid.png");
    std::filesystem::remove(h.documents() / "mixed.png");
    hidden->isVisible = true;  // shown later: loaded all the same
    backend->drawFrame(h.rt());
    EXPECT_EQ(pixel(backend->surface(), 10, 10), solidPicture(0, 0));
    // Pixel (40, 40) of the mixed picture lies in the opaque cell at column 1, row 1, so its
    // colour arrives unblended and can be compared exactly.
    EXPECT_EQ(pixel(backend->surface(), 200 + 40, 10 + 40), mixedPicture(40, 40));
    for (const auto& line : h.rt().log().lines()) {
        EXPECT_EQ(line.find("could not be loaded"), std::string::npos) << line;
    }
}

}  // namespace

namespace {

// In a window of another shape than the content, pictures reach as far as the
// bleed about the content's centre and no farther: beyond it the bars stay black,
// also for pictures copied straight into the surface and under a cover.
TEST_F(QuickDrawing, NothingIsDrawnBeyondTheBleedOverTheBars) {
    // 960 × 320 holds the 480 × 320 content at scale 1, 240 pixels off the left.
    Canvas wide{h.rt().log(), h.documents(), 960, 320};
    // The bleed is given in content units and is larger than the 480 × 320 content, by 45 at each
    // side and 30 above and below.
    wide.box.bleedWidth = 570;
    wide.box.bleedHeight = 380;
    auto stage = Group::create();
    // A backdrop far wider than the window, and a picture straddling the bleed.
    stage->insert(Rect::create({.x = 240, .y = 160, .width = 2000, .height = 1000,
                                .fill = {1, 0, 0, 1}}));
    // Placed by its centre, it covers y from 65 to 135, so the probes at y = 100 meet it and those
    // at y = 160 see only the backdrop.
    stage->insert(Image::create({.path = "solid.png", .x = -60, .y = 100, .width = 100,
                                 .height = 70}));
    const SDL_Surface& s = wide.draw(*stage);
    // The bleed: 240 + (480 - 570) / 2 = 195 to 765 across; all of the height.
    for (const auto& [x, y] : {std::pair{0, 10}, {194, 160}, {765, 300}, {959, 0}}) {
        // Pixels 194 and 765 are the first ones outside the bleed on either side; 195 and 764
        // below are the last ones inside.
        EXPECT_EQ(pixel(s, x, y), 0xFF000000u) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{195, 160}, {764, 300}, {480, 0}}) {
        EXPECT_EQ(pixel(s, x, y) & 0x00FFFFFFu, 0x00FF0000u) << x << "," << y;
    }
    // The picture at -60 ± 50 units lands on 130..230 pixels: cut at 195.
    EXPECT_EQ(pixel(s, 190, 100), 0xFF000000u);
    // Inside the bleed the picture must cover the backdrop, so this pixel has to differ from one
    // showing the plain backdrop.
    EXPECT_NE(pixel(s, 200, 100), pixel(s, 480, 10));
    // Where the content fits the window exactly, the bleed clips nothing.
    canvas.box.bleedWidth = 570;
    canvas.box.bleedHeight = 380;
    const SDL_Surface& full = canvas.draw(*stage);
    // At this size the bleed runs from -45 to 525 across and -30 to 350 down, which holds the
    // whole surface, so even the corner shows the backdrop.
    EXPECT_EQ(pixel(full, 0, 0) & 0x00FFFFFFu, 0x00FF0000u);
}

}  // namespace
