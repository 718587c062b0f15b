/*
 * Checks that analytics events are kept in memory and appended to a file as one JSON object per
 * line, and that an unwritable file, malformed text or a late init loses none of them. Each test
 * builds an Analytics over the fixture's clock, log and path, logs events, then compares the
 * object's own list with the file read back. The file is read while the Analytics is still alive,
 * so the tests rely on each event reaching the disk as it is logged.
 */
#include "platform/services/Analytics.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "harness/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The parent folder does not exist, so Analytics has to create it before its first line
        // can be written.
        file_ = root_ / "not yet there" / "analytics.log";
        log_.setSink(nullptr);
        log_.keepLines(true);
    }

    std::string fileText() const {
        std::ifstream in(file_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<json> fileLines() const {
        std::vector<json> lines;
        std::istringstream in(fileText());
        // Parsing throws on a line that is not valid JSON, which fails the test, so reading back
        // also checks the format. A file that cannot be opened gives no lines.
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }

    harness::TempDir dir_{"vellomire-analytics"};
    // Refers into dir_, which therefore has to be declared first.
    const fs::path& root_ = dir_.path();
    fs::path file_;
    Clock clock_;
    Log log_;
};

TEST_F(AnalyticsTest, WritesOneJsonLinePerEventAndKeepsThemInMemory) {
    Analytics analytics(clock_, log_, file_);
    analytics.init("key");
    analytics.logEvent("menu");
    // Three clock steps add up to 100, the time expected for the second event; the first was
    // logged at 0.
    for (int i = 0; i < 3; ++i) clock_.advance();
    analytics.logEvent("levelComplete", {{"level", 2}, {"score", 1500}});

    const std::vector<json> expected = {
        {{"event", "menu"}, {"params", json::object()}, {"time", 0}},
        {{"event", "levelComplete"}, {"params", {{"level", 2}, {"score", 1500}}}, {"time", 100}},
    };
    EXPECT_EQ(fileLines(), expected);
    EXPECT_EQ(analytics.eventNames(), (std::vector<std::string>{"menu", "levelComplete"}));
    EXPECT_EQ(analytics.events()[1].params, expected[1]["params"]);
    EXPECT_EQ(analytics.events()[1].time, 100);
}

TEST_F(AnalyticsTest, ParamsAreAlwaysAnObject) {
    // An object stays as it is, null becomes an empty object, and anything else is wrapped under
    // "value": 1500 turns into {"value": 1500}.
    const std::pair<json, json> cases[] = {
        {json::object(), json::object()},
        {json(), json::object()},  // what `{}` builds
        {1500, {{"value", 1500}}},
        {"boss", {{"value", "boss"}}},
        {json::array({1, 2}), {{"value", {1, 2}}}},
    };
    Analytics analytics(clock_, log_, file_);
    for (const auto& [params, expected] : cases) {
        SCOPED_TRACE(params.dump());
        analytics.logEvent("e", params);
        EXPECT_EQ(analytics.events().back().params, expected);
        EXPECT_EQ(fileLines().back()["params"], expected);
    }
}

TEST_F(AnalyticsTest, AppendsToAnEarlierRunsFile) {
    fs::create_directories(file_.parent_path());
    // The temporary stream closes at the end of the statement, so the earlier line is on disk
    // before Analytics writes.
    std::ofstream(file_) << R"({"event":"earlier","params":{},"time":0})" << '\n';
    Analytics analytics(clock_, log_, file_);
    analytics.logEvent("now");
    const auto lines = fileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "earlier");
    EXPECT_EQ(lines[1]["event"], "now");
}

TEST_F(AnalyticsTest, KeyIsNeverWrittenOut) {
    const std::string key = "AK-7f3c91-SECRET";
    Analytics analytics(clock_, log_, file_);
    EXPECT_FALSE(analytics.isStarted());
    analytics.init(key);
    analytics.logEvent("menu");
    EXPECT_TRUE(analytics.isStarted());
    EXPECT_TRUE(log_.contains("analytics started"));
    // Searching for a part of the key also catches a message that shows only its end.
    EXPECT_FALSE(log_.contains("SECRET"));
    EXPECT_EQ(fileText().find("SECRET"), std::string::npos);
}

// Recording does not depend on init: an event logged before it takes its place ahead of later
// ones, in memory and in the file.
TEST_F(AnalyticsTest, EventsBeforeInitAreNotLost) {
    Analytics analytics(clock_, log_, file_);
    analytics.logEvent("boot");
    analytics.init("key");
    analytics.logEvent("menu");
    EXPECT_EQ(analytics.eventNames(), (std::vector<std::string>{"boot", "menu"}));
    EXPECT_EQ(fileLines().size(), 2u);
}

TEST_F(AnalyticsTest, UnwritableFileWarnsOnceAndKeepsEventsInMemory) {
    // A plain file where the folder should be: neither the folder nor the log can be made.
    std::ofstream(root_ / "blocker") << "x";
    Analytics analytics(clock_, log_, root_ / "blocker" / "analytics.log");
    analytics.logEvent("one");
    analytics.logEvent("two");
    EXPECT_EQ(analytics.eventNames(), (std::vector<std::string>{"one", "two"}));
    // Two events failed to reach the file but only one warning is logged. init is not called, so
    // its start message cannot add to the count.
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].find("analytics.log"), std::string::npos);
}

TEST_F(AnalyticsTest, InvalidTextDoesNotStopTheGame) {
    Analytics analytics(clock_, log_, file_);
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte character that is cut off here.
    // The JSON library's dump throws on such text by default, so the writer has to handle it and
    // still produce a line that parses.
    EXPECT_NO_THROW(analytics.logEvent("bad\xff", {{"name", "pl\xc3"}}));
    ASSERT_EQ(fileLines().size(), 1u);
    EXPECT_EQ(analytics.events().size(), 1u);
}

}  // namespace
}  // namespace platform
