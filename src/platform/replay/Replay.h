#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/InputQueue.h"

namespace platform {

// Work posted from elsewhere (a plug-in's answer, a store's) ran at this place of
// its batch. What it did is not kept: the replay runs the work its own run posts
// at the same place.
struct PostedMark {
    bool operator==(const PostedMark&) const = default;
};

// The screen's edges as the game saw them from this batch on.
struct ScreenChange {
    double originX = 0, originY = 0, scale = 1;
    bool operator==(const ScreenChange&) const = default;
};

using ReplayInput = std::variant<TouchInput, KeyInput, SystemInput, PostedMark, ScreenChange>;
bool sameInput(const ReplayInput& a, const ReplayInput& b);

// One batch of input as the runtime handled it.
struct ReplayFrame {
    long long tick = 0;         // counted from the track's first tick
    bool betweenTicks = false;  // handled after `tick`, while time stood still (suspended)
    std::vector<ReplayInput> inputs;
};

// One recorded stretch of ticks: how it began and ended (in the owner's words,
// opaque here), every batch of input, and a check of the state at every tick.
//
// The state's 64-bit hash costs 8 bytes a tick, 14 KB a minute at 30 ticks a
// second. A track keeps 16 bits of it every tick and the whole hash every
// `checkpointTicks` ticks and at its last tick: about 4 KB a minute. A state that
// drifts is named at the first tick it differs unless its 16 bits happen to
// agree there (1 in 65536), and then at a later tick, at the latest at the next
// checkpoint, where all 64 bits must agree.
struct ReplayTrack {
    static constexpr long long checkpointTicks = 30;

    std::string start;
    std::string end;
    std::vector<ReplayFrame> frames;
    std::vector<std::uint16_t> checks;       // one per tick
    std::vector<std::uint64_t> checkpoints;  // at ticks 29, 59, ... and the last

    long long ticks() const { return static_cast<long long>(checks.size()); }
    // Appends the state hash of the next tick; `last` marks the track's last tick.
    void addHash(std::uint64_t hash, bool last);
    // Whether a state whose hash is `hash` agrees with what the track holds for `tick`.
    bool agrees(long long tick, std::uint64_t hash) const;
    // The whole hash recorded at this tick, when the track keeps it.
    std::optional<std::uint64_t> checkpointAt(long long tick) const;

    static std::uint16_t fold(std::uint64_t hash) {
        return static_cast<std::uint16_t>(hash ^ (hash >> 16) ^ (hash >> 32) ^ (hash >> 48));
    }
};

// A replay file: a handful of tracks, one after another.
struct ReplayFile {
    static constexpr std::uint64_t version = 1;
    std::vector<ReplayTrack> tracks;
};

// The file's bytes:
//   "VMRP", varint version, varint checkpointTicks, varint track count, the tracks,
//   then the FNV-1a 64 of every byte before it, 8 bytes little endian.
// A track: start and end as varint length + bytes; varint tick count; 2 bytes
// (little endian) per tick of checks; 8 bytes per checkpoint; varint frame count
// and the frames: varint ticks since the previous frame, varint twice the input
// count plus 1 when handled between ticks, the inputs. An input is a head byte, low 3 bits
// its kind, then:
//   touch (0): phase in bits 3-4; bit 5 at the place of this finger's previous
//     touch; bit 6 the place in 64ths as two zigzag varints, otherwise two
//     doubles of 8 bytes; then the finger as a zigzag varint.
//   key (1): bit 3 up; the name as varint length + bytes.
//   application event (2): its type in bits 3-5.
//   posted work (3): nothing more.
//   screen (4): origin x, origin y and scale as doubles.
// Varints are unsigned LEB128; zigzag maps n to 2n, -n to 2n - 1.
std::string encodeReplay(const ReplayFile& file);
// The bytes of a replay as text that travels inside JSON (two hex digits a byte),
// and back; nothing for text that is not such.
std::string replayAsText(std::string_view bytes);
std::optional<std::string> replayFromText(std::string_view text);
// The file, or nothing with the reason in `error`: not a replay, another
// version, damaged (the checksum disagrees), cut short.
std::optional<ReplayFile> decodeReplay(std::string_view bytes, std::string& error);

}  // namespace platform
