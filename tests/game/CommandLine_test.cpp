#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "CommandLine.h"

namespace {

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

    const auto empty = parse({});
    const auto& none = std::get<game::CommandLine>(empty);
    EXPECT_FALSE(none.headless);
    EXPECT_FALSE(none.frames);
    EXPECT_EQ(none.scale, 1);
}

TEST(CommandLine, BadInputExitsWithStatusTwoAndNamesWhatWasWrong) {
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"--fly"}, "--fly"},           {{"--scale", "3"}, "3"},    {{"--frames", "0"}, "0"},
        {{"--frames", "many"}, "many"}, {{"--frames"}, "--frames"}, {{"stray"}, "stray"},
    };
    for (const auto& [args, named] : cases) {
        SCOPED_TRACE(named);
        auto parsed = parse(args);
        ASSERT_TRUE(std::holds_alternative<game::ParseExit>(parsed));
        const auto& exit = std::get<game::ParseExit>(parsed);
        EXPECT_EQ(exit.status, 2);
        const std::string firstLine = exit.output.substr(0, exit.output.find('\n'));
        EXPECT_NE(firstLine.find(named), std::string::npos) << firstLine;
        EXPECT_NE(exit.output.find("Usage"), std::string::npos);
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    auto parsed = parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<game::ParseExit>(parsed));
    const auto& exit = std::get<game::ParseExit>(parsed);
    EXPECT_EQ(exit.status, 0);
    for (const char* option :
         {"--headless", "--frames", "--screenshot", "--scale", "--documents", "--help"}) {
        EXPECT_NE(exit.output.find(option), std::string::npos) << option;
    }
}

}  // namespace
