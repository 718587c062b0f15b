/*
 * Walks a PNG file from its signature to the IEND chunk and returns the picture's width and
 * height, without decoding pixels or comparing checksums. checkPngFile tests each chunk's stated
 * length against the file size taken at the start, then jumps to the next header through readAt.
 * The first thing that does not fit ends the walk with a reason in whyNot, which is left untouched
 * on success.
 */
#include "platform/system/PngChunks.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The format caps lengths and sides at 2^31 - 1.
constexpr std::uint32_t kLargest = 0x7fffffffu;

// Closes the file whichever way the walk ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Exactly `count` bytes at `offset`, read in place: seeking a stream would refill its buffer.
bool readAt(int fd, std::uintmax_t offset, unsigned char* into, std::size_t count) {
    while (count > 0) {
        // pread may give fewer bytes than asked, so the loop goes on from where it stopped; 0
        // means the file ended too early.
        const ssize_t got = ::pread(fd, into, count, static_cast<off_t>(offset));
        if (got <= 0) return false;
        into += got, offset += std::uintmax_t(got), count -= std::size_t(got);
    }
    return true;
}

// PNG stores the high byte first: 00 00 01 00 gives 256 on any host.
std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

std::optional<PngSize> checkPngFile(const std::filesystem::path& file, std::string& whyNot) {
    const auto fail = [&](const std::string& why) -> std::optional<PngSize> {
        whyNot = "image " + file.string() + " " + why;
        return std::nullopt;
    };
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return fail("is missing");
    if (!std::filesystem::is_regular_file(status)) return fail("is not a file");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return fail("cannot be read: " + ec.message());
    const Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) return fail("cannot be read");

    std::array<unsigned char, 8> signature{};
    if (!readAt(in.fd, 0, signature.data(), signature.size()) || signature != kSignature) {
        return fail(size == 0 ? "is empty" : "is not a PNG picture");
    }
    PngSize found;
    bool sawHeader = false, sawData = false;
    std::uintmax_t at = signature.size();
    // Only the chunk headers are read, each where it lies.
    for (;;) {
        unsigned char head[8];
        // Besides its data a chunk takes 12 bytes: length, type and a trailing checksum, 4 each.
        if (size - at < 12 || !readAt(in.fd, at, head, sizeof head)) {
            return fail("is cut short: no end chunk");
        }
        const std::uint32_t length = bigEndian(head);
        const char* type = reinterpret_cast<const char*>(head + 4);
        // At least 12 bytes are left here, so the subtraction cannot wrap: with 100 left, a length
        // up to 88 fits. This also keeps the next position within the file size.
        if (length > kLargest || size - at - 12 < length) {
            return fail("is cut short inside a chunk");
        }
        if (!sawHeader) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) {
                return fail("does not start with a PNG header chunk");
            }
            unsigned char ihdr[8];
            if (!readAt(in.fd, at + 8, ihdr, sizeof ihdr)) return fail("cannot be read");
            const std::uint32_t width = bigEndian(ihdr), height = bigEndian(ihdr + 4);
            // The upper bound also lets both sides fit an int below.
            if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
                return fail("has no pixels");
            }
            found = {static_cast<int>(width), static_cast<int>(height)};
            sawHeader = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            sawData = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            if (!sawData) return fail("holds no image data");
            return found;
        }
        // A 13-byte IHDR at 8 leads to 8 + 12 + 13 = 33. Even an empty chunk moves on by 12, so
        // the walk ends.
        at += 12 + std::uintmax_t(length);
    }
}

}  // namespace platform
