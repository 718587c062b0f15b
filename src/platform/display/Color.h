/*
 * A plain colour value whose helpers turn components of 0 to 255 into fractions, without clamping.
 */
#pragma once

#include <cstdint>

namespace platform {

// Colour with components from 0 to 1.
struct Color {
    double r = 1, g = 1, b = 1, a = 1;

    static constexpr Color rgb255(int r, int g, int b, int a = 255) {
        return {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
    }
    // From 0xRRGGBB.
    static constexpr Color hex(std::uint32_t rgb, double alpha = 1) {
        // For example, 0xFF8000 splits into 255, 128 and 0, giving r 1, g about 0.502 and b 0.
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                alpha};
    }
    bool operator==(const Color&) const = default;
};

}  // namespace platform
