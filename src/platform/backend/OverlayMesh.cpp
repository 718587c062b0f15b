/*
 * Sends the collected triangles to SDL in one call, narrowing the renderer's clip for it if asked.
 */
#include "platform/backend/OverlayMesh.h"

namespace platform {

void OverlayMesh::draw(SDL_Renderer* renderer, const SDL_Rect* clip) const {
    if (indices_.empty()) return;
    SDL_Rect before{};
    // Whether a clip was on is remembered separately, because switching it off again takes a null
    // rectangle.
    const bool clipped = clip && SDL_RenderIsClipEnabled(renderer);
    if (clipped) SDL_RenderGetClipRect(renderer, &before);
    if (clip) SDL_RenderSetClipRect(renderer, clip);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    if (clip) SDL_RenderSetClipRect(renderer, clipped ? &before : nullptr);
}

}  // namespace platform
