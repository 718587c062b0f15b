#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// The whole file, or nothing when it cannot be opened or a read fails.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// What a bounded read found: the text, or nothing with the reason.
struct BoundedText {
    std::optional<std::string> text;
    bool tooLarge = false;  // more than the bound: refused from its size, never read whole
};
// The text of a regular file that holds at most `maxBytes`. A file that is larger, or
// grows past the bound while it is read, is refused after at most maxBytes + 1 bytes;
// anything but a regular file (a pipe that would stall the read) is refused unread.
BoundedText readFileUpTo(const std::filesystem::path& file, std::size_t maxBytes);

// Renames `from` to `to` only while nothing is called `to`, so nothing there is ever
// replaced; std::errc::file_exists in `ec` when the name is taken.
bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                            std::error_code& ec);

// Moves a file that cannot be used out of the way, beside it, as
// "<prefix>-<UTC time>" ("-<n>" added when that is taken), never over an earlier
// one: it may hold what a later one lacks. The name it got, or nothing with the
// reason in `ec`.
std::optional<std::string> moveAside(const std::filesystem::path& file, const std::string& prefix,
                                     std::chrono::system_clock::time_point now,
                                     std::error_code& ec);

// Replaces `file` with `text` through a fresh temporary file beside it, flushed
// and renamed over the old one, so a crash or a full disk half-way leaves the old
// file whole. False, with the reason in `whyNot`, when the file was not replaced;
// a folder that cannot be flushed after the rename only leaves a note in `whyNot`.
bool replaceFileDurably(const std::filesystem::path& file, std::string_view text,
                        std::string& whyNot);

}  // namespace platform
