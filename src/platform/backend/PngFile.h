#pragma once

#include <SDL.h>

#include <filesystem>

namespace platform {

// PNG files as SDL surfaces through libpng itself, which the font stack loads
// anyway, rather than through SDL_image, which brings six libraries of formats
// the game never reads (JPEG, TIFF, WebP, ...) to every start.
// Pictures come out in SDL_image's layouts, so they draw the same: 8-bit RGB as
// RGB24, with alpha as RGBA32 (a single transparent colour as a colour key), and
// palette and grey pictures as 8-bit palettised surfaces; 16-bit channels keep
// their high byte.

// The caller frees the surface. Null, with SDL_GetError() saying why, when the
// file cannot be read or is not a whole PNG file.
SDL_Surface* loadPng(const std::filesystem::path& file);

// RGBA when the surface's format has alpha, else RGB; 8 bits a channel, libpng's
// default compression. False, with SDL_GetError() saying why, when it cannot be written.
bool savePng(SDL_Surface* surface, const std::filesystem::path& file);

}  // namespace platform
