#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace game {

// How the binary was asked to run. Every option is parsed here and nowhere else.
struct CommandLine {
    bool headless = false;
    std::optional<long long> frames;                  // stop after this many ticks
    std::optional<std::filesystem::path> screenshot;  // the last frame as PNG
    // 1 or 2; none: a window opens as the player last left it, a picture at 1.
    std::optional<int> scale;
    std::filesystem::path documents;                  // empty: the player's data folder
    // Straight into a game, past the menu: "ordinary" or "blitz".
    std::optional<std::string> game;
    // Seeds the game's random streams as a challenge would.
    std::optional<long long> seed;
    // The entities' test ground instead of the menu.
    bool sandbox = false;
    // The automatic player plays the game through touches.
    bool autoplay = false;
    // Headless: this many games one after another in one process, each restarted
    // as the end screen restarts a game.
    int games = 1;
    // The language of this run instead of the system's: a tag such as "de" or "pt_PT".
    std::optional<std::string> lang;
    // Headless: the game's sound mixed as the device would mix it, written here
    // as raw 16-bit stereo at 44.1 kHz.
    std::optional<std::filesystem::path> audioOut;
    // Every game finished in this run goes to this replay file.
    std::optional<std::filesystem::path> record;
    // Plays the games of this replay file back instead of playing.
    std::optional<std::filesystem::path> replay;
    // With replay: headless, checks every tick and says where the first differs.
    bool verify = false;
    // A window without the local game service: its buttons stay dark, as on a
    // machine with no service at all. Headless runs never have it.
    bool noService = false;
};

// What parsing came to: options to run with, or an exit with what to print.
struct ParseExit {
    int status = 0;  // 0 for --help, 2 for a usage error
    std::string output;
};

std::variant<CommandLine, ParseExit> parseCommandLine(int argc, const char* const* argv);

}  // namespace game
