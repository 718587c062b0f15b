#pragma once

#include <SDL.h>

#include "platform/backend/Letterbox.h"

namespace platform {

// Draws a gamepad's aiming cursor at `at` (content units) over whatever the
// renderer holds: a ring and a cross-hair, white with a dark outline so that it
// reads on sky and on ground, tinted like a pressed button while `pressed`.
// Nothing of it reaches beyond the content area.
void drawPadCursor(SDL_Renderer* renderer, const Letterbox& box, Point at, bool pressed);

}  // namespace platform
