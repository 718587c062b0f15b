// The command line: the input's arguments, each ended by a NUL byte or by the end
// of the input. What parses lies within what the game can honour; anything else
// is the help or a usage exit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "CommandLine.h"
#include "Require.h"
#include "i18n/initScript.h"
#include "platform/core/Clock.h"

// Splits the raw bytes into arguments, passes them to the parser as a C-style argv, and checks
// whichever of two results comes back. An exit needs status 0 or 2 and some text, and ends the
// run; parsed options face range checks, then rules between options. A broken rule aborts through
// require, which libFuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"vellomire"};
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            // Pushed even when empty: the bytes a, NUL, NUL, b give "a", "" and "b".
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    if (!arg.empty()) args.push_back(arg);
    std::vector<const char*> argv;
    // Pointers are taken only once args is complete, as a later push_back could leave them
    // dangling.
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);

    const auto parsed = game::parseCommandLine(static_cast<int>(args.size()), argv.data());
    if (const auto* exit = std::get_if<game::ParseExit>(&parsed)) {
        require(exit->status == 0 || exit->status == 2, "a parse ends in help or a usage error");
        require(!exit->output.empty(), "an exit says something");
        return 0;
    }
    const auto& options = std::get<game::CommandLine>(parsed);
    // Up to this size a double holds every whole number exactly, so neighbouring seeds stay
    // distinct.
    constexpr long long largestSeed = (1LL << 53) - 1;
    require(!options.scale || *options.scale == 1 || *options.scale == 2,
            "the scale is none, 1 or 2");
    require(options.games >= 1, "at least one game");
    require(!options.frames || (*options.frames >= 1 && *options.frames <= platform::kLastTick),
            "the ticks lie within the clock");
    require(!options.seed || (*options.seed >= -largestSeed && *options.seed <= largestSeed),
            "a seed lies within +-(2^53 - 1)");
    require(!options.game || *options.game == "ordinary" || *options.game == "blitz",
            "a game is ordinary or blitz");
    require(!options.lang || game::i18n::catalogueForTag(*options.lang), "a language is spoken");
    require(!(options.sandbox && options.game), "no sandbox in a game");
    require(!options.autoplay || options.game, "autoplay plays a game");
    return 0;
}
