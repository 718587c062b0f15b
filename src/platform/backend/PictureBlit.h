#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform {

struct Coverage;

// Mixes `n` pixels of a picture over `dst` as SDL 2's software renderer blends
// a texture into its 32-bit target, to the last bit: both rows in ARGB8888
// words, straight alpha, the picture's alpha scaled by `alpha`.
void blendRow(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint8_t alpha);

// Draws the part `src` of a picture, kept with its coverage, at `to` in
// `target` (ARGB8888 or RGB888) within `clip`, as SDL copies it at that size:
// opaque runs copied, see-through ones blended, clear pixels left alone.
void blitPicture(const Coverage& coverage, const SDL_Rect& src, SDL_Point to, SDL_Surface& target,
                 const SDL_Rect& clip, std::uint8_t alpha);

}  // namespace platform
