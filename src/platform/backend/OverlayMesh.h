#pragma once

#include <SDL.h>

#include <initializer_list>
#include <vector>

#include "platform/display/Matrix.h"

namespace platform {

// Untextured triangles in drawable pixels, blended and sent to the renderer in one
// call: what the window draws over the stage itself, in shapes of its own.
class OverlayMesh {
public:
    // A corner at a drawable pixel; its index for `triangles`.
    int vertex(Point pixel, SDL_Color color) {
        vertices_.push_back(
            {{static_cast<float>(pixel.x), static_cast<float>(pixel.y)}, color, {0, 0}});
        return static_cast<int>(vertices_.size()) - 1;
    }
    // Corners taken three at a time.
    void triangles(std::initializer_list<int> corners) {
        indices_.insert(indices_.end(), corners);
    }
    // The index the next corner gets.
    int size() const { return static_cast<int>(vertices_.size()); }

    // Drawn within `clip` when one is given; the renderer's clip is as it was after.
    void draw(SDL_Renderer* renderer, const SDL_Rect* clip = nullptr) const;

private:
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
