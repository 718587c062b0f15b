#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "platform/core/Clock.h"

namespace platform {

enum class SoundFormat { Wav, Mp3, Ogg };

struct SoundInfo {
    SoundFormat format;
    Millis length = 0;  // 0 when the file does not tell it
};

// Recognises a sound file by its content and reads its playing time from the
// headers, without decoding: WAV from its format and data chunks, MP3 (MPEG-1,
// 2 and 2.5 layer III, after any ID3v2 tags) from a Xing/Info frame count or
// else by walking the frames. Ogg is recognised; its length is not read.
// Nothing when the bytes are not a sound this knows.
std::optional<SoundInfo> probeSound(std::span<const std::uint8_t> bytes);
// Nothing as well when the file cannot be read.
std::optional<SoundInfo> probeSoundFile(const std::filesystem::path& path);

}  // namespace platform
