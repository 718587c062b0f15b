#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

// The MP3 files under tests/fixtures/audio were made with sox from half a
// second of sine; encoder delay and padding make them a little longer.
inline std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "../../fixtures/audio" / name;
}

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct WavDef {
    int rate = 8000;
    int channels = 1;
    int bits = 16;
    long long millis = 100;
    bool oddChunkFirst = false;  // an odd-sized chunk before the data, padded to even
    bool sizeUnset = false;      // data size left at 0xFFFFFFFF, as streamed writers do
};

// PCM of silence with a quiet square wave, so that a real device has something to play.
inline std::vector<std::uint8_t> wavBytes(const WavDef& def) {
    std::vector<std::uint8_t> b;
    auto u16 = [&](std::uint32_t v) {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(t[i]));
    };
    const std::uint32_t block = std::uint32_t(def.channels * def.bits / 8);
    const std::uint32_t frames = std::uint32_t(def.rate * def.millis / 1000);
    const std::uint32_t dataSize = frames * block;

    tag("RIFF");
    u32(0);  // patched below
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(std::uint32_t(def.channels));
    u32(std::uint32_t(def.rate));
    u32(std::uint32_t(def.rate) * block);
    u16(block);
    u16(std::uint32_t(def.bits));
    if (def.oddChunkFirst) {
        tag("note");
        u32(3);
        for (char c : {'a', 'b', 'c', '\0'}) b.push_back(std::uint8_t(c));  // and its pad byte
    }
    tag("data");
    u32(def.sizeUnset ? 0xFFFFFFFFu : dataSize);
    for (std::uint32_t i = 0; i < dataSize; ++i) {
        b.push_back(def.bits == 8 ? std::uint8_t((i / 40) % 2 ? 0x90 : 0x70)
                                  : std::uint8_t((i / 80) % 2 ? 0x08 : 0x00));
    }
    const std::uint32_t riff = std::uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = std::uint8_t(riff >> (8 * i));
    return b;
}

inline void writeWav(const std::filesystem::path& path, const WavDef& def) {
    writeBytes(path, wavBytes(def));
}

}  // namespace audiotest
