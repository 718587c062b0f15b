/*
 * Cuts one numbered cell out of a grid picture and makes a sprite of it, from the
 * double-resolution file on screens of scale 2 or more.
 */
#include "libs/imageCells.h"

#include "platform/core/Runtime.h"

namespace game {
namespace {

// "a/b.png" -> "a/b@2.png".
std::string twinOf(std::string_view path) {
    // Drops exactly four characters, so the path has to end in ".png".
    return std::string(path.substr(0, path.size() - 4)) + "@2.png";
}

}  // namespace

platform::SpriteFrame cellFrame(const ImageCells& cells, int cell, double pixelsPerUnit) {
    const double w = cells.cellWidth * pixelsPerUnit, h = cells.cellHeight * pixelsPerUnit;
    // Cells count from 1, hence the minus one. With 5 per row, cell 7 has index 6: column 1, row
    // 1.
    return {.x = ((cell - 1) % cells.perRow) * w,
            .y = ((cell - 1) / cells.perRow) * h,
            .width = w,
            .height = h,
            .sourceWidth = w,
            .sourceHeight = h};
}

std::shared_ptr<platform::Sprite> createCellSprite(const platform::Screen& screen,
                                                   const ImageCells& cells, int cell, double x,
                                                   double y) {
    const bool twin = screen.scale >= 2;
    const double pixelsPerUnit = twin ? 2 : 1;
    // Path, density and frame must come from the same choice of twin, or the frame would cut the
    // wrong pixels.
    return platform::Sprite::create(
        {.sheetPath = twin ? twinOf(cells.path) : std::string(cells.path),
         .pixelsPerUnit = pixelsPerUnit,
         .frame = cellFrame(cells, cell, pixelsPerUnit),
         .x = x,
         .y = y});
}

}  // namespace game
