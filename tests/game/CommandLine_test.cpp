/*
 * Checks how argument lists turn into settings or into an early exit. Each list goes through one
 * helper, which puts a program name in front and hands back a variant: a filled CommandLine, or a
 * ParseExit carrying a status and text to print. The tests cover lists that are accepted, lists
 * refused with status 2, and the help request, which exits with status 0. They share no state, and
 * each parse starts from its own list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "CommandLine.h"

namespace {

// Takes the list by value so that it can insert the program name without touching the caller's
// table row. An empty list therefore still reaches the parser with a count of 1. The pointer array
// is gone once this returns; only the strings it points to live on.
std::variant<game::CommandLine, game::ParseExit> parse(std::vector<const char*> args) {
    args.insert(args.begin(), "vellomire");
    return game::parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsEveryOption) {
    auto parsed = parse({"--headless", "--frames", "30", "--screenshot", "out/a.png", "--scale",
                         "2", "--documents", "/tmp/docs"});
    ASSERT_TRUE(std::holds_alternative<game::CommandLine>(parsed));
    const auto& o = std::get<game::CommandLine>(parsed);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenshot, std::filesystem::path("out/a.png"));
    EXPECT_EQ(o.scale, 2);
    EXPECT_EQ(o.documents, std::filesystem::path("/tmp/docs"));
    EXPECT_FALSE(o.game);

    // A bare --game means "ordinary", and an option after it is not taken as its name: {"--game",
    // "--headless"} still gives "ordinary". After --seed, however, a leading minus belongs to the
    // number.
    const struct {
        std::vector<const char*> args;
        std::optional<std::string> game;
        std::optional<long long> seed;
        bool sandbox;
    } games[] = {
        {{"--game"}, "ordinary", std::nullopt, false},
        {{"--game", "blitz", "--seed", "12345"}, "blitz", 12345, false},
        {{"--seed", "7", "--game", "ordinary"}, "ordinary", 7, false},
        {{"--game", "--headless"}, "ordinary", std::nullopt, false},
        {{"--sandbox"}, std::nullopt, std::nullopt, true},
        {{"--autoplay", "--game", "--seed", "3"}, "ordinary", 3, false},
        {{"--game", "--seed", "-9007199254740991"}, "ordinary", -9007199254740991, false},
    };
    for (const auto& c : games) {
        auto p = parse(c.args);
        // The first argument labels a failure, so every row needs at least one.
        ASSERT_TRUE(std::holds_alternative<game::CommandLine>(p)) << c.args[0];
        const auto& g = std::get<game::CommandLine>(p);
        EXPECT_EQ(g.game, c.game);
        EXPECT_EQ(g.seed, c.seed);
        EXPECT_EQ(g.sandbox, c.sandbox);
        // Autoplay is expected from the first argument alone, so a row that uses --autoplay has to
        // begin with it.
        EXPECT_EQ(g.autoplay, std::string(c.args[0]) == "--autoplay");
    }

    const auto run = parse({"--headless", "--game", "--games", "5"});
    // If the parser refused these arguments, std::get would throw and fail the test, so no
    // separate check comes first. The refusal table below shows that --games is turned down when
    // either --headless or --game is missing.
    EXPECT_EQ(std::get<game::CommandLine>(run).games, 5);
    const auto mixed = parse({"--headless", "--game", "--audio-out", "out/mix.raw"});
    EXPECT_EQ(std::get<game::CommandLine>(mixed).audioOut, std::filesystem::path("out/mix.raw"));
    for (const auto& args : {std::vector<const char*>{"--no-service"},
                             std::vector<const char*>{"--game", "--no-service", "--autoplay"}}) {
        const auto stubs = parse(args);
        ASSERT_TRUE(std::holds_alternative<game::CommandLine>(stubs)) << args[0];
        EXPECT_TRUE(std::get<game::CommandLine>(stubs).noService);
    }

    // Replays: recorded while playing, watched, or checked.
    const auto recorded =
        std::get<game::CommandLine>(parse({"--game", "--autoplay", "--record", "out/a.replay"}));
    EXPECT_EQ(recorded.record, std::filesystem::path("out/a.replay"));
    const auto watched = std::get<game::CommandLine>(parse({"--replay", "a.replay"}));
    EXPECT_EQ(watched.replay, std::filesystem::path("a.replay"));
    // Replaying alone does not turn checking on; --verify has to be given as well.
    EXPECT_FALSE(watched.verify);
    const auto checked = std::get<game::CommandLine>(parse({"--replay", "a.replay", "--verify"}));
    EXPECT_TRUE(checked.verify);

    // A language tag as a preference writes it, or as the system does.
    for (const auto& [tag, kept] : {std::pair{"de", "de"}, {"pt-PT", "pt_PT"}, {"zh_TW", "zh_TW"},
                                    {"fr_CA", "fr_CA"}, {"ja_JP", "ja_JP"}}) {
        const auto lang = parse({"--lang", tag});
        ASSERT_TRUE(std::holds_alternative<game::CommandLine>(lang)) << tag;
        // The hyphen form is stored with an underscore, so "pt-PT" is kept as "pt_PT", while the
        // other tags come through unchanged.
        EXPECT_EQ(std::get<game::CommandLine>(lang).lang, kept);
    }

    const auto empty = parse({});
    // This reference points into the variant, which is why the parse result has a name of its own;
    // taken from a temporary, it would dangle.
    const auto& none = std::get<game::CommandLine>(empty);
    EXPECT_FALSE(none.headless);
    EXPECT_FALSE(none.frames);
    EXPECT_FALSE(none.scale) << "no scale asked: the window opens as it was left";
    EXPECT_EQ(none.games, 1);
    EXPECT_FALSE(none.lang);
    EXPECT_FALSE(none.noService);
}

TEST(CommandLine, BadInputExitsWithStatusTwoAndNamesWhatWasWrong) {
    // Each row pairs arguments with the text the message must name. A bad value is named itself,
    // but a missing or empty one is named by its option, since searching for an empty string would
    // succeed in any message. Options that clash or lack a companion are named too.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"--fly"}, "--fly"},
        {{"--scale", "3"}, "3"},
        {{"--frames", "0"}, "0"},
        {{"--frames", "many"}, "many"},
        {{"--frames"}, "--frames"},
        {{"--frames", "-1"}, "-1"},
        {{"--frames", "99999999999999999999"}, "99999999999999999999"},
        {{"--frames", "9223372036854776"}, "9223372036854776"},
        {{"--frames", "1e3"}, "1e3"},
        {{"--sandbox", "--game"}, "--sandbox"},
        {{"--autoplay"}, "--autoplay"},
        {{"--sandbox", "--autoplay"}, "--autoplay"},
        {{"stray"}, "stray"},
        {{"--game", "arcade"}, "arcade"},
        {{"--seed", "x"}, "x"},
        {{"--seed", "99999999999999999999"}, "99999999999999999999"},
        {{"--seed", "9007199254740992"}, "9007199254740992"},
        {{"--headless", "--game", "--games", "0"}, "0"},
        {{"--game", "--games", "5"}, "--games"},
        {{"--headless", "--games", "5"}, "--games"},
        {{"--game", "--audio-out", "mix.raw"}, "--audio-out"},
        {{"--lang", "nl"}, "nl"},
        {{"--lang", ""}, "--lang"},
        {{"--lang", "DE"}, "DE"},
        {{"--lang"}, "--lang"},
        // An empty argument is a value too, and no number.
        {{"--scale", ""}, "--scale"},
        {{"--frames", ""}, "--frames"},
        {{"--seed", ""}, "--seed"},
        {{"--headless", "--game", "--games", ""}, "--games"},
        {{"--no-service", "yes"}, "yes"},
    };
    for (const auto& [args, named] : cases) {
        SCOPED_TRACE(named);
        auto parsed = parse(args);
        // Stops at the first row that is wrongly accepted, because the std::get below would throw
        // on it; the trace tells which row it was.
        ASSERT_TRUE(std::holds_alternative<game::ParseExit>(parsed));
        const auto& exit = std::get<game::ParseExit>(parsed);
        EXPECT_EQ(exit.status, 2);
        // With no newline in the output, find gives npos and substr takes the whole text, so a
        // one-line message works as well.
        const std::string firstLine = exit.output.substr(0, exit.output.find('\n'));
        EXPECT_NE(firstLine.find(named), std::string::npos) << firstLine;
        EXPECT_NE(exit.output.find("Usage"), std::string::npos);
        // A range of doubles hundreds of digits long helps nobody.
        EXPECT_LT(firstLine.size(), 160u) << firstLine;
    }

    // The clock's last countable tick is still taken.
    const auto last = parse({"--frames", "9223372036854775"});
    ASSERT_TRUE(std::holds_alternative<game::CommandLine>(last));
    // Together with the refused 9223372036854776 in the table, this pins the limit to the exact
    // frame. The count needs a 64-bit type.
    EXPECT_EQ(std::get<game::CommandLine>(last).frames, 9223372036854775LL);
}

// Help comes back as the same ParseExit that errors use; only the status of 0 marks it as a
// success.
TEST(CommandLine, HelpListsEveryOption) {
    auto parsed = parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<game::ParseExit>(parsed));
    const auto& exit = std::get<game::ParseExit>(parsed);
    EXPECT_EQ(exit.status, 0);
    for (const char* option : {"--headless", "--frames", "--screenshot", "--scale", "--documents",
                               "--game", "--seed", "--sandbox", "--games", "--lang", "--audio-out",
                               "--record", "--replay", "--verify", "--no-service", "--help"}) {
        // An expectation rather than an assertion, so one run reports all the listed options that
        // the help text lacks.
        EXPECT_NE(exit.output.find(option), std::string::npos) << option;
    }
}

}  // namespace
