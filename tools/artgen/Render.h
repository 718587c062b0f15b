#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "Registry.h"

namespace artgen {

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// A transparent picture of `width` × `height` pixels.
Surface blankSurface(int width, int height);
// Pixels for a display size at a scale: the twin is exactly twice the plain one.
int pixels(double units, double scale);

// Runs a drawing into a fresh picture of the display size at `scale`.
Surface renderImage(const ImageEntry& image, double scale);
Surface renderFrame(const SetEntry& set, int frame, double scale);

// "a/b.png" at scale 2 is "a/b@2.png".
std::string twinName(const std::string& path, double scale);

bool writePng(cairo_surface_t* surface, const std::filesystem::path& path);
// Whether the PNG at `path` holds exactly these pixels.
bool samePixels(cairo_surface_t* surface, const std::filesystem::path& path);

}  // namespace artgen
