#pragma once

#include <SDL_surface.h>

#include <memory>
#include <string>

#include "platform/text/FontLibrary.h"
#include "platform/text/TextMeasurer.h"

namespace platform {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Lays out and rasterises texts with the faces of a FontLibrary.
class TextEngine : public TextMeasurer {
public:
    explicit TextEngine(FontLibrary& fonts) : fonts_(fonts) {}

    Size measure(const std::string& text, const TextStyle& style) const override {
        return measure(text, style, 1);
    }
    // Laid out at `scale` pixels per content unit, as `render` does; still in content units.
    Size measure(const std::string& text, const TextStyle& style, double scale) const;

    // White glyphs on transparent (ARGB8888, straight alpha) for the renderer to tint,
    // at fontSize × scale pixels, so about measure(...) × scale big. Null when there
    // is nothing to draw.
    SurfacePtr render(const std::string& text, const TextStyle& style, double scale = 1) const;

private:
    FontLibrary& fonts_;
};

}  // namespace platform
