#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct PngSize {
    int width = 0, height = 0;
};

// The size of a PNG file after a walk over its whole chunk structure: the
// signature, a sound header first, every chunk inside the file, image data, and
// the end chunk. Catches empty, truncated and foreign files without inflating
// the pixels; nothing, with the reason in `whyNot`, for a file that fails.
std::optional<PngSize> checkPngFile(const std::filesystem::path& file, std::string& whyNot);

}  // namespace platform
