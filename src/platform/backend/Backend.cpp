/*
 * Holds the display renderer that draws a runtime's stage and ties its life to the SDL renderer
 * under it, which detach() destroys. attach() has to come before drawFrame(), preload() and
 * renderer(), since they use display_ unchecked. setLetterbox() stores the placement that drawing,
 * preloading and screenshots share.
 */
#include "platform/backend/Backend.h"

#include "platform/backend/PngFile.h"
#include "platform/core/Runtime.h"

namespace platform {

Backend::Backend(Log& log, const BackendDef& def) : log_(log), def_(def) {}

Backend::~Backend() {
    detach();
}

void Backend::detach() {
    display_.reset();  // its textures belong to the renderer
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
}

void Backend::attach(SDL_Renderer* renderer, SDL_Surface* surface) {
    sdlRenderer_ = renderer;
    display_ = std::make_unique<DisplayRenderer>(renderer, log_, def_.resourceDirectory, def_.text,
                                                 surface);
}

void Backend::setLetterbox(const Letterbox& box, Runtime& runtime) {
    box_ = box;
    // The bleed comes from the definition and replaces what the caller's box carried, before the
    // runtime's screen gets the result.
    box_.bleedWidth = def_.bleedWidth;
    box_.bleedHeight = def_.bleedHeight;
    box_.applyTo(runtime.screen());
}

void Backend::drawFrame(Runtime& runtime) {
    display_->draw(runtime.stage(), box_);
    drawOverStage();
}

void Backend::preload(Runtime& runtime) {
    display_->preload(runtime.stage(), box_);
}

bool Backend::saveScreenshot(const std::filesystem::path& path) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, box_.drawableWidth, box_.drawableHeight,
                                                       32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot != nullptr;
    // The short circuit keeps shot->pixels from being touched when no surface was made. The
    // surface is freed below on success and failure alike.
    ok = ok && SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                    shot->pitch) == 0;
    if (ok) {
        std::error_code ec;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        ok = savePng(shot, path);
    }
    if (!ok) log_.print("screenshot {} could not be written: {}", path.string(), SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace platform
