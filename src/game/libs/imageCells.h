#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Sprite.h"

namespace platform {
struct Screen;
}

namespace game {

// A picture cut into equal cells in a grid, numbered from 1 left to right, then
// top to bottom (digit sheets, the points labels).
struct ImageCells {
    std::string_view path;  // the normal-resolution file; its "@2" twin lies beside it
    double cellWidth = 0, cellHeight = 0;  // in content units
    int perRow = 1;
};

// The cell's rectangle in the image drawn at `pixelsPerUnit` (2 for the "@2" twin).
platform::SpriteFrame cellFrame(const ImageCells& cells, int cell, double pixelsPerUnit);

// One cell as a sprite, cut from the twin the screen would pick for an image so it
// stays sharp at scale 2.
std::shared_ptr<platform::Sprite> createCellSprite(const platform::Screen& screen,
                                                   const ImageCells& cells, int cell, double x = 0,
                                                   double y = 0);

}  // namespace game
