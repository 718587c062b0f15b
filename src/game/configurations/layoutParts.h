#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "libs/uiTools.h"

// What the layout tables of the screens and of the service's pages are written
// with: their colours, faces, places and pictures.
namespace game::layoutParts {

using Color = std::array<int, 3>;
// Labels on the orange buttons and the wooden panels.
inline constexpr Color kWhite{255, 255, 255};

inline constexpr const char* kGosmick = "GosmickSansBold";
inline constexpr const char* kDin = "DIN-Black";

struct Place {
    double x, y;
};

inline LayoutEntry image(std::string path, double width, double height, Place at,
                         std::optional<double> zIndex = std::nullopt) {
    return {.img = std::move(path),
            .width = width,
            .height = height,
            .x = at.x,
            .y = at.y,
            .zIndex = zIndex};
}

}  // namespace game::layoutParts
