#include "CommandLine.h"

#include <CLI/CLI.hpp>

namespace game {

std::variant<CommandLine, ParseExit> parseCommandLine(int argc, const char* const* argv) {
    CommandLine options;
    CLI::App app{"Vellomire: a knight defends his home against goblins.", "vellomire"};
    app.add_flag("--headless", options.headless,
                 "run without a window, as fast as the machine allows");
    app.add_option("--frames", options.frames, "stop after N ticks (30 per second)")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshot, "write the last frame as a PNG file");
    app.add_option("--scale", options.scale, "1 or 2: window size, or picture size headless")
        ->check(CLI::IsMember({1, 2}));
    app.add_option("--documents", options.documents,
                   "folder for the settings and logs (default: the player's data folder)");
    std::string game;
    auto* gameOption =
        app.add_option("--game", game, "start a game at once: ordinary (the default) or blitz")
            ->expected(0, 1)
            ->check(CLI::IsMember({"", "ordinary", "blitz"}));
    app.add_option("--seed", options.seed, "seed the game's random streams as a challenge would");
    app.add_flag("--sandbox", options.sandbox,
                 "a test ground that spawns goblins and fires rockets at touches");
    app.add_flag("--autoplay", options.autoplay,
                 "let the automatic player play, through the same touches a person makes");
    try {
        app.parse(argc, argv);
        if (gameOption->count() > 0) options.game = game.empty() ? "ordinary" : game;
    } catch (const CLI::CallForHelp&) {
        return ParseExit{0, app.help()};
    } catch (const CLI::ParseError& e) {
        return ParseExit{2, std::string("vellomire: ") + e.what() + "\n\n" + app.help()};
    }
    return options;
}

}  // namespace game
