#pragma once

#include <string>

#include "platform/display/TextAlign.h"

namespace platform {

// Width and height in content units.
struct Size {
    double width = 0, height = 0;
};

struct TextStyle {
    std::string font;  // family name; empty is the system font
    double fontSize = 14;
    double wrapWidth = 0;  // 0 keeps one line per "\n"
    TextAlign align = TextAlign::Left;
};

// Sizes texts with real font metrics, for code that must not see SDL.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual Size measure(const std::string& text, const TextStyle& style) const = 0;
};

}  // namespace platform
