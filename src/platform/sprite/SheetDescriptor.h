#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sprite/SpriteSheet.h"

namespace platform {

// What a sheet descriptor lists: the image's size, every frame, and the sets over them.
struct SheetDescriptor {
    int width = 0, height = 0;
    std::vector<SpriteFrame> frames;
    std::vector<SpriteSetRecord> sets;
};

// A descriptor read straight from its text without a JSON tree, which costs several
// times more than everything else a sheet takes at start-up. It reads the plain
// descriptors that artgen writes and gives nothing whenever a JSON reader could
// tell otherwise (a fault of any kind, a string with escapes or non-ASCII bytes, a
// field given twice, a number of another kind than its field); the sheet then
// reads the JSON tree, which names the fault. Values are not judged here.
std::optional<SheetDescriptor> readPlainSheetDescriptor(std::string_view text);

}  // namespace platform
