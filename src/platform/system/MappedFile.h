#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace platform {

// A regular file's bytes, mapped read-only. Pages are read as they are first
// touched, so a reader that looks at little of a large file (a sound's headers,
// the tables a font face needs) pays for little, and makes no system call per read.
class MappedFile {
public:
    // Nothing when the file is not a regular file or cannot be mapped.
    static std::optional<MappedFile> open(const std::filesystem::path& file);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Stays where it is until the mapping goes, even when the object is moved.
    std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

private:
    MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    const std::uint8_t* data_ = nullptr;  // null for an empty file
    std::size_t size_ = 0;
};

}  // namespace platform
