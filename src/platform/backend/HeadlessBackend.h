#pragma once

#include <memory>

#include "platform/backend/Backend.h"

namespace platform {

// No window: ticks run as fast as the CPU allows and the software renderer
// draws into a surface only when a picture is asked for, so pixels repeat
// from run to run and machine to machine.
class HeadlessBackend : public Backend {
public:
    static std::unique_ptr<HeadlessBackend> create(Runtime& runtime, const BackendDef& def);
    ~HeadlessBackend() override;

    bool run(Runtime& runtime, const RunLimits& limits) override;

    // The picture as drawn last (ARGB8888).
    const SDL_Surface& surface() const { return *surface_; }

private:
    HeadlessBackend(Log& log, const BackendDef& def) : Backend(log, def) {}
    SDL_Surface* surface_ = nullptr;
};

}  // namespace platform
