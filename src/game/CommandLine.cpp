/*
 * Turns the arguments into a filled set of options, or into an exit status with the text to print;
 * it neither prints nor exits itself. The option parser first checks each value by itself, with
 * whole numbers held as text and read by one strict helper. Rules between options follow once
 * parsing is done, and the values held as text are converted last. A breach at any stage is thrown
 * and ends in the same usage error.
 */
#include "CommandLine.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "i18n/catalogue.h"
#include "i18n/initScript.h"
#include "platform/core/Clock.h"

namespace game {
namespace {

// Seeds are doubles in play: beyond 2^53 two seeds would meet the same goblins.
constexpr long long kLargestSeed = (1LL << 53) - 1;

// A whole number written in full within [lowest, highest]; nothing otherwise.
std::optional<long long> parseWhole(const std::string& text, long long lowest, long long highest) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12x" stops at the x and is refused, as are "+5", " 5" and
    // an empty text. Digits too many for a long long give an error here, before the range is
    // looked at.
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    if (value > highest || value < lowest) return std::nullopt;
    return value;
}

std::optional<long long> parseSeed(const std::string& text) {
    return parseWhole(text, -kLargestSeed, kLargestSeed);
}

// Zero is refused, so a given limit is at least one tick.
std::optional<long long> parseFrames(const std::string& text) {
    return parseWhole(text, 1, platform::kLastTick);
}

// The value is judged, not the spelling: "01" passes as 1.
std::optional<long long> parseScale(const std::string& text) {
    return parseWhole(text, 1, 2);
}

}  // namespace

// The option parser keeps references to the locals below and fills them during parse, so they must
// stay alive until then. The option pointers are kept to ask later whether an option was given,
// which a default value cannot tell.
std::variant<CommandLine, ParseExit> parseCommandLine(int argc, const char* const* argv) {
    CommandLine options;
    CLI::App app{"Vellomire: a knight defends his home against goblins.", "vellomire"};
    app.footer(
        "In the window: F11 or Alt+Enter toggles full screen; [ and ] turn the music down and up,\n"
        "; and ' the effects. The volumes, full screen and the window's size are kept in\n"
        "preferences.json in the documents folder.");
    app.add_flag("--headless", options.headless,
                 "run without a window, as fast as the machine allows");
    // Read by hand, as the seed: the option parser clamps what is too large and
    // prints its range of doubles for what is too small.
    std::string frames;
    auto* framesOption =
        app.add_option("--frames", frames, "stop after N ticks (30 per second)")
            ->type_name("N")
            ->check(
                [](const std::string& text) -> std::string {
                    // For the option parser an empty string means the value is accepted; any other
                    // text becomes the error message.
                    if (parseFrames(text)) return "";
                    return "\"" + text + "\" is not a number of ticks from 1 to " +
                           std::to_string(platform::kLastTick);
                },
                "");
    app.add_option("--screenshot", options.screenshot, "write the last frame as a PNG file");
    // Read by hand too: the option parser takes an empty value for a scale of 0.
    std::string scale;
    // The type name only changes the help text; the value stays a string until the end.
    app.add_option("--scale", scale,
                   "1 or 2: window size (over the one it was left at), or picture size headless")
        ->type_name("INT")
        ->check(
            [](const std::string& text) -> std::string {
                if (parseScale(text)) return "";
                return "\"" + text + "\" is not 1 or 2";
            },
            "{1,2}");
    app.add_option("--documents", options.documents,
                   "folder for the settings and logs (default: the player's data folder)");
    std::string game;
    // The value may be left out: a bare --game leaves the text empty, which becomes "ordinary"
    // after parsing. Hence the empty string among the members.
    auto* gameOption =
        app.add_option("--game", game, "start a game at once: ordinary (the default) or blitz")
            ->expected(0, 1)
            ->check(CLI::IsMember({"", "ordinary", "blitz"}));
    // Read by hand: the option parser would take a seed beyond the range of whole numbers.
    std::string seed;
    auto* seedOption =
        app.add_option("--seed", seed, "seed the game's random streams as a challenge would")
            ->type_name("INT")
            ->check(
                [](const std::string& text) -> std::string {
                    if (parseSeed(text)) return "";
                    return "\"" + text + "\" is not a whole number within +-(2^53 - 1)";
                },
                "");
    auto* sandboxOption = app.add_flag("--sandbox", options.sandbox,
                                       "a test ground that spawns goblins and fires rockets at touches");
    auto* autoplayOption =
        app.add_flag("--autoplay", options.autoplay,
                     "with --game: let the automatic player play, through the same touches a person makes");
    // The field already holds 1 by default, so the check further down asks whether the option was
    // given, not what it holds: even --games 1 needs --headless and --game.
    auto* gamesOption =
        app.add_option("--games", options.games,
                       "with --headless --game: play N games in a row, one end record each")
            ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    std::string lang;
    auto* langOption =
        app.add_option("--lang", lang, "speak this language instead of the system's (de, fr, ja, pt_PT, ...)")
            ->type_name("TAG")
            ->check(
                [](const std::string& tag) -> std::string {
                    // The tag is normalised before the lookup, and again when it is stored, so the
                    // run gets the same form that was checked here.
                    if (i18n::catalogueForTag(i18n::normalisedTag(tag))) return "";
                    std::string known;
                    for (std::string_view locale : i18n::langs::locales()) {
                        // The separator goes before each name but the first, giving "de, fr" with
                        // no comma at the end.
                        known += (known.empty() ? "" : ", ") + std::string(locale);
                    }
                    return "no language for \"" + tag + "\"; the game speaks " + known;
                },
                "");
    auto* audioOption = app.add_option(
        "--audio-out", options.audioOut,
        "with --headless: mix the sound as the device would and write it to FILE (raw 16-bit stereo, 44.1 kHz)");
    auto* recordOption =
        app.add_option("--record", options.record,
                       "write the replay of every game finished in this run to FILE");
    auto* replayOption = app.add_option(
        "--replay", options.replay,
        "watch the games of a replay FILE (Space pauses, Right plays faster, Left slower)");
    auto* verifyOption = app.add_flag(
        "--verify", options.verify,
        "with --replay: replay headless, check every tick, exit 1 naming the first that differs");
    app.add_flag("--no-service", options.noService,
                 "play without the local game service (no leaderboards, challenges or pages)");
    try {
        // Values are checked one by one in here. The rules between options wait until it returns,
        // since an option may come before or after the one it depends on.
        app.parse(argc, argv);
        if (verifyOption->count() > 0 && replayOption->count() == 0) {
            throw CLI::ValidationError("--verify", "needs --replay");
        }
        if (replayOption->count() > 0) {
            // A replay excludes the options that start, drive, limit or record a run; others, such
            // as --scale and --lang, may go with it. The first clash in this list's order is
            // named, whatever the order typed: --seed 1 --game with a replay reports --game.
            // Standing before the checks below, it also wins over a missing --headless for
            // --audio-out.
            for (const auto* other : {gameOption, seedOption, sandboxOption, autoplayOption,
                                      gamesOption, recordOption, audioOption, framesOption}) {
                if (other->count() > 0) {
                    throw CLI::ValidationError("--replay",
                                               "cannot be used with " + other->get_name());
                }
            }
        }
        if (audioOption->count() > 0 && !options.headless) {
            throw CLI::ValidationError("--audio-out", "needs --headless");
        }
        if (gamesOption->count() > 0 && (!options.headless || gameOption->count() == 0)) {
            throw CLI::ValidationError("--games", "needs --headless and --game");
        }
        if (sandboxOption->count() > 0 && gameOption->count() > 0) {
            throw CLI::ValidationError("--sandbox", "cannot be used with --game");
        }
        // This rules out --autoplay with --sandbox too: without --game it fails here, and with
        // --game the check above has already refused it.
        if (autoplayOption->count() > 0 && gameOption->count() == 0) {
            throw CLI::ValidationError("--autoplay", "needs --game");
        }
        // The text passed the same function during parsing, so a given option has a value here;
        // one not given stays unset.
        if (framesOption->count() > 0) options.frames = parseFrames(frames);
        // No count is needed: an option not given leaves the text empty, which parses to nothing
        // and keeps the scale unset.
        if (const auto s = parseScale(scale)) options.scale = static_cast<int>(*s);
        if (gameOption->count() > 0) options.game = game.empty() ? "ordinary" : game;
        if (seedOption->count() > 0) options.seed = parseSeed(seed);
        if (langOption->count() > 0) options.lang = i18n::normalisedTag(lang);
    } catch (const CLI::CallForHelp&) {
        // The help request is itself a kind of ParseError, so it has to be caught first; otherwise
        // --help would end with status 2 and an error line.
        return ParseExit{0, app.help()};
    } catch (const CLI::ParseError& e) {
        // The errors thrown by hand above arrive here as well, since ValidationError derives from
        // ParseError. The message comes first and the full help after it.
        return ParseExit{2, std::string("vellomire: ") + e.what() + "\n\n" + app.help()};
    }
    return options;
}

}  // namespace game
