/*
 * Reads PNG files into SDL surfaces and writes surfaces back as PNG. loadPng and savePng open and
 * close the file around readPng and writePng, which do the libpng work. readPng sets up
 * conversions until the pixels fit one of three SDL formats, decodes straight into the surface's
 * memory, then adds palette and colour key. A libpng error, or one raised here with png_error,
 * goes through onPngError back to the setjmp, where everything made so far is freed.
 */
#include "platform/backend/PngFile.h"

#include <png.h>

#include <cstdio>

namespace platform {
namespace {

// libpng reports errors by jumping back to the setjmp of the call that failed;
// the message goes to SDL's error first. Nothing with a destructor may live in
// the frames it jumps over, so the two functions below are plain C.
[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    SDL_SetError("%s", message);
    png_longjmp(png, 1);
}

// The transparent colour or palette entry of a picture with exactly one, else -1.
int colourKeyIndex(png_structp png, png_infop info, int colourType) {
    // Three kinds of answer: -1 for no key, -2 for a palette that needs a full alpha channel, else
    // a key. For a palette the key is the entry's index: alphas 255, 0, 255 give 1, while 0, 0 and
    // 255, 128 both give -2. For other types 0 merely says that there is a transparent colour.
    png_bytep alphas = nullptr;
    int count = 0;
    png_color_16p colour = nullptr;
    if (!png_get_valid(png, info, PNG_INFO_tRNS)) return -1;
    png_get_tRNS(png, info, &alphas, &count, &colour);
    if (colourType != PNG_COLOR_TYPE_PALETTE)
        return 0;  // the colour is mapped once the surface exists
    int key = -1;
    for (int i = 0; i < count; ++i) {
        if (alphas[i] == 0 && key < 0) {
            key = i;
        } else if (alphas[i] != 255) {
            return -2;  // translucent entries, or more than one transparent: a full alpha channel
        }
    }
    return key;
}

SDL_Surface* readPng(std::FILE* file) {
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        SDL_SetError("not a PNG file");
        return nullptr;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        SDL_OutOfMemory();
        return nullptr;
    }
    // The pointers themselves are volatile because they change after setjmp; without that their
    // values would be indeterminate after the jump. They start null so that the cleanup can free
    // them however far the work got.
    SDL_Surface* volatile surface = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        SDL_free(rows);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    png_init_io(png, file);
    // The signature has already been read from the file, so libpng must be told not to expect it
    // again.
    png_set_sig_bytes(png, sizeof signature);
    png_read_info(png, info);
    const int colourType = png_get_color_type(png, info);
    // The conversions have to be requested between png_read_info and png_read_update_info. Packing
    // spreads 1, 2 and 4-bit pixels to one byte each.
    png_set_strip_16(png);
    png_set_interlace_handling(png);
    png_set_packing(png);
    // Expanding also scales small grey depths to the full range: a 1-bit 1 becomes 255, which fits
    // the grey palette made below.
    if (colourType == PNG_COLOR_TYPE_GRAY) png_set_expand(png);
    int key = colourKeyIndex(png, info, colourType);
    if (key == -2) {
        // Expands the palette to RGB with alpha, four channels, so no key is needed any more.
        png_set_expand(png);
        key = -1;
    }
    // Expanding grey turns its transparent value into an alpha channel: shown as RGBA.
    const bool greyKey = colourType == PNG_COLOR_TYPE_GRAY && key >= 0;
    if (greyKey) key = -1;
    // Grey with alpha has two channels, for which there is no format below; as RGB with alpha it
    // has four.
    if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA || greyKey) png_set_gray_to_rgb(png);
    // From here on, channels and depth describe the converted rows, not those in the file;
    // colourType still holds the file's type.
    png_read_update_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int channels = png_get_channels(png, info);
    const int depth = png_get_bit_depth(png, info);
    const Uint32 format = channels == 4                 ? SDL_PIXELFORMAT_RGBA32
                          : channels == 3               ? SDL_PIXELFORMAT_RGB24
                          : channels == 1 && depth == 8 ? SDL_PIXELFORMAT_INDEX8
                                                        : SDL_PIXELFORMAT_UNKNOWN;
    if (format == SDL_PIXELFORMAT_UNKNOWN) png_error(png, "unsupported PNG layout");
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height),
                                             SDL_BITSPERPIXEL(format), format);
    rows = static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * (height ? height : 1)));
    if (!surface || !rows) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y) {
        // Each row starts a pitch after the last, as SDL may pad rows beyond their pixels.
        rows[y] = static_cast<png_bytep>(surface->pixels) + y * surface->pitch;
    }
    png_read_image(png, rows);

    if (SDL_Palette* palette = surface->format->palette) {
        SDL_Color colours[256];
        int count = 0;
        // A grey pixel's value serves as its palette index, so entry v must be the grey v.
        if (colourType == PNG_COLOR_TYPE_GRAY) {
            for (count = 0; count < 256; ++count) {
                const auto v = static_cast<Uint8>(count);
                colours[count] = {v, v, v, 255};
            }
        } else {
            png_colorp entries = nullptr;
            png_get_PLTE(png, info, &entries, &count);
            for (int i = 0; i < count && i < 256; ++i) {
                colours[i] = {entries[i].red, entries[i].green, entries[i].blue, 255};
            }
        }
        if (count > 0) {
            SDL_SetPaletteColors(palette, colours, 0, count < 256 ? count : 256);
            palette->ncolors = count < 256 ? count : 256;
        }
    }
    // A key left here belongs to a palette or RGB picture, since greyKey has cleared the grey one.
    // A palette's key is already the pixel value.
    if (key >= 0) {
        Uint32 pixel = static_cast<Uint32>(key);
        if (colourType != PNG_COLOR_TYPE_PALETTE) {
            png_bytep alphas = nullptr;
            int count = 0;
            png_color_16p colour = nullptr;
            png_get_tRNS(png, info, &alphas, &count, &colour);
            pixel = SDL_MapRGB(surface->format, static_cast<Uint8>(colour->red),
                               static_cast<Uint8>(colour->green), static_cast<Uint8>(colour->blue));
        }
        SDL_SetColorKey(surface, SDL_TRUE, pixel);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    SDL_free(rows);
    return surface;
}

bool writePng(SDL_Surface* surface, std::FILE* file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        SDL_OutOfMemory();
        return false;
    }
    const bool alpha = SDL_ISPIXELFORMAT_ALPHA(surface->format->format);
    const Uint32 format = alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    // May end up as the caller's own surface or as a converted copy; both ways out compare it with
    // surface so that only the copy is freed.
    SDL_Surface* volatile source = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        SDL_free(rows);
        if (source != surface) SDL_FreeSurface(source);
        return false;
    }
    source =
        surface->format->format == format ? surface : SDL_ConvertSurfaceFormat(surface, format, 0);
    rows = static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * (surface->h ? surface->h : 1)));
    if (!source || !rows) png_error(png, "out of memory");
    for (int y = 0; y < source->h; ++y) {
        rows[y] = static_cast<png_bytep>(source->pixels) + y * source->pitch;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(source->w),
                 static_cast<png_uint_32>(source->h), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // libpng keeps just the pointer to the row array, so rows must last until png_write_png is
    // done and is freed here.
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    SDL_free(rows);
    if (source != surface) SDL_FreeSurface(source);
    return true;
}

}  // namespace

SDL_Surface* loadPng(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        SDL_SetError("cannot open %s", file.c_str());
        return nullptr;
    }
    SDL_Surface* surface = readPng(in);
    std::fclose(in);
    return surface;
}

bool savePng(SDL_Surface* surface, const std::filesystem::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        SDL_SetError("cannot write %s", file.c_str());
        return false;
    }
    bool ok = writePng(surface, out);
    // fclose stands before ok so that the file is closed even after a failed write. Its result
    // counts because the last buffered bytes may reach the disk only then.
    ok = std::fclose(out) == 0 && ok;
    return ok;
}

}  // namespace platform
