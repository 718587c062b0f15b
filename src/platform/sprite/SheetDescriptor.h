#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sprite/SpriteSheet.h"

namespace platform {

// What a sheet descriptor lists: every frame, and the sets over them.
struct SheetDescriptor {
    std::vector<SpriteFrame> frames;
    std::vector<SpriteSetRecord> sets;
};

// A descriptor's text, read. Nothing, with the fault in `whyNot`, when it does
// not describe a sheet.
std::optional<SheetDescriptor> readSheetDescriptor(std::string_view text, std::string& whyNot);

// The same, read straight from the text without a JSON tree, which costs several
// times more than everything else a sheet takes at start-up. It reads the plain
// descriptors that artgen writes and gives nothing whenever the tree could tell
// otherwise (a fault of any kind, a string with escapes or non-ASCII bytes, a
// field given twice, a number of another kind than its field): readSheetDescriptor
// then reads the tree and names the fault.
std::optional<SheetDescriptor> readPlainSheetDescriptor(std::string_view text);

}  // namespace platform
