/*
 * Turns registered drawings into cairo image surfaces and stores or compares those surfaces as PNG
 * files. renderImage and renderFrame wrap the drawing in a callback with its scale and frame
 * number; render sizes a blank surface through pixels, scales the context and runs the callback.
 * The surface is flushed before it is returned, so its bytes can be read directly.
 */
#include "Render.h"

#include <cmath>
#include <cstring>

namespace artgen {

// Sizes below 1 become 1, so an empty picture still has a pixel. Cairo clears new image surfaces,
// which makes them transparent.
Surface blankSurface(int width, int height) {
    return Surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1)));
}

// Rounds up to whole units before scaling, so 74.5 units give 75 and 150 pixels. The 1e-9 stops
// rounding noise just above 74 from giving 75.
int pixels(double units, double scale) {
    return static_cast<int>(std::lround(std::ceil(units - 1e-9) * scale));
}

namespace {

Surface render(double width, double height, double scale,
               const std::function<void(cairo_t*)>& draw) {
    Surface surface = blankSurface(pixels(width, scale), pixels(height, scale));
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, scale, scale);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace

Surface renderImage(const ImageEntry& image, double scale) {
    return render(image.width, image.height, scale, [&](cairo_t* cr) { image.draw(cr, scale); });
}

Surface renderFrame(const SetEntry& set, int frame, double scale) {
    return render(set.width, set.height, scale, [&](cairo_t* cr) { set.draw(cr, frame, scale); });
}

std::string twinName(const std::string& path, double scale) {
    if (scale < 2) return path;
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot before the last slash belongs to a directory: "a.b/c" becomes "a.b/c@2".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + "@2";
    }
    return path.substr(0, dot) + "@2" + path.substr(dot);
}

bool writePng(cairo_surface_t* surface, const std::filesystem::path& path) {
    std::error_code ec;
    // The error code keeps this from throwing; if the directory is still absent, the write below
    // fails and returns false.
    std::filesystem::create_directories(path.parent_path(), ec);
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool samePixels(cairo_surface_t* surface, const std::filesystem::path& path) {
    Surface disk(cairo_image_surface_create_from_png(path.c_str()));
    // A missing or unreadable file counts as different.
    if (cairo_surface_status(disk.get()) != CAIRO_STATUS_SUCCESS) return false;
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    if (cairo_image_surface_get_width(disk.get()) != w ||
        cairo_image_surface_get_height(disk.get()) != h) {
        return false;
    }
    // A PNG keeps straight alpha, so compare after the same round trip the file took.
    const std::filesystem::path probe =
        std::filesystem::temp_directory_path() /
        ("artgen-check-" + std::to_string(reinterpret_cast<std::uintptr_t>(surface)) + ".png");
    cairo_surface_write_to_png(surface, probe.c_str());
    Surface again(cairo_image_surface_create_from_png(probe.c_str()));
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    const int stride = cairo_image_surface_get_stride(again.get());
    const unsigned char* a = cairo_image_surface_get_data(again.get());
    const unsigned char* b = cairo_image_surface_get_data(disk.get());
    const int strideB = cairo_image_surface_get_stride(disk.get());
    for (int y = 0; y < h; ++y) {
        // Compares only the w * 4 pixel bytes of a row, because the strides may differ and padding
        // holds no picture data.
        if (std::memcmp(a + y * stride, b + y * strideB, static_cast<std::size_t>(w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace artgen
