// Our copy of pictures straight into a software renderer's surface against
// SDL's own: every pixel, the target's alpha too, must come out the same.
#include "platform/backend/PictureBlit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/backend/DisplayRenderer.h"
#include "platform/backend/TextureCache.h"
#include "platform/display/Group.h"
#include "platform/display/Shapes.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

using Pixels = std::vector<std::uint32_t>;

// ARGB words in an RGBA8888-byte surface, the format pictures are loaded in.
SDL_Surface* rgbaSurface(int w, int h, const std::function<std::uint32_t(int, int)>& argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = argb(x, y);
            // SDL_MapRGBA orders the channels by the surface's own masks: 0x80112233 is stored as
            // 0x80332211. The pitch counts bytes, so a quarter of it steps one row of words.
            static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, p >> 16 & 0xff, p >> 8 & 0xff, p & 0xff, p >> 24);
        }
    }
    return s;
}

// Stores the words as they come, with no conversion, so they must already be in the format's
// layout. In RGB888 the top byte is kept but belongs to no channel. The caller frees the surface.
SDL_Surface* target(Uint32 format, int w, int h,
                    const std::function<std::uint32_t(int, int)>& argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = argb(x, y);
    }
    return s;
}

// What SDL's software renderer leaves in `into` after copying `src` of the
// picture to `dst`, blended at `alpha`, within `clip`.
void sdlCopy(SDL_Surface* into, SDL_Surface* picture, const SDL_Rect& src, const SDL_Rect& dst,
             Uint8 alpha, const SDL_Rect* clip) {
    // The renderer works on `into` itself, so what the surface held before is the backdrop of the
    // blend, and the result is there once the queue is flushed.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(into);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_RenderSetClipRect(renderer, clip);
    SDL_RenderCopy(renderer, texture, &src, &dst);
    // Runs the queued copy while its texture still exists; the texture then goes before the
    // renderer that owns it.
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
}

// A window's surface has no alpha: only its colours count.
void expectSamePixels(const SDL_Surface& got, const SDL_Surface& want) {
    // The mask comes from `want` and the loops run over the size of `got`, so both surfaces must
    // share format and size.
    const std::uint32_t mask = want.format->Amask ? 0xFFFFFFFFu : 0x00FFFFFFu;
    long long differ = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < got.h; ++y) {
        for (int x = 0; x < got.w; ++x) {
            const auto at = [&](const SDL_Surface& s) {
                return static_cast<const std::uint32_t*>(s.pixels)[y * s.pitch / 4 + x] & mask;
            };
            // Counts every pixel that differs but keeps the place of the first alone, so a bad
            // picture gives one message and not thousands.
            if (at(got) != at(want) && differ++ == 0) firstX = x, firstY = y;
        }
    }
    EXPECT_EQ(differ, 0) << "first at " << firstX << "," << firstY;
}

TEST(PictureBlit, BlendsToTheBitAsSdlsSoftwareRenderer) {
    // Alphas and channels around SDL's roundings, over targets of every kind.
    const std::vector<std::uint32_t> alphas{0, 1, 2, 127, 128, 129, 253, 254, 255};
    const std::vector<std::uint32_t> channels{0, 1, 127, 128, 254, 255};
    // The two grow in step: index x pairs a source pixel with the target pixel under it. 9 * 6 * 6
    // * 3 makes 972 pairs in one row. The channels differ within a pixel, so swapped ones show: c
    // = 127 gives red 127, green 128 and blue 889 & 0xff = 121.
    Pixels src, dst;
    for (std::uint32_t a : alphas) {
        for (std::uint32_t c : channels) {
            for (std::uint32_t d : channels) {
                for (std::uint32_t da : {0u, 128u, 255u}) {
                    src.push_back(a << 24 | c << 16 | (255 - c) << 8 | (c * 7 & 0xff));
                    dst.push_back(da << 24 | (d * 3 & 0xff) << 16 | d << 8 | (255 - d));
                }
            }
        }
    }
    const int n = static_cast<int>(src.size());
    SDL_Surface* picture = rgbaSurface(n, 1, [&](int x, int) { return src[x]; });
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const Uint8 alpha : {255, 254, 128, 3}) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " at alpha " +
                         std::to_string(alpha));
            // Both surfaces start from the same row, since blending reads the target as well as
            // writing it.
            SDL_Surface* want = target(format, n, 1, [&](int x, int) { return dst[x]; });
            sdlCopy(want, picture, {0, 0, n, 1}, {0, 0, n, 1}, alpha, nullptr);
            SDL_Surface* got = target(format, n, 1, [&](int x, int) { return dst[x]; });
            // Pieces of 1 to 9 pixels: the vector loop and the tail after it both count.
            auto* row = static_cast<std::uint32_t*>(got->pixels);
            // x moves on by the piece just drawn before len changes, and 9 % 9 + 1 brings len back
            // to 1. The last piece starts at 966 with a length of 7, which std::min cuts to the 6
            // pixels left.
            for (int x = 0, len = 1; x < n; x += len, len = len % 9 + 1) {
                // Takes the ARGB words themselves, while SDL's side starts from the same colours
                // in the picture's byte order.
                blendRow(row + x, src.data() + x, std::min(len, n - x), alpha);
            }
            expectSamePixels(*got, *want);
            SDL_FreeSurface(want);
            SDL_FreeSurface(got);
        }
    }
    SDL_FreeSurface(picture);
}

// 50 × 30: clear, opaque and see-through runs of every length, one that runs
// into each edge, and colours that differ in every channel.
std::uint32_t runsPicture(int x, int y) {
    // Later rules override earlier ones, so their order matters. Pixel (5, 6) is in no clear run
    // and 3 * 5 + 6 = 21 divides by 7, so its alpha is (185 + 66) % 255 = 251. Pixel (0, 3) lies
    // in a clear row, yet the edge rule makes it 252.
    std::uint32_t a = (x + y) % 13 < 4 ? 0 : (x * 3 + y) % 7 == 0 ? (x * 37 + y * 11) % 255 : 255;
    if (y % 10 == 3) a = 0;                // a clear row
    if (x == 0 || x == 49) a = 255 - y;    // see-through edges
    if (y == 29) a = x < 25 ? 255 : 0x80;  // an opaque run to the left edge
    const std::uint32_t r = x * 5 & 0xff, g = y * 8 & 0xff, b = (x ^ y) * 3 & 0xff;
    return a << 24 | r << 16 | g << 8 | b;
}

TEST(PictureBlit, DrawsThePixelsOfSdlsCopyWhereverThePictureLands) {
    constexpr int kW = 40, kH = 24;  // smaller than the picture
    // `to` has no size because the copy is never scaled: the target rectangle takes its width and
    // height from src. An empty clip means the whole target.
    struct Case {
        std::string name;
        SDL_Rect src;  // of the picture
        SDL_Point to;
        std::optional<SDL_Rect> clip;
        Uint8 alpha = 255;
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    };
    // The clip past the target, 40 x 12 from (30, -5), meets the 40 x 24 target in only 10 x 7
    // pixels. The picture off the target is 50 wide at x = -50, so it ends just before column 0
    // and must change nothing.
    const std::vector<Case> cases{
        {"inside", {0, 0, 30, 20}, {5, 2}, {}},
        {"off the top left", {0, 0, 50, 30}, {-7, -5}, {}},
        {"off the bottom right", {0, 0, 50, 30}, {25, 15}, {}},
        {"wider and taller than the target", {0, 0, 50, 30}, {-4, -3}, {}},
        {"a part starting inside runs", {7, 5, 23, 17}, {3, 4}, {}},
        {"a part off the left edge", {11, 1, 30, 29}, {-13, -2}, {}},
        {"within a clip", {0, 0, 50, 30}, {-3, -1}, SDL_Rect{6, 5, 17, 9}},
        {"a clip past the target", {0, 0, 50, 30}, {0, 0}, SDL_Rect{30, -5, 40, 12}},
        {"outside the clip", {0, 0, 20, 20}, {0, 0}, SDL_Rect{25, 0, 10, 10}},
        {"off the target", {0, 0, 50, 30}, {-50, 3}, {}},
        {"half seen", {0, 0, 50, 30}, {-4, -3}, {}, 128},
        {"nearly gone", {2, 2, 40, 20}, {1, 1}, {}, 3},
        {"into a window's surface", {0, 0, 50, 30}, {-4, -3}, {}, 255, SDL_PIXELFORMAT_RGB888},
        {"half seen in a window", {5, 0, 30, 30}, {2, -3}, {}, 100, SDL_PIXELFORMAT_RGB888},
    };
    SDL_Surface* picture = rgbaSurface(50, 30, runsPicture);
    // Kept as the texture cache keeps it for a software renderer.
    SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    // One pixel of surface is enough: this renderer is there for the upload and draws nothing.
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(scratch);
    const TextureCache::Upload up = TextureCache::upload(software, picture, true);
    // Every blit below reads this coverage, so without it there is no point in going on.
    ASSERT_TRUE(up.coverage.pixels);
    // Alpha and colour change from place to place, so a pixel written outside the clip or one off
    // its place is likely to show. At (2, 3) the alpha is 58 + 9 = 67 and the colour 0x336699 ^ 6
    // = 0x33669f. x * y stays below 897 + 1, so it never reaches the alpha byte.
    const auto backdrop = [](int x, int y) {
        return std::uint32_t((x * 29 + y * 3) & 0xff) << 24 | (0x336699u ^ std::uint32_t(x * y));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* want = target(c.format, kW, kH, backdrop);
        sdlCopy(want, picture, c.src, {c.to.x, c.to.y, c.src.w, c.src.h}, c.alpha,
                c.clip ? &*c.clip : nullptr);
        SDL_Surface* got = target(c.format, kW, kH, backdrop);
        // The clip is handed over as the case gives it, even where it reaches past the target, so
        // blitPicture has to trim it to the surface itself.
        blitPicture(up.coverage, c.src, c.to, *got, c.clip.value_or(SDL_Rect{0, 0, kW, kH}),
                    c.alpha);
        expectSamePixels(*got, *want);
        SDL_FreeSurface(want);
        SDL_FreeSurface(got);
    }
    // Freed after the last case, because the blits read up.coverage throughout, and before the
    // renderer the texture belongs to.
    SDL_DestroyTexture(up.texture);
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(scratch);
    SDL_FreeSurface(picture);
}

// A whole stage drawn by a display renderer that copies straight into its
// surface and by one that leaves every picture to SDL.
TEST(PictureBlit, LeavesADrawnStageAsSdlAloneDrawsIt) {
    harness::Harness h;
    SDL_Surface* runs = rgbaSurface(50, 30, runsPicture);
    // The stage's objects name their picture by path, so it has to be a file in the documents
    // folder before anything is drawn. PNG is lossless and keeps the alphas as they are.
    ASSERT_EQ(IMG_SavePNG(runs, (h.documents() / "runs.png").c_str()), 0);
    SDL_FreeSurface(runs);
    Group& stage = h.rt().stage();
    const auto place = [&](DisplayObjectPtr object, double alpha = 1) {
        object->setAnchor(0, 0);
        object->alpha = alpha;
        return object;
    };
    stage.insert(Rect::create(
        {.x = 100, .y = 60, .width = 180, .height = 100, .fill = Color::hex(0x336699)}));
    // Fractions such as 10.5 and 7.25 check that both ways of drawing settle on the same whole
    // pixels.
    stage.insert(place(
        Image::create({.path = "runs.png", .x = 10.5, .y = 7.25, .width = 50, .height = 30})));
    stage.insert(place(
        Image::create({.path = "runs.png", .x = -21, .y = -4.5, .width = 50, .height = 30}), 0.4));
    stage.insert(place(
        Image::create({.path = "runs.png", .x = 170.75, .y = 105, .width = 50, .height = 30})));
    auto clipped = stage.insert(Group::create());
    // The image below starts at (55, 35), outside the clip's corner at (60, 40), so the clip cuts
    // its top and left.
    clipped->clip = Bounds{60, 40, 100, 62};
    clipped->insert(
        place(Image::create({.path = "runs.png", .x = 55, .y = 35, .width = 50, .height = 30})));
    // Part of a sheet, faded and inside a clipped group: source offset, alpha and clip all act on
    // one copy.
    clipped->insert(place(
        Sprite::create(
            {.sheetPath = "runs.png", .frame = {7, 5, 23, 17, 0, 0, 23, 17}, .x = 80, .y = 50}),
        0.75));

    // Draws the same stage onto a fresh surface each time. Passing the surface to the display
    // renderer lets it copy straight; passing null leaves the pictures to SDL. The caller frees
    // what comes back.
    const auto draw = [&](bool straight) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 200, 120, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        {
            // The inner scope ends the display renderer before the SDL renderer it was given is
            // destroyed.
            DisplayRenderer display(renderer, h.rt().log(), h.documents(), nullptr,
                                    straight ? surface : nullptr);
            // Content, window and drawable are all 200 x 120, so the scale is 1 with no bars and a
            // unit is a pixel.
            display.draw(stage, Letterbox::fit(200, 120, 200, 120, 200, 120));
        }
        SDL_DestroyRenderer(renderer);
        return surface;
    };
    SDL_Surface* got = draw(true);
    SDL_Surface* want = draw(false);
    // These surfaces have an alpha channel, so it is compared along with the colours.
    expectSamePixels(*got, *want);
    SDL_FreeSurface(got);
    SDL_FreeSurface(want);
}

}  // namespace
