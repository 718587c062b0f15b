#pragma once

#include <SDL.h>

#include "platform/backend/Letterbox.h"
#include "platform/display/Matrix.h"

namespace platform {

// The two loudness levels a player sets for themselves.
enum class VolumeGroup { Music, Effects };

// Where the indicator lies, in content units: a small panel at the middle of the
// content's top edge.
Bounds volumeIndicatorBounds(const Letterbox& box);

// Draws the panel that answers a loudness key, over whatever is drawn: a note for the
// music or a speaker for the effects, and ten steps, as many lit as the level has
// tenths. Shapes only, so it needs no picture and no words in any language.
void drawVolumeIndicator(SDL_Renderer* renderer, const Letterbox& box, VolumeGroup group,
                         double level, double opacity);

}  // namespace platform
