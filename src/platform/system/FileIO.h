#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The whole file, or nothing when it cannot be opened or a read fails.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// Replaces `file` with `text` through a fresh temporary file beside it, flushed
// and renamed over the old one, so a crash or a full disk half-way leaves the old
// file whole. False, with the reason in `whyNot`, when the file was not replaced;
// a folder that cannot be flushed after the rename only leaves a note in `whyNot`.
bool replaceFileDurably(const std::filesystem::path& file, std::string_view text,
                        std::string& whyNot);

}  // namespace platform
