#include "platform/audio/SoundLength.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/system/MappedFile.h"

namespace platform {
namespace {

// What a probe reads: a whole file, or the head of one with the whole's size. A
// read past the head is noted (and reads 0), and the probe then runs again on the
// whole file; one that stayed in the head gave what the whole would have given.
class Bytes {
public:
    Bytes(std::span<const std::uint8_t> head, std::size_t size) : head_(head), size_(size) {}
    std::size_t size() const { return size_; }
    std::uint8_t operator[](std::size_t at) const {
        if (at < head_.size()) return head_[at];
        readPast_ = true;
        return 0;
    }
    bool readPast() const { return readPast_; }

private:
    std::span<const std::uint8_t> head_;
    std::size_t size_;
    mutable bool readPast_ = false;
};

bool startsWith(const Bytes& b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    if (at + n > b.size()) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    }
    return true;
}

std::uint32_t le32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint32_t be32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
           std::uint32_t(b[at + 2]) << 8 | std::uint32_t(b[at + 3]);
}

Millis roundedMillis(std::uint64_t units, std::uint64_t unitsPerSecond) {
    if (unitsPerSecond == 0) return 0;
    return Millis((units * 1000 + unitsPerSecond / 2) / unitsPerSecond);
}

// --- WAV ---------------------------------------------------------------------

std::optional<SoundInfo> probeWav(const Bytes& b) {
    if (!startsWith(b, 0, "RIFF") || !startsWith(b, 8, "WAVE")) return std::nullopt;
    SoundInfo info{SoundFormat::Wav};
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        if (startsWith(b, at, "fmt ") && size >= 12 && body + 12 <= b.size()) {
            byteRate = le32(b, body + 8);
        } else if (startsWith(b, at, "data")) {
            // Streamed writers leave the size unset; the data then runs to the end.
            const std::uint64_t present = b.size() - body;
            const std::uint64_t dataSize = std::min<std::uint64_t>(size, present);
            info.length = roundedMillis(dataSize, byteRate);
            return info;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return info;
}

// --- MP3 ---------------------------------------------------------------------

struct FrameHeader {
    int versionBits;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int sampleRate;
    int samples;
    std::size_t size;
    std::size_t sideInfo;
};

std::optional<FrameHeader> frameAt(const Bytes& b, std::size_t at) {
    if (at + 4 > b.size()) return std::nullopt;
    const std::uint8_t b1 = b[at + 1], b2 = b[at + 2], b3 = b[at + 3];
    if (b[at] != 0xFF || (b1 & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (b1 >> 3) & 3;
    const int layerBits = (b1 >> 1) & 3;
    const int bitrateIndex = b2 >> 4;
    const int rateIndex = (b2 >> 2) & 3;
    // Layer III only; free-format bitrate has no frame size to walk by.
    if (versionBits == 1 || layerBits != 1 || bitrateIndex == 0 || bitrateIndex == 15 ||
        rateIndex == 3) {
        return std::nullopt;
    }
    static constexpr std::array<int, 15> kMpeg1Kbps = {0,   32,  40,  48,  56,  64,  80, 96,
                                                       112, 128, 160, 192, 224, 256, 320};
    static constexpr std::array<int, 15> kMpeg2Kbps = {0,  8,  16, 24,  32,  40,  48, 56,
                                                       64, 80, 96, 112, 128, 144, 160};
    static constexpr std::array<int, 3> kMpeg1Rates = {44100, 48000, 32000};
    const bool mpeg1 = versionBits == 3;
    const bool mono = (b3 >> 6) == 3;
    const int kbps = mpeg1 ? kMpeg1Kbps[bitrateIndex] : kMpeg2Kbps[bitrateIndex];
    const int rate = kMpeg1Rates[rateIndex] >> (mpeg1 ? 0 : versionBits == 2 ? 1 : 2);
    const int padding = (b2 >> 1) & 1;
    FrameHeader h;
    h.versionBits = versionBits;
    h.sampleRate = rate;
    h.samples = mpeg1 ? 1152 : 576;
    h.size = std::size_t((mpeg1 ? 144 : 72) * kbps * 1000 / rate + padding);
    h.sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return h;
}

bool sameStream(const FrameHeader& a, const FrameHeader& b) {
    return a.versionBits == b.versionBits && a.sampleRate == b.sampleRate;
}

// A sync word alone is too common in tag data: the frame must be followed by
// another of the same stream, or by the end of the file.
std::optional<std::size_t> firstFrame(const Bytes& b, std::size_t from) {
    constexpr std::size_t kSearch = 64 * 1024;
    for (std::size_t at = from; at < b.size() && at < from + kSearch; ++at) {
        const auto h = frameAt(b, at);
        if (!h) continue;
        const std::size_t next = at + h->size;
        if (next == b.size()) return at;
        const auto following = frameAt(b, next);
        if (following && sameStream(*h, *following)) return at;
    }
    return std::nullopt;
}

std::size_t skipId3v2(const Bytes& b, std::size_t at, bool& found) {
    while (startsWith(b, at, "ID3") && at + 10 <= b.size()) {
        found = true;
        const std::size_t size = std::size_t(b[at + 6] & 0x7F) << 21 |
                                 std::size_t(b[at + 7] & 0x7F) << 14 |
                                 std::size_t(b[at + 8] & 0x7F) << 7 | std::size_t(b[at + 9] & 0x7F);
        const bool footer = (b[at + 5] & 0x10) != 0;
        at += 10 + size + (footer ? 10 : 0);
    }
    return at;
}

std::optional<SoundInfo> probeMp3(const Bytes& b) {
    bool tagged = false;
    const std::size_t start = skipId3v2(b, 0, tagged);
    const auto first = firstFrame(b, start);
    if (!first) {
        if (tagged) return SoundInfo{SoundFormat::Mp3, 0};
        return std::nullopt;
    }
    const FrameHeader head = *frameAt(b, *first);
    SoundInfo info{SoundFormat::Mp3};

    // Encoders put the frame count in a Xing ("Info" when constant bitrate) frame
    // that holds no audio itself.
    const std::size_t tag = *first + 4 + head.sideInfo;
    const bool infoFrame = startsWith(b, tag, "Xing") || startsWith(b, tag, "Info");
    if (infoFrame && tag + 12 <= b.size() && (be32(b, tag + 4) & 1) != 0) {
        info.length =
            roundedMillis(std::uint64_t(be32(b, tag + 8)) * head.samples, head.sampleRate);
        return info;
    }

    std::uint64_t frames = 0;
    std::size_t at = *first + (infoFrame ? head.size : 0);
    while (at < b.size()) {
        const auto h = frameAt(b, at);
        if (!h || !sameStream(head, *h) || at + h->size > b.size()) break;
        ++frames;
        at += h->size;
    }
    info.length = roundedMillis(frames * head.samples, head.sampleRate);
    return info;
}

std::optional<SoundInfo> probe(const Bytes& bytes) {
    if (auto wav = probeWav(bytes)) return wav;
    if (startsWith(bytes, 0, "OggS")) return SoundInfo{SoundFormat::Ogg, 0};
    return probeMp3(bytes);
}

}  // namespace

std::optional<SoundInfo> probeSound(std::span<const std::uint8_t> bytes) {
    return probe(Bytes(bytes, bytes.size()));
}

std::optional<SoundInfo> probeSoundFile(const std::filesystem::path& path) {
    // The headers are at the start: one read of the head answers for most files.
    // Files that need more (frames walked one by one) are mapped whole.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::array<std::uint8_t, 16 * 1024> head;
    ssize_t read = -1;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        read = ::pread(fd, head.data(), head.size(), 0);
    }
    ::close(fd);
    const auto size = static_cast<std::size_t>(status.st_size);
    if (read < 0 || static_cast<std::size_t>(read) != std::min(size, head.size())) {
        return std::nullopt;
    }
    const Bytes start({head.data(), static_cast<std::size_t>(read)}, size);
    auto info = probe(start);
    if (!start.readPast()) return info;
    const auto file = MappedFile::open(path);
    if (!file) return std::nullopt;
    return probeSound(file->bytes());
}

}  // namespace platform
