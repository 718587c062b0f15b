/*
 * Checks which file names and web addresses System lets through, and how it passes on exit
 * requests. The fixture hands one System callbacks that write to the fixture's own members, so a
 * test makes a call and then reads opened, exits or the kept log lines. The URL table shares that
 * System and clears the records before each entry, so a case sees just its own effects.
 */
#include "platform/system/System.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Members are built in declaration order, so clock and log must stay above system, which is
// constructed from them. The opener reads openerSucceeds when it is called, so a test can change
// the answer later.
class SystemTest : public ::testing::Test {
protected:
    SystemTest() {
        log.setSink(nullptr);
        log.keepLines(true);
        system.setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return openerSucceeds;
        });
    }

    Clock clock;
    Log log;
    int exits = 0;
    System system{clock,
                  log,
                  "/home/player/.local/share/Quobrix/Vellomire/",
                  "/opt/vellomire",
                  "fr_FR",
                  [this] { ++exits; }};
    std::vector<std::string> opened;
    bool openerSucceeds = true;
};

TEST_F(SystemTest, PathForFileOnlyForPlainNames) {
    const std::filesystem::path docs = "/home/player/.local/share/Quobrix/Vellomire/";
    // The last name is given its length, 13, so the NUL and the path parts behind it reach
    // pathForFile; without it the string would end at "name". Three dots count as an ordinary
    // name, unlike one or two.
    const std::pair<std::string, std::filesystem::path> cases[] = {
        {"settings.json", docs / "settings.json"},
        {"high scores.txt", docs / "high scores.txt"},
        {".hidden", docs / ".hidden"},
        {"...", docs / "..."},
        {"", {}},
        {".", {}},
        {"..", {}},
        {"../escape.txt", {}},
        {"saves/slot1", {}},
        {"/etc/passwd", {}},
        {"..\\escape.txt", {}},
        {std::string("name\0/../../x", 13), {}},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(system.pathForFile(name), expected);
    }
}

TEST_F(SystemTest, PathForFileWithoutDocumentsDirectoryIsEmpty) {
    System bare(clock, log, "", "", "en_US", [] {});
    EXPECT_EQ(bare.pathForFile("settings.json"), std::filesystem::path());
}

TEST_F(SystemTest, OpenUrlAcceptsOnlyWebAddresses) {
    const std::pair<std::string, bool> cases[] = {
        {"https://quobrix.example/vellomire?from=menu", true},
        {"http://quobrix.example", true},
        {"HTTPS://QUOBRIX.EXAMPLE", true},
        {"hTtP://quobrix.example/%20a", true},
        {"", false},
        {"http://", false},
        {"http:/quobrix.example", false},
        {"httpx://quobrix.example", false},
        {"ftp://quobrix.example", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:player@quobrix.example", false},
        {" https://quobrix.example", false},
        {"https://quobrix.example/a b", false},
        {"https://quobrix.example/\nINFO forged line", false},
        {"https://quobrix.example/\t", false},
        {"https://quobrix.example/\x7f", false},
    };
    for (const auto& [url, accepted] : cases) {
        SCOPED_TRACE(url);
        opened.clear();
        log.clear();
        EXPECT_EQ(system.openURL(url), accepted);
        if (accepted) {
            EXPECT_EQ(opened, std::vector<std::string>{url});
            EXPECT_EQ(system.openedUrls().back(), url);
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_TRUE(opened.empty());
            // An assertion, because the next check indexes the first line.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
        }
    }
    // Clearing opened does not touch this list, so it ends with the 4 accepted addresses out of 17
    // tried.
    EXPECT_EQ(system.openedUrls().size(), 4u);
}

TEST_F(SystemTest, OpenUrlReportsWhatTheOpenerSays) {
    openerSucceeds = false;
    EXPECT_FALSE(system.openURL("https://quobrix.example"));
    // The opener was reached, so the false result is its answer and not a refusal of the address.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SystemTest, RequestExitCallsTheGivenFunction) {
    system.requestExit();
    EXPECT_EQ(exits, 1);
    // With no exit function to call, a request must still return normally.
    System withoutExit(clock, log, "", "", "en_US", nullptr);
    EXPECT_NO_THROW(withoutExit.requestExit());
}

}  // namespace
}  // namespace platform
