#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replay/Replay.h"

namespace game {

// How a replayed game is shown.
struct ReplayRunDef {
    // Where the game's own files lie.
    std::filesystem::path resourceDirectory;
    // In a window, at normal speed with the playback keys; headless otherwise.
    bool window = false;
    // In a window: how long the result stays after the game's end; until the
    // watcher closes the window (or presses the back key) when nothing.
    std::optional<long long> holdResultTicks = 90;
    // In a window: the player's preferences file, whose loudness it plays at and keeps
    // (its size stays the recording's); empty for none.
    std::filesystem::path preferences;
};

// What replaying one recorded game came to.
struct GameVerdict {
    // The replay could not be run at all (a start this game cannot make).
    std::string error;
    long long ticks = 0;         // the ticks the recording covers
    long long ticksChecked = 0;  // the ticks replayed and checked
    // The first tick, counted from the game's start, whose state differed.
    std::optional<long long> firstDifference;
    std::string recordedEnd;                 // the end record the file holds (JSON)
    std::optional<std::string> replayedEnd;  // the one the replay came to
    std::optional<long long> endTick;        // the tick it came at
    // The player closed the window before the end.
    bool stopped = false;

    bool ok() const {
        return error.empty() && !firstDifference && ticksChecked == ticks &&
               replayedEnd == recordedEnd && endTick == ticks - 1;
    }
    // One line: "5423 ticks agree" or what went wrong first.
    std::string summary() const;
};

struct ReplayVerdict {
    std::string error;  // the file did not read (another version, damaged)
    std::vector<GameVerdict> games;
    bool ok() const;
};

// Replays one recorded game in a fresh runtime, from its start state alone.
GameVerdict replayGame(const platform::ReplayTrack& track, const ReplayRunDef& def);

// Replays every game of a replay file headless, in this process, and checks
// each tick: what a host that receives a game's replay (a challenge turn) calls
// before it believes the score. The end records are those of the replays.
ReplayVerdict verifyReplay(std::string_view bytes, const std::filesystem::path& resourceDirectory);

// The binary's --replay: plays the file's games in a window, or headless
// printing their end records; with `verify`, headless, naming the first tick
// that differs. Returns the exit status.
int runReplayCommand(const std::filesystem::path& file, bool window, bool verify,
                     const std::filesystem::path& resourceDirectory,
                     const std::filesystem::path& preferences = {});

// A file's bytes for decodeReplay, or nothing with the reason.
std::optional<std::string> readReplayFile(const std::filesystem::path& file, std::string& whyNot);

}  // namespace game
