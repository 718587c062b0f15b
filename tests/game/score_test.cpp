#include "libs/score.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "libs/nativeLibraries.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One player's machine: a documents folder, a native host that records the
// service requests, and the runtime variables start-up would keep.
struct Player {
    harness::Harness h;
    platform::FakeNativeBridge bridge{h.rt().input(), h.rt().events()};
    NativeLibraries native{bridge, true, ServiceSettings{}};
    RuntimeVariables vars;
    Score score{h.rt(), vars, native};

    fs::path file(const char* name = Score::fileName) const { return h.documents() / name; }
    void write(const std::string& text, const char* name = Score::fileName) const {
        std::ofstream(file(name), std::ios::binary) << text;
    }
    std::string read(const char* name = Score::fileName) const {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    json onDisk() const { return json::parse(read(), nullptr, false); }
    // The first-run gift's marker, as posted to the service.
    std::size_t markers() const {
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
        for (const auto& line : h.rt().log().lines()) n += line.rfind("settings:", 0) == 0;
        return n;
    }
};

struct ScoreTest : ::testing::Test, Player {};

const json kFreshFile = {{"muted", false}, {"normalMode", 0}, {"timeMode", 0}};

TEST_F(ScoreTest, FreshInstallAfterTheServiceFoundNoMarkerGetsTheGiftAndPostsTheMarkerOnce) {
    vars.giveDiamond = true;
    const Settings s = score.getSettings();
    EXPECT_EQ(s, (Settings{.nbDiamonds = 3, .muted = false, .normalMode = 0, .timeMode = 0}));
    json expected = kFreshFile;
    expected["nbDiamonds"] = 3;
    EXPECT_EQ(onDisk(), expected);
    EXPECT_EQ(markers(), 1u);

    EXPECT_EQ(score.getSettings(), s);
    EXPECT_EQ(markers(), 1u) << "the gift is settled once";
}

TEST(ScoreGift, AFreshFileWithoutTheAnswerSettlesTheGiftAtTheNextLoad) {
    struct Case {
        std::optional<bool> atFirstLoad, atSecondLoad;
        long long diamonds;
    };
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
        EXPECT_EQ(p.onDisk()["nbDiamonds"], c.diamonds);
        EXPECT_EQ(p.markers(), 1u) << "posted whether or not diamonds were given";

        // Once the key exists the answer no longer matters.
        p.vars.giveDiamond = true;
        EXPECT_EQ(p.score.getSettings().nbDiamonds, c.diamonds);
        EXPECT_EQ(p.markers(), 1u);
    }
}

TEST_F(ScoreTest, AnOldFileWithoutABalanceGetsTheGiftAndKeepsEverythingElse) {
    write(R"({"muted": true, "hasShared": true, "nbGames": 4, "future": {"a": [1, 2]}})");
    vars.giveDiamond = true;
    const Settings s = score.getSettings();
    EXPECT_EQ(s.nbDiamonds, 3);
    EXPECT_EQ(s.muted, true);
    EXPECT_EQ(s.hasShared, true);
    EXPECT_EQ(s.nbGames, 4);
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
    EXPECT_EQ(read(), text);
}

TEST_F(ScoreTest, ASaveWritesExactlyTheKeysOfItsRecordAndALoadGivesThemBack) {
    Settings s{.nbDiamonds = 2, .muted = true, .nbGames = 1};
    s.others["future"] = "kept";
    ASSERT_TRUE(score.saveSettings(s));
    EXPECT_EQ(onDisk(),
              (json{{"nbDiamonds", 2}, {"muted", true}, {"nbGames", 1}, {"future", "kept"}}));
    EXPECT_EQ(score.getSettings(), s);

    // Every change elsewhere is a load, a change and a save of the whole record.
    Settings spent = score.getSettings();
    *spent.nbDiamonds -= 1;
    ASSERT_TRUE(score.saveSettings(spent));
    EXPECT_EQ(score.getSettings().nbDiamonds, 1);
    EXPECT_EQ(markers(), 0u);
    EXPECT_FALSE(fs::exists(file("settings.json.tmp")));
}

TEST_F(ScoreTest, ValuesOfTheWrongTypeReadAsAbsentAndAreKeptOtherwise) {
    write(R"({"nbDiamonds": "lots", "muted": "yes", "hasShared": 1, "nbGames": 2.0,
              "timeMode": 2.5, "normalMode": 18446744073709551615})");
    const Settings s = score.getSettings();
    EXPECT_FALSE(s.muted);
    EXPECT_FALSE(s.hasShared);
    EXPECT_FALSE(s.timeMode);
    EXPECT_FALSE(s.normalMode);
    EXPECT_EQ(s.nbGames, 2) << "a whole number written as 2.0 still counts";
    // No readable balance, so the gift is settled over the text.
    EXPECT_EQ(s.nbDiamonds, 0);
    EXPECT_EQ(markers(), 1u);
    EXPECT_EQ(onDisk(), json::parse(R"({"nbDiamonds": 0, "muted": "yes", "hasShared": 1,
              "nbGames": 2, "timeMode": 2.5, "normalMode": 18446744073709551615})"));
}

TEST(ScoreCorruptFile, AnUnusableFileIsKeptAsideAndTheDefaultsServe) {
    // What settings.json holds; nothing stands for a folder in its place.
    const std::vector<std::optional<std::string>> cases = {
        "not json at all", "[1, 2]", "\"text\"", "", R"({"nbDiamonds": 40, "mut)", std::nullopt};
    for (const auto& content : cases) {
        SCOPED_TRACE(content.value_or("a folder"));
        Player p;
        if (content) {
            p.write(*content);
        } else {
            fs::create_directory(p.file());
        }
        p.vars.giveDiamond = false;
        const Settings s = p.score.getSettings();
        EXPECT_EQ(s, (Settings{.muted = false, .normalMode = 0, .timeMode = 0}));
        EXPECT_EQ(p.onDisk(), kFreshFile);
        if (content) {
            EXPECT_EQ(p.read(Score::corruptFileName), *content);
        } else {
            EXPECT_TRUE(fs::is_directory(p.file(Score::corruptFileName)));
        }
        EXPECT_EQ(p.settingsLogLines(), 1u);
        EXPECT_TRUE(p.h.rt().log().contains("kept as settings.json.corrupt"));
    }
}

// Root writes anywhere, so a read-only folder needs an ordinary user's rights
// for the time of the calls.
class Unprivileged {
public:
    Unprivileged() {
        if (::geteuid() != 0) return;
        switched_ = ::seteuid(65534) == 0;
        failed_ = !switched_;
    }
    ~Unprivileged() {
        if (switched_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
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
        fs::permissions(h.documents(), fs::perms(0555));
    }
    void TearDown() override { fs::permissions(h.documents(), fs::perms(0700)); }
};

TEST_F(ScoreReadOnlyTest, ASaveFailsAndLeavesTheOldFileAsItWas) {
    const std::string old = R"({"nbDiamonds": 7, "muted": false})";
    write(old);
    makeReadOnly();
    bool saved = true;
    {
        Unprivileged user;
        if (user.failed()) GTEST_SKIP() << "cannot drop root's rights here";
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
    EXPECT_EQ(read(), lacking);

    fs::permissions(h.documents(), fs::perms(0700));
    write("garbage");
    makeReadOnly();
    {
        Unprivileged user;
        corruptLoad = score.getSettings();
    }
    EXPECT_EQ(corruptLoad, (Settings{.muted = false, .normalMode = 0, .timeMode = 0}));
    EXPECT_EQ(read(), "garbage") << "never overwritten when it cannot be kept aside";
    EXPECT_FALSE(fs::exists(file(Score::corruptFileName)));
    EXPECT_EQ(markers(), 0u);
}

// A full disk half-way through a save, played by a file size limit.
TEST_F(ScoreTest, ASaveThatRunsOutOfSpaceLeavesTheOldFileWhole) {
    const std::string old = R"({"nbDiamonds": 7})";
    write(old);
    Settings big{.nbDiamonds = 8};
    big.others["padding"] = std::string(64 * 1024, 'x');

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = score.saveSettings(big);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(read(), old);
    EXPECT_FALSE(fs::exists(file("settings.json.tmp")));
    EXPECT_TRUE(score.saveSettings(big)) << "room again: the same save goes through";
    EXPECT_EQ(score.getSettings(), big);
}

}  // namespace
}  // namespace game
