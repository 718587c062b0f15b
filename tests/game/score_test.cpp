/*
 * Loads and saves settings.json through real files and checks four things after each step: the
 * record returned, the bytes on disk, the files kept aside and the requests sent to the service. A
 * Player bundles what one load needs; a test usually writes a file, sets the gift answer, calls
 * getSettings and then compares. The gift depends on whether the nbDiamonds key exists, so the
 * answer has to be set before the load. Later tests bring in the operating system: closed folders,
 * a file size limit, pipes and a process killed while saving.
 */
#include "libs/score.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness/FixedWallClock.h"
#include "harness/Harness.h"
#include "libs/nativeLibraries.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using harness::fixedWallClock;
// The time in this name is that of the fixed clock, which makes the name predictable and lets
// several damaged files compete for it.
constexpr const char* kAsideName = "settings.json.corrupt-20240305T101500Z";

// One player's machine: a documents folder, a native host that records the
// service requests, and the runtime variables start-up would keep.
struct Player {
    // The order of these members matters: the bridge refers to the harness, the libraries to the
    // bridge, and the score to the harness, the variables and the libraries. Each must exist
    // before the next is built.
    harness::Harness h;
    platform::FakeNativeBridge bridge{h.rt().input(), h.rt().events()};
    NativeLibraries native{bridge, true, ServiceSettings{}};
    RuntimeVariables vars;
    Score score{h.rt(), vars, native, fixedWallClock};

    fs::path file(const char* name = Score::fileName) const { return h.documents() / name; }
    void write(const std::string& text, const char* name = Score::fileName) const {
        // Binary mode keeps the bytes as given. The stream is a temporary, so it is closed, and
        // the text written out, by the end of this statement.
        std::ofstream(file(name), std::ios::binary) << text;
    }
    std::string read(const char* name = Score::fileName) const {
        // A file that does not exist gives an empty string here, not an error.
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Text that does not parse gives a discarded value instead of an exception, so a damaged file
    // shows up as a failed comparison.
    json onDisk() const { return json::parse(read(), nullptr, false); }
    // Every file kept aside, by name, with what it holds ("a folder" for a folder).
    std::map<std::string, std::string> asides() const {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::directory_iterator(h.documents())) {
            const std::string name = entry.path().filename().string();
            // Only the beginning is compared, so a file named with the bare prefix counts too.
            if (name.rfind(Score::corruptFilePrefix, 0) != 0) continue;
            // A folder has no text to read. A pipe would block in read(), which is why the pipe
            // test checks the file type and does not call this.
            found[name] = entry.is_directory() ? "a folder" : read(name.c_str());
        }
        return found;
    }
    // The first-run gift's marker, as posted to the service.
    std::size_t markers() const {
        // Counts from the start of the player's life, not since the last call, and checks the
        // arguments of each request on the way.
        std::size_t n = 0;
        for (const auto& call : bridge.callsOf("scoreflex", "api")) {
            EXPECT_EQ(
                call.args,
                json::array({"posteventually", "/storage/diamondReceived",
                             json{{"body", "{given:true}"}, {"contentType", "application/json"}}}));
            ++n;
        }
        return n;
    }
    std::size_t settingsLogLines() {
        std::size_t n = 0;
        // Searching backwards from position 0 can match only at the start of the line; the
        // comparison adds 1 or 0.
        for (const auto& line : h.rt().log().lines()) n += line.rfind("settings:", 0) == 0;
        return n;
    }
};

// Deriving from Player lets a test use its members directly. The tests that run through a table
// make a new Player for each case instead, so no file carries over.
struct ScoreTest : ::testing::Test, Player {};

// What a first load writes while the gift is unsettled. The nbDiamonds key is left out, not set to
// 0, because its absence is what keeps the gift open.
const json kFreshFile = {{"muted", false}, {"normalMode", 0}, {"timeMode", 0}};

TEST_F(ScoreTest, FreshInstallAfterTheServiceFoundNoMarkerGetsTheGiftAndPostsTheMarkerOnce) {
    // Holds one of three answers: true, false or none yet.
    vars.giveDiamond = true;
    const Settings s = score.getSettings();
    EXPECT_EQ(s, (Settings{.nbDiamonds = 3, .muted = false, .normalMode = 0, .timeMode = 0}));
    json expected = kFreshFile;
    expected["nbDiamonds"] = 3;
    EXPECT_EQ(onDisk(), expected);
    EXPECT_EQ(markers(), 1u);

    // The first load wrote the key, so this one finds the gift settled although giveDiamond is
    // still true.
    EXPECT_EQ(score.getSettings(), s);
    EXPECT_EQ(markers(), 1u) << "the gift is settled once";
}

TEST(ScoreGift, AFreshFileWithoutTheAnswerSettlesTheGiftAtTheNextLoad) {
    struct Case {
        std::optional<bool> atFirstLoad, atSecondLoad;
        long long diamonds;
    };
    // Without a true answer the first load writes a file that lacks the key. The next load finds
    // that file and settles the gift: 3 diamonds for true, 0 for false or for no answer.
    for (const Case& c : {Case{std::nullopt, true, 3}, Case{std::nullopt, false, 0},
                          Case{std::nullopt, std::nullopt, 0}, Case{false, false, 0}}) {
        SCOPED_TRACE(::testing::PrintToString(c.atFirstLoad) + " then " +
                     ::testing::PrintToString(c.atSecondLoad));
        Player p;
        p.vars.giveDiamond = c.atFirstLoad;
        EXPECT_FALSE(p.score.getSettings().nbDiamonds);
        EXPECT_EQ(p.onDisk(), kFreshFile);
        EXPECT_EQ(p.markers(), 0u);

        p.vars.giveDiamond = c.atSecondLoad;
        EXPECT_EQ(p.score.getSettings().nbDiamonds, c.diamonds);
        // A zero is written down as well, since only the key's presence stops a later gift.
        EXPECT_EQ(p.onDisk()["nbDiamonds"], c.diamonds);
        EXPECT_EQ(p.markers(), 1u) << "posted whether or not diamonds were given";

        // Once the key exists the answer no longer matters.
        p.vars.giveDiamond = true;
        EXPECT_EQ(p.score.getSettings().nbDiamonds, c.diamonds);
        EXPECT_EQ(p.markers(), 1u);
    }
}

TEST_F(ScoreTest, AnOldFileWithoutABalanceGetsTheGiftAndKeepsEverythingElse) {
    // This file exists but lacks the key, so a single load settles the gift. The unknown member
    // "future" stands for anything the record has no field for.
    write(R"({"muted": true, "hasShared": true, "nbGames": 4, "future": {"a": [1, 2]}})");
    vars.giveDiamond = true;
    const Settings s = score.getSettings();
    EXPECT_EQ(s.nbDiamonds, 3);
    EXPECT_EQ(s.muted, true);
    EXPECT_EQ(s.hasShared, true);
    EXPECT_EQ(s.nbGames, 4);
    // Defaults are filled in only for a new file; a field that an existing file lacks stays
    // absent.
    EXPECT_FALSE(s.normalMode);
    EXPECT_EQ(markers(), 1u);
    EXPECT_EQ(onDisk(), json::parse(R"({"muted": true, "hasShared": true, "nbGames": 4,
                                        "future": {"a": [1, 2]}, "nbDiamonds": 3})"));
}

TEST_F(ScoreTest, ABalanceOfZeroStaysZeroAndTheFileIsNotRewritten) {
    const std::string text = R"({"nbDiamonds": 0, "muted": false})";
    write(text);
    vars.giveDiamond = true;
    EXPECT_EQ(score.getSettings().nbDiamonds, 0);
    EXPECT_EQ(markers(), 0u);
    // Compared as raw text, so a rewrite with the same values but another layout would be noticed
    // too.
    EXPECT_EQ(read(), text);
}

TEST_F(ScoreTest, ASaveWritesExactlyTheKeysOfItsRecordAndALoadGivesThemBack) {
    // The fields not named here stay empty, and the saved file must have no keys for them.
    Settings s{.nbDiamonds = 2, .muted = true, .nbGames = 1};
    s.others["future"] = RawJson::of("kept");
    ASSERT_TRUE(score.saveSettings(s));
    EXPECT_EQ(onDisk(),
              (json{{"nbDiamonds", 2}, {"muted", true}, {"nbGames", 1}, {"future", "kept"}}));
    EXPECT_EQ(score.getSettings(), s);

    // Every change elsewhere is a load, a change and a save of the whole record.
    Settings spent = score.getSettings();
    *spent.nbDiamonds -= 1;
    ASSERT_TRUE(score.saveSettings(spent));
    // The record held 2 and one was spent; the balance comes from the file again, not from the
    // local copy.
    EXPECT_EQ(score.getSettings().nbDiamonds, 1);
    EXPECT_EQ(markers(), 0u);
    // A save goes through this temporary file, and none may remain after a successful one.
    EXPECT_FALSE(fs::exists(file("settings.json.tmp")));
}

// Every caller loads, changes a field and saves the whole record again.
std::string afterALoadAndASave(Player& p) {
    Settings s = p.score.getSettings();
    // Flipping muted makes sure that the saved record differs from the loaded one; an absent value
    // counts as false and becomes true.
    s.muted = !s.muted.value_or(false);
    EXPECT_TRUE(p.score.saveSettings(s));
    // The raw text, because the callers check how a number is spelled, which parsing would hide.
    return p.read();
}

TEST(ScoreBalance, AnyBalanceFoundSettlesTheGiftAndIsWrittenBackAsFound) {
    struct Case {
        std::string found;
        long long balance;
        std::string written = "";  // when it is not the text found
    };
    // Whole numbers count, even when negative or written 3.0, which comes back as 3. Other types,
    // fractions and numbers beyond 64 signed bits read as 0 but keep their text. 9e18 also reads
    // as 0, although it would fit.
    const std::vector<Case> cases = {
        {"7", 7},
        {"-5", -5},  // play clamps it
        {"3.0", 3, "3"},
        {"\"12\"", 0},
        {"2.5", 0},
        {"null", 0},
        {"true", 0},
        {"[3]", 0},
        {"{\"n\": 4}", 0},
        {"9e18", 0},
        {"1e308", 0},
        {"-9223372036854775809", 0},
        {"123456789012345678901234567890", 0},
        {"1e400", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        Player p;
        p.vars.giveDiamond = true;
        // The value is pasted in as text, so spellings that no double or integer could hold reach
        // the loader unchanged.
        p.write(R"({"nbDiamonds": )" + c.found + R"(, "muted": false})");
        EXPECT_EQ(p.score.getSettings().balance(), c.balance);
        // The answer is true, yet no gift follows: even null or a text under the key counts as
        // settled.
        EXPECT_EQ(p.markers(), 0u) << "the key exists: the gift was settled";
        const std::string text = afterALoadAndASave(p);
        // An empty written field stands for the usual case, where the text found must come back
        // unchanged.
        EXPECT_NE(text.find(R"("nbDiamonds": )" + (c.written.empty() ? c.found : c.written)),
                  std::string::npos)
            << text;
        EXPECT_EQ(p.score.getSettings().balance(), c.balance);
        // A bad value in one field does not make the whole file unusable.
        EXPECT_TRUE(p.asides().empty());
    }
}

TEST_F(ScoreTest, ValuesOfTheWrongTypeOrOutOfRangeReadAsAbsentAndAreWrittenBackAsFound) {
    // The save below changes `muted`; everything else must come back as it was.
    const std::vector<std::string> found = {
        R"("hasShared": 1)",
        R"("timeMode": 2.5)",
        R"("normalMode": 18446744073709551615)",
        R"("nbGames": -9223372036854775809)",
        R"("huge": 123456789012345678901234567890)",
        R"("future": {"finer": 0.1000000000000000055511151231257827, "far": [1e400, -0.0]})",
    };
    // The balance is there so that the gift counts as settled and sends no marker.
    std::string text = R"({"nbDiamonds": 4)";
    for (const std::string& member : found) text += ",\n" + member;
    write(text + "}");

    const Settings s = score.getSettings();
    // These ask whether the optional holds a value, so a field read as false or 0 would fail here.
    EXPECT_FALSE(s.hasShared);
    EXPECT_FALSE(s.timeMode);
    EXPECT_FALSE(s.normalMode);
    EXPECT_FALSE(s.nbGames);
    const std::string saved = afterALoadAndASave(*this);
    for (const std::string& member : found) {
        EXPECT_NE(saved.find(member), std::string::npos) << member << " in\n" << saved;
    }
    EXPECT_EQ(markers(), 0u);
}

TEST(ScoreText, ReadsWhatAnyJsonReaderReadsAndRefusesTheRest) {
    const std::vector<std::pair<std::string, std::optional<Settings>>> cases = {
        {"\xEF\xBB\xBF{\"muted\": true}", Settings{.muted = true}},
        {" \t\r\n{ \"m\\u0075ted\" :true , \"a\\\"b\" : [ \"}\" , \",\" ] }\n",
         Settings{.muted = true, .others = {{"a\"b", RawJson{R"([ "}" , "," ])"}}}}},
        {R"({"nbGames": "x", "nbGames": 5, "k": 1, "k": 2})",
         Settings{.nbGames = 5, .others = {{"k", RawJson{"2"}}}}},
        {R"({"nbGames": 5, "nbGames": "x"})", Settings{.others = {{"nbGames", RawJson{"\"x\""}}}}},
        {"{}", Settings{}},
        {R"({"a": 1,})", std::nullopt},
        {R"({"a": 01})", std::nullopt},
        {R"({"a": 1.})", std::nullopt},
        {R"({"a": -})", std::nullopt},
        {R"({"a": 1e})", std::nullopt},
        {R"({"a": tru})", std::nullopt},
        {R"({"a": 1 2})", std::nullopt},
        {R"({"a" 1})", std::nullopt},
        {R"({"a": "open})", std::nullopt},
        {"{\"a\": \"\xff\"}", std::nullopt},
        {R"({} {})", std::nullopt},
        {R"({"a": 1}])", std::nullopt},
        // nlohmann stops at a NUL byte as at the end of the text; JSON has no place for one.
        {std::string(R"({"a": 1})") + '\0', std::nullopt},
        {std::string(R"({"a": 1})") + '\0' + R"({"b": x})", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        std::string whyNot;
        const std::optional<Settings> s = settingsFromText(text, whyNot);
        EXPECT_EQ(s, expected);
        if (s) {
            // What is written reads back the same.
            EXPECT_EQ(settingsFromText(settingsText(*s), whyNot), s);
        } else {
            // One reason covers each syntax error here; size and depth have their own.
            EXPECT_EQ(whyNot, "is not a JSON object");
        }
    }
}

TEST(ScoreCorruptFile, AnUnusableFileIsKeptAsideAndTheDefaultsServe) {
    // What settings.json holds; nothing stands for a folder in its place.
    const std::vector<std::optional<std::string>> cases = {
        "not json at all", "[1, 2]", "\"text\"", "", R"({"nbDiamonds": 40, "mut)", std::nullopt};
    // Besides plain garbage there is valid JSON that is not an object, an empty file and a record
    // cut off in the middle.
    for (const auto& content : cases) {
        SCOPED_TRACE(content.value_or("a folder"));
        Player p;
        if (content) {
            p.write(*content);
        } else {
            // A folder takes the place of the file, so it has to be moved away before the defaults
            // can be written.
            fs::create_directory(p.file());
        }
        p.vars.giveDiamond = false;
        const Settings s = p.score.getSettings();
        // No balance is set, not even for the cut record that still shows 40: nothing is rescued
        // from a part of a file.
        EXPECT_EQ(s, (Settings{.muted = false, .normalMode = 0, .timeMode = 0}));
        EXPECT_EQ(p.onDisk(), kFreshFile);
        EXPECT_EQ(p.asides(),
                  (std::map<std::string, std::string>{{kAsideName, content.value_or("a folder")}}));
        // Keeping the file and using the defaults is reported in one line, not one for each step.
        EXPECT_EQ(p.settingsLogLines(), 1u);
        EXPECT_TRUE(p.h.rt().log().contains(std::string("kept as ") + kAsideName));
    }
}

TEST_F(ScoreTest, EveryUnusableFileIsKeptUnderItsOwnNameAndNoneIsReplaced) {
    // One kept by an older build, and one that already took this second's name.
    write(R"({"nbDiamonds": 57})", Score::corruptFilePrefix);
    write("planted", kAsideName);
    // Each load moves the garbage away and writes a fresh file, which the next round overwrites
    // with new garbage.
    for (const char* garbage : {"garbage 1", "garbage 2", "garbage 3"}) {
        write(garbage);
        score.getSettings();
    }

    // The clock stands still, so all three files want the same name. That one is taken by
    // "planted", and the numbering goes on from -2.
    const std::string name = kAsideName;
    EXPECT_EQ(asides(), (std::map<std::string, std::string>{
                            {Score::corruptFilePrefix, R"({"nbDiamonds": 57})"},
                            {name, "planted"},
                            {name + "-2", "garbage 1"},
                            {name + "-3", "garbage 2"},
                            {name + "-4", "garbage 3"},
                        }));
    EXPECT_TRUE(h.rt().log().contains("kept as " + name + "-4, using the defaults"));
}

TEST(ScoreLimits, AFileTooLargeOrNestedTooDeepIsKeptAsideWithItsReason) {
    // The object is one level and depth - 1 arrays make the rest, so nested(64) has 63 pairs of
    // brackets. A depth of 0 would wrap around.
    const auto nested = [](std::size_t depth) {
        // The object itself is the first level.
        return R"({"a": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    // The frame takes 11 bytes, so the file of 1048576 bytes holds 1048565 letters. A size below
    // 11 would wrap around in the subtraction.
    const auto ofSize = [](std::size_t bytes) {
        const std::string frame = R"({"pad": ""})";
        return R"({"pad": ")" + std::string(bytes - frame.size(), 'x') + R"("})";
    };
    struct Case {
        const char* what;
        std::string content;
        const char* refusal;  // nullptr: it loads
    };
    // Both limits include their own value: 64 levels and 1048576 bytes load, one more is refused.
    // Brackets inside strings do not count as nesting, however many there are.
    const std::vector<Case> cases = {
        {"60,000 deep", nested(60000), "is nested deeper than 64 levels"},
        {"65 deep", nested(65), "is nested deeper than 64 levels"},
        {"64 deep", nested(64), nullptr},
        {"brackets in strings", R"({"a": ")" + std::string(100, '[') + R"(", "b[{": 1})", nullptr},
        {"1 MiB and a byte", ofSize((1 << 20) + 1), "is larger than 1048576 bytes"},
        {"1 MiB", ofSize(1 << 20), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player p;
        p.write(c.content);
        const Settings s = p.score.getSettings();
        if (c.refusal) {
            EXPECT_EQ(s, (Settings{.muted = false, .normalMode = 0, .timeMode = 0}));
            // The refused file must be kept whole, not cut at the limit.
            EXPECT_EQ(p.asides(), (std::map<std::string, std::string>{{kAsideName, c.content}}));
            EXPECT_TRUE(p.h.rt().log().contains(std::string("settings.json ") + c.refusal +
                                                "; kept as " + kAsideName));
        } else {
            EXPECT_TRUE(p.asides().empty());
            std::string whyNot;
            const std::optional<Settings> found = settingsFromText(c.content, whyNot);
            ASSERT_TRUE(found) << whyNot;
            // Parsing the same text directly gives the expected members, so the load may not drop
            // or shorten them.
            EXPECT_EQ(s.others, found->others);
        }
    }
}

TEST_F(ScoreTest, AHugeFileIsKeptAsideWithoutBeingRead) {
    // Sparse: two gigabytes that take no room on the disk.
    write("{");
    // 2 << 30 is 2147483648 bytes, far over the limit. The size alone has to decide, before the
    // content is loaded into memory.
    fs::resize_file(file(), std::uintmax_t{2} << 30);
    EXPECT_EQ(score.getSettings(), (Settings{.muted = false, .normalMode = 0, .timeMode = 0}));
    // The full size under the new name shows that the file was moved as it is.
    EXPECT_EQ(fs::file_size(file(kAsideName)), std::uintmax_t{2} << 30);
    EXPECT_TRUE(h.rt().log().contains("is larger than 1048576 bytes; kept as"));
}

// Root writes anywhere, so a read-only folder needs an ordinary user's rights
// for the time of the calls.
class Unprivileged {
public:
    Unprivileged() {
        // An ordinary user is already bound by the folder's rights, so nothing is switched and
        // this does not count as a failure.
        if (::geteuid() != 0) return;
        // Only the effective user changes; the real one stays root, which is what allows the
        // switch back.
        switched_ = ::seteuid(65534) == 0;
        failed_ = !switched_;
    }
    // Rights return at the end of the enclosing block, so the checks after it can read and change
    // the files again.
    ~Unprivileged() {
        if (switched_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    // True only for root that could not switch. The test must then be skipped, because root would
    // write into the closed folder anyway.
    bool failed() const { return failed_; }

private:
    bool switched_ = false;
    bool failed_ = false;
};

struct ScoreReadOnlyTest : ScoreTest {
    // The folder is closed but the file itself stays writable, so only a save that
    // goes through a new file is refused.
    void makeReadOnly() {
        fs::permissions(file(), fs::perms(0666));
        // 0555 allows listing and opening files but not creating, renaming or deleting them, which
        // blocks both the temporary file and keeping one aside.
        fs::permissions(h.documents(), fs::perms(0555));
    }
    // Gives the owner write rights back, also after a skipped or failed test, so that the folder's
    // contents can be removed.
    void TearDown() override { fs::permissions(h.documents(), fs::perms(0700)); }
};

TEST_F(ScoreReadOnlyTest, ASaveFailsAndLeavesTheOldFileAsItWas) {
    const std::string old = R"({"nbDiamonds": 7, "muted": false})";
    write(old);
    makeReadOnly();
    // Starts as true, so the check below passes only if the save itself reported the failure.
    bool saved = true;
    {
        Unprivileged user;
        if (user.failed()) GTEST_SKIP() << "cannot drop root's rights here";
        // The balance differs from the old one, so a write that went straight into the file would
        // show.
        saved = score.saveSettings({.nbDiamonds = 6, .muted = false});
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(read(), old);
    EXPECT_FALSE(fs::exists(file("settings.json.tmp")));
    EXPECT_TRUE(h.rt().log().contains("settings.json not saved"));
}

TEST_F(ScoreReadOnlyTest, LoadsThatCannotSaveGiveNothingAwayAndMoveNothing) {
    vars.giveDiamond = true;
    const std::string lacking = R"({"muted": true})";
    write(lacking);
    makeReadOnly();
    // Declared outside the blocks, because the results are checked after root's rights have
    // returned.
    Settings lackingLoad, corruptLoad;
    {
        Unprivileged user;
        if (user.failed()) GTEST_SKIP() << "cannot drop root's rights here";
        lackingLoad = score.getSettings();
    }
    // The gift stays unsettled while it cannot be written down, so the marker waits too.
    EXPECT_FALSE(lackingLoad.nbDiamonds);
    EXPECT_EQ(lackingLoad.muted, true);
    EXPECT_EQ(markers(), 0u);
    // The file still lacks the key, so a later load that can save is free to settle the gift.
    EXPECT_EQ(read(), lacking);

    fs::permissions(h.documents(), fs::perms(0700));
    write("garbage");
    makeReadOnly();
    {
        Unprivileged user;
        corruptLoad = score.getSettings();
    }
    // The defaults serve in memory only. Writing them would destroy the damaged file, which could
    // not be moved out of the way.
    EXPECT_EQ(corruptLoad, (Settings{.muted = false, .normalMode = 0, .timeMode = 0}));
    EXPECT_EQ(read(), "garbage") << "never overwritten when it cannot be kept aside";
    EXPECT_TRUE(asides().empty());
    EXPECT_EQ(markers(), 0u);
}

// A full disk half-way through a save, played by a file size limit.
TEST_F(ScoreTest, ASaveThatRunsOutOfSpaceLeavesTheOldFileWhole) {
    const std::string old = R"({"nbDiamonds": 7})";
    write(old);
    Settings big{.nbDiamonds = 8};
    // 64 KiB of padding goes far over the limit of 4096 bytes set below, so the write fails
    // partway.
    big.others["padding"] = RawJson::of(std::string(64 * 1024, 'x'));

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the limit raises this signal, which by default ends the process. Ignored, it lets
    // the write return an error that the save can handle.
    auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered; the hard one stays, so the old value can be restored without
    // special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = score.saveSettings(big);
    ::setrlimit(RLIMIT_FSIZE, &before);
    // The limit and the handler are restored before the checks, because they apply to the whole
    // process, including whatever the test program writes.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(read(), old);
    EXPECT_FALSE(fs::exists(file("settings.json.tmp")));
    EXPECT_TRUE(score.saveSettings(big)) << "room again: the same save goes through";
    EXPECT_EQ(score.getSettings(), big);
}


// A player's file, damaged every way a crash or a bad disk can: each shorter
// prefix and each single flipped bit. Each load either reads it as any JSON
// reader would, or keeps it aside byte for byte and starts over; nothing is
// lost either way and nothing throws.
TEST(ScoreCorruptionMatrix, EveryCutAndEveryFlippedBitIsReadOrKeptAsideWhole) {
    const std::string valid =
        R"({"nbDiamonds": 57, "muted": true, "hasShared": false, "nbGames": 12, "normalMode": 3, "timeMode": 1, "skin": [1, {"a": "b"}]})";
    std::vector<std::string> damaged;
    // Starts with the empty text and stops one byte short of the whole record.
    for (std::size_t n = 0; n < valid.size(); ++n) damaged.push_back(valid.substr(0, n));
    // Eight flips for each byte, so together with the cuts there are nine damaged texts per byte
    // of the record.
    for (std::size_t at = 0; at < valid.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = valid;
            // Some flips leave valid JSON: bit 1 turns the digit 5 into 7, and 57 loads as 77.
            // Others break it: bit 0 turns a quote into #, and the file is kept aside.
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            damaged.push_back(flipped);
        }
    }
    std::size_t read = 0, keptAside = 0;
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        Player p;
        p.vars.giveDiamond = false;
        p.write(text);
        std::string whyNot;
        // The parser on its own says which of the two outcomes the full load must have.
        const std::optional<Settings> expected = settingsFromText(text, whyNot);
        const Settings loaded = p.score.getSettings();
        if (expected) {
            ++read;
            // A flip in the key's name leaves the parsed record without a balance, while the load
            // settles the gift at 0. balance() gives 0 for both, which a comparison of the fields
            // would not.
            EXPECT_EQ(loaded.balance(), expected->balance());
            EXPECT_EQ(loaded.muted, expected->muted);
            EXPECT_EQ(loaded.others, expected->others);
            EXPECT_TRUE(p.asides().empty());
        } else {
            ++keptAside;
            EXPECT_EQ(loaded, (Settings{.muted = false, .normalMode = 0, .timeMode = 0}));
            EXPECT_EQ(p.asides(), (std::map<std::string, std::string>{{kAsideName, text}}));
            EXPECT_EQ(p.onDisk(), kFreshFile);
        }
    }
    // Both ways were taken, many times each.
    EXPECT_GT(read, 50u);
    EXPECT_GT(keptAside, 200u);
}

// Files that are no text file at all: neither blocks the game nor is lost.
TEST(ScoreCorruptionMatrix, APipeOrAnUnreadableFileIsKeptAsideWithoutBlocking) {
    {
        Player p;
        // Opening a pipe to read waits until someone writes, and nobody does here, so a load that
        // simply opened the file would hang.
        ASSERT_EQ(::mkfifo(p.file().c_str(), 0600), 0);
        EXPECT_EQ(p.score.getSettings(), (Settings{.muted = false, .normalMode = 0, .timeMode = 0}));
        // Asks for the type only; reading the pipe would block the test itself.
        EXPECT_EQ(fs::status(p.file(kAsideName)).type(), fs::file_type::fifo);
        EXPECT_EQ(p.onDisk(), kFreshFile);
    }
    {
        Player p;
        p.write(R"({"nbDiamonds": 57})");
        // Nobody may read the file, but the folder is opened to everyone, since moving a file
        // needs rights on the folder and not on the file.
        fs::permissions(p.file(), fs::perms::none);
        fs::permissions(p.h.documents(), fs::perms(0777));
        Settings loaded;
        {
            Unprivileged user;
            if (user.failed()) GTEST_SKIP() << "cannot drop root's rights here";
            loaded = p.score.getSettings();
        }
        fs::permissions(p.h.documents(), fs::perms(0700));
        // The file kept its closed rights when it was moved, so they are opened before the text is
        // compared.
        fs::permissions(p.file(kAsideName), fs::perms(0600));
        EXPECT_FALSE(loaded.nbDiamonds);
        EXPECT_EQ(p.read(kAsideName), R"({"nbDiamonds": 57})");
    }
}

// A process killed at any moment of a save leaves the old record or the new one,
// never a mixture, an empty file or a lost balance.
TEST(ScoreKillTest, AProcessKilledDuringSavesLeavesTheOldOrTheNewFile) {
    Player p;
    p.vars.giveDiamond = false;
    ASSERT_TRUE(p.score.saveSettings({.nbDiamonds = 1000, .muted = false}));
    // The fixed seed repeats the same delays in each run, though where exactly the kill lands
    // still depends on the machine.
    std::mt19937 random(20261225);
    for (int round = 0; round < 150; ++round) {
        // The bytes left by the last round; the first change to them shows that the child has
        // completed a save.
        const std::string before = p.read();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child has its own copy of the player but shares the folder. It stays in its loop
        // until killed, so it never returns into the test program.
        if (child == 0) {
            // Saves as fast as it can, each balance one more than the last, with a
            // record large enough that a write takes several blocks.
            Settings s{.nbDiamonds = 0, .muted = false};
            s.others["history"] = RawJson::of(std::string(20000, 'h'));
            for (long long n = 1;; ++n) {
                // Round 2 with n = 3 gives 2001003. Each round has its own range of a million, so
                // the balance tells which round wrote it.
                s.nbDiamonds = 1000 + round * 1000000LL + n;
                p.score.saveSettings(s);
            }
        }
        // Once its first save is down, at a random moment of the saves that follow.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The deadline ends the wait if the child cannot save; the balance check below then fails
        // instead of the test hanging.
        while (p.read() == before && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        // Waits 0 to 2999 microseconds, so the kills are spread over different stages of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(child, SIGKILL);
        // The child is collected before the file is read, so no write of its own can still be
        // under way.
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child must have ended by the signal; an ordinary exit would mean that it stopped
        // saving for another reason.
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string after = p.read();
        std::string whyNot;
        const auto record = settingsFromText(after, whyNot);
        // An empty or half-written file would fail to parse and stop the test here.
        ASSERT_TRUE(record) << "round " << round << ": " << whyNot << " in " << after.substr(0, 80);
        ASSERT_TRUE(record->nbDiamonds);
        // Above the start of this round's range, so the record is one that this child saved and
        // not the one from the round before.
        EXPECT_GT(*record->nbDiamonds, 1000 + round * 1000000LL) << "round " << round;
        // The long text must be complete, which rules out a record mixed from two saves or cut in
        // the middle.
        EXPECT_EQ(record->others.at("history"), RawJson::of(std::string(20000, 'h')));
    }
    // Whatever temporary file a kill left is not taken for the settings.
    EXPECT_GT(p.score.getSettings().balance(), 1000);
}

}  // namespace
}  // namespace game
