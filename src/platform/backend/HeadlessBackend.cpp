/*
 * Runs the program without a window: create() ties a software renderer to a surface, and run()
 * ticks to the frame limit or until tick() returns false, then draws one frame if a screenshot is
 * wanted.
 */
#include "platform/backend/HeadlessBackend.h"

#include <stdexcept>

#include "platform/core/Runtime.h"

namespace platform {

std::unique_ptr<HeadlessBackend> HeadlessBackend::create(Runtime& runtime, const BackendDef& def) {
    auto backend = std::unique_ptr<HeadlessBackend>(new HeadlessBackend(runtime.log(), def));
    const Screen& screen = runtime.screen();
    // Adding 0.5 before the cut rounds to the nearest pixel: 320 units at scale 0.33 are 105.6, so
    // 106.
    const int w = static_cast<int>(screen.contentWidth * def.scale + 0.5);
    const int h = static_cast<int>(screen.contentHeight * def.scale + 0.5);
    backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer =
        backend->surface_ ? SDL_CreateSoftwareRenderer(backend->surface_) : nullptr;
    // Catches a failed surface too; the backend's destructor frees whatever surface was made.
    if (!renderer) {
        throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
    }
    backend->attach(renderer, backend->surface_);
    backend->setLetterbox(Letterbox::fit(screen.contentWidth, screen.contentHeight, w, h, w, h),
                          runtime);
    return backend;
}

HeadlessBackend::~HeadlessBackend() {
    detach();  // the renderer draws into what is freed below
    if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessBackend::run(Runtime& runtime, const RunLimits& limits) {
    if (limits.frames) {
        runtime.runTicks(*limits.frames);
    } else {
        while (runtime.tick()) {
        }
    }
    if (!limits.screenshot) return true;
    drawFrame(runtime);
    return saveScreenshot(*limits.screenshot);
}

}  // namespace platform
