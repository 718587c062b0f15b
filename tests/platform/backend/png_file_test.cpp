// Our PNG reading and writing against SDL_image's, which it replaces: the same
// surfaces from every layout a PNG file can have, the same bytes written.
#include "platform/backend/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/TempDir.h"

using platform::loadPng;
using platform::savePng;

namespace {

// One kind of PNG to write. writeFixture looks at `keyed` only for pictures without a palette, and
// at `paletteAlpha` only for those with one, so setting the other member changes nothing.
struct Layout {
    const char* name;
    int colourType;
    int depth;
    // Palette pictures: alpha of the first entries (0 = transparent). Others: a
    // transparent colour, when `keyed`.
    std::vector<png_byte> paletteAlpha;
    bool keyed = false;
};

// Reads in binary mode so that no byte is translated on the way. A file that cannot be opened
// gives an empty vector, so two unwritten files would compare equal; the byte comparison below
// therefore asserts first that both were written.
std::vector<char> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A 7 x 5 picture (odd, so rows need padding) whose samples change across it;
// libpng's default error handling aborts, which fails the test as well.
void writeFixture(const std::filesystem::path& file, const Layout& layout) {
    constexpr int kWidth = 7, kHeight = 5;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, kWidth, kHeight, layout.depth, layout.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The number of palette entries: 16 at depth 4, 256 at depth 8. Every sample value of that
    // depth is then a valid index, whatever the rows below hold.
    const int levels = 1 << std::min(layout.depth, 8);
    if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette;
        for (int i = 0; i < levels; ++i) {
            // The casts wrap at 256: entry 7 has red 259, stored as 3. As 37 is odd, no two of the
            // 256 entries share a red, so a wrong index shows as a wrong colour.
            palette.push_back({png_byte(i * 37), png_byte(255 - i * 11), png_byte(i * 5)});
        }
        png_set_PLTE(png, info, palette.data(), levels);
        if (!layout.paletteAlpha.empty()) {
            // The alpha list may be shorter than the palette; by the PNG standard the entries
            // after it are opaque.
            png_set_tRNS(png, info, layout.paletteAlpha.data(),
                         static_cast<int>(layout.paletteAlpha.size()), nullptr);
        }
    } else if (layout.keyed) {
        png_color_16 key{};
        // Red, green and blue serve the RGB layouts and gray the grey ones, so one key fits either
        // colour type.
        key.red = key.green = key.blue = key.gray = 3;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    // Writes the header with the palette and transparency set above, so it must come after them
    // and before the first row.
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    // Rows are packed and rounded up to whole bytes: 7 pixels of 2-bit grey are 14 bits, so 2
    // bytes with 2 bits unused; 16-bit RGBA is 448 bits, 56 bytes.
    const int bitsPerRow = kWidth * channels * layout.depth;
    std::vector<png_byte> row((bitsPerRow + 7) / 8);
    for (int y = 0; y < kHeight; ++y) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Below 8 bits a byte holds several pixels. In a 4-bit palette picture, row 0, byte 1
            // is 71 = 0x47, which is entry 4 followed by entry 7.
            row[i] = layout.depth < 8 ? png_byte((y * 29 + i * 71) % 256)
                                      : png_byte((y * 40 + i * 3 + (i % 4 == 0 ? 3 : 0)) % 256);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the file, which the callers read back as soon as this returns.
    std::fclose(out);
}

// Compares what a drawer can see of two surfaces. A failed ASSERT returns from this function only,
// so the caller still goes on to free both.
void expectSameSurface(SDL_Surface* want, SDL_Surface* got) {
    ASSERT_NE(want, nullptr) << IMG_GetError();
    ASSERT_NE(got, nullptr) << SDL_GetError();
    EXPECT_EQ(SDL_GetPixelFormatName(got->format->format),
              std::string(SDL_GetPixelFormatName(want->format->format)));
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    ASSERT_EQ(got->format->BytesPerPixel, want->format->BytesPerPixel);
    // Only the bytes that hold pixels are compared. Each surface is stepped by its own pitch, as
    // the padding at the end of a row may differ in size and content.
    const int rowBytes = want->w * want->format->BytesPerPixel;
    for (int y = 0; y < want->h; ++y) {
        const auto* a = static_cast<const Uint8*>(want->pixels) + y * want->pitch;
        const auto* b = static_cast<const Uint8*>(got->pixels) + y * got->pitch;
        EXPECT_EQ(std::vector<Uint8>(b, b + rowBytes), std::vector<Uint8>(a, a + rowBytes))
            << "row " << y;
    }
    Uint32 wantKey = 0, gotKey = 0;
    // Without a colour key SDL returns an error and leaves the output alone, so for two surfaces
    // without one the results agree and both keys stay 0.
    EXPECT_EQ(SDL_GetColorKey(got, &gotKey), SDL_GetColorKey(want, &wantKey));
    EXPECT_EQ(gotKey, wantKey);
    // Asserted, not just expected, because the loop below reads through both palettes.
    ASSERT_EQ(got->format->palette != nullptr, want->format->palette != nullptr);
    if (const SDL_Palette* p = want->format->palette) {
        ASSERT_EQ(got->format->palette->ncolors, p->ncolors);
        for (int i = 0; i < p->ncolors; ++i) {
            const SDL_Color a = p->colors[i], b = got->format->palette->colors[i];
            // Entries are compared by colour only; their alpha is not looked at.
            EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "palette entry " << i;
        }
    }
}

TEST(PngFile, ReadsEveryLayoutIntoTheSurfaceSdlImageMakes) {
    harness::TempDir dir{"vellomire-png"};
    // The last two differ in what a colour key can express: a single clear entry among opaque ones
    // fits it, an entry of alpha 128 does not.
    const std::vector<Layout> layouts = {
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"rgb", PNG_COLOR_TYPE_RGB, 8},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
        {"rgb16", PNG_COLOR_TYPE_RGB, 16},
        {"rgbKeyed", PNG_COLOR_TYPE_RGB, 8, {}, true},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},
        {"grey2", PNG_COLOR_TYPE_GRAY, 2},
        {"greyAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette4", PNG_COLOR_TYPE_PALETTE, 4},
        {"paletteOneClear", PNG_COLOR_TYPE_PALETTE, 4, {255, 255, 0, 255}},
        {"paletteTranslucent", PNG_COLOR_TYPE_PALETTE, 4, {255, 128, 0}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const auto file = dir.path() / (std::string(layout.name) + ".png");
        writeFixture(file, layout);
        SDL_Surface* want = IMG_Load(file.c_str());
        SDL_Surface* got = loadPng(file);
        expectSameSurface(want, got);
        SDL_FreeSurface(want);
        SDL_FreeSurface(got);
    }
}

// Comparing whole files, not decoded pixels, also holds savePng to the same compression, row
// filters and order of chunks.
TEST(PngFile, WritesTheBytesSdlImageWrites) {
    harness::TempDir dir{"vellomire-png"};
    // The screenshot's format first; then one without alpha, written as RGB.
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888,
                                SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_ABGR8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 33, 9, SDL_BITSPERPIXEL(format), format);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                const SDL_Rect px{x, y, 1, 1};
                // Filling one-pixel rectangles lets SDL write 3-byte and 4-byte formats alike.
                // Alpha runs from 255 down to 159 at x = 32, and SDL_MapRGBA drops it for the
                // formats without alpha.
                SDL_FillRect(s, &px,
                             SDL_MapRGBA(s->format, Uint8(x * 7), Uint8(y * 25), Uint8(x * y),
                                         Uint8(255 - x * 3)));
            }
        }
        const auto theirs = dir.path() / "theirs.png", ours = dir.path() / "ours.png";
        ASSERT_EQ(IMG_SavePNG(s, theirs.c_str()), 0);
        ASSERT_TRUE(savePng(s, ours)) << SDL_GetError();
        EXPECT_EQ(bytesOf(ours), bytesOf(theirs));
        SDL_FreeSurface(s);
    }
}

TEST(PngFile, RefusesWhatIsNotAWholePngFileAndSaysWhy) {
    harness::TempDir dir{"vellomire-png"};
    const auto whole = dir.path() / "whole.png";
    writeFixture(whole, {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8});
    const std::vector<char> bytes = bytesOf(whole);
    const auto cut = dir.path() / "cut.png", text = dir.path() / "text.png";
    // Half a PNG still starts with a valid signature, so the failure comes only after reading has
    // begun. The temporary stream closes at the end of the statement, before the file is loaded.
    std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size() / 2));
    std::ofstream(text) << "not a picture";
    for (const auto& file : {cut, text, dir.path() / "missing.png"}) {
        SCOPED_TRACE(file.filename().string());
        // Cleared before each attempt, so that a message found afterwards must come from this file
        // and not the one before.
        SDL_ClearError();
        EXPECT_EQ(loadPng(file), nullptr);
        EXPECT_STRNE(SDL_GetError(), "");
    }
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_ClearError();
    // The folder "no" was never made, so the file cannot be opened for writing.
    EXPECT_FALSE(savePng(pixel, dir.path() / "no" / "folder.png"));
    EXPECT_STRNE(SDL_GetError(), "");
    SDL_FreeSurface(pixel);
}

}  // namespace
