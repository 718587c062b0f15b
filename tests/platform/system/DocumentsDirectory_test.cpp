/*
 * Checks how the documents folder is chosen, created and refused. The fixture tests hand
 * resolveDocumentsDirectory a made-up environment whose absolute paths lie under a fresh scratch
 * folder, so the result does not depend on the variables of the machine running them. They look at
 * the returned path, the error text and what is left on disk. The last test does without the
 * fixture and changes the real process environment through setenv and unsetenv.
 */
#include "platform/system/DocumentsDirectory.h"

#include <cstdlib>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "harness/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A name missing from the map gives nullopt while a name mapped to "" gives an empty string, so a
// test can tell an unset variable from an empty one. The lambda owns the map, so the lookup stays
// valid after the argument is gone.
EnvLookup envOf(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

// A scratch folder standing in for the player's home.
class DocumentsDirectoryTest : public ::testing::Test {
protected:
    harness::TempDir dir_{"vellomire-docs"};
    // Bound to dir_, so it must stay declared after it: members are initialised in declaration
    // order.
    const fs::path& root_ = dir_.path();
};

TEST_F(DocumentsDirectoryTest, PicksTheBaseFromTheEnvironmentAndCreatesTheFolder) {
    const std::string xdg = (root_ / "xdg").string();
    const std::string home = (root_ / "home").string();
    // The closing "" gives the expected path a trailing separator. Paths compare element by
    // element, so a result without that separator would not be equal.
    const fs::path underXdg = root_ / "xdg" / "Quobrix" / "Vellomire" / "";
    const fs::path underHome = root_ / "home" / ".local" / "share" / "Quobrix" / "Vellomire" / "";
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        fs::path expected;
    };
    // A relative value such as "data" is passed over just like an empty one; taken as it stands,
    // it would depend on the working directory.
    const Case cases[] = {
        {"XDG_DATA_HOME wins", {{"XDG_DATA_HOME", xdg}, {"HOME", home}}, underXdg},
        {"empty XDG_DATA_HOME", {{"XDG_DATA_HOME", ""}, {"HOME", home}}, underHome},
        {"no XDG_DATA_HOME", {{"HOME", home}}, underHome},
        {"relative XDG_DATA_HOME", {{"XDG_DATA_HOME", "data"}, {"HOME", home}}, underHome},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Twice: a folder left by an earlier run must be accepted as it is.
        for (int run = 0; run < 2; ++run) {
            std::string error;
            auto dir = resolveDocumentsDirectory("Quobrix", "Vellomire", envOf(c.env), &error);
            ASSERT_TRUE(dir) << error;
            EXPECT_EQ(*dir, c.expected);
            EXPECT_TRUE(fs::is_directory(*dir));
            EXPECT_EQ(error, "");
        }
    }
}

TEST_F(DocumentsDirectoryTest, FailsClearlyWithoutAUsableBase) {
    const std::map<std::string, std::string> cases[] = {
        {},
        {{"XDG_DATA_HOME", ""}, {"HOME", ""}},
        {{"HOME", "relative/home"}},
    };
    for (const auto& env : cases) {
        std::string error;
        EXPECT_FALSE(resolveDocumentsDirectory("Quobrix", "Vellomire", envOf(env), &error));
        EXPECT_NE(error.find("XDG_DATA_HOME"), std::string::npos) << error;
        EXPECT_NE(error.find("HOME is set"), std::string::npos) << error;
    }
    // The error pointer is optional: a failure with nullptr must still return an empty result.
    EXPECT_FALSE(resolveDocumentsDirectory("Quobrix", "Vellomire", envOf({}), nullptr));
}

TEST_F(DocumentsDirectoryTest, RefusesNamesThatWouldLandElsewhere) {
    // Empty or climbing names would hand back the base itself or a folder above it.
    const auto env = envOf({{"XDG_DATA_HOME", root_.string()}});
    // With {"Quobrix/..", "x"} the join climbs back out of the first folder and lands on base/x,
    // so a name has to be checked for more than being exactly "..".
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},           {"", "Vellomire"},   {"Quobrix", ""},     {"..", ".."},
        {".", "Vellomire"}, {"Quobrix/..", "x"}, {"Quobrix", "a\\b"},
    };
    for (const auto& [org, app] : cases) {
        SCOPED_TRACE(org + " | " + app);
        std::string error;
        EXPECT_FALSE(resolveDocumentsDirectory(org, app, env, &error));
        EXPECT_NE(error, "");
    }
    // The refusal has to come before the first folder is made, or a rejected name would still
    // leave something behind.
    EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(DocumentsDirectoryTest, NamesThePathWhenItCannotBeCreated) {
    const auto env = envOf({{"XDG_DATA_HOME", root_.string()}});
    const fs::path target = root_ / "Quobrix" / "Vellomire";
    struct Case {
        const char* what;
        fs::path blocker;  // a plain file in the way
    };
    const Case cases[] = {
        {"a file where the organisation folder goes", root_ / "Quobrix"},
        {"a file where the folder itself goes", target},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves a plain file here, and create_directories below would fail on it
        // in the second case.
        fs::remove_all(root_ / "Quobrix");
        fs::create_directories(c.blocker.parent_path());
        std::ofstream(c.blocker) << "not a folder";

        std::string error;
        EXPECT_FALSE(resolveDocumentsDirectory("Quobrix", "Vellomire", env, &error));
        EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    }
}

TEST(DocumentsDirectoryEnvTest, ProcessEnvironmentTellsUnsetFromEmpty) {
    // Fetched once, before the changes, so the lookups below have to read the environment when
    // called and not from a copy taken here.
    const auto env = processEnvironment();
    ::setenv("VELLOMIRE_TEST_VARIABLE", "", 1);
    EXPECT_EQ(env("VELLOMIRE_TEST_VARIABLE"), std::optional<std::string>(""));
    ::setenv("VELLOMIRE_TEST_VARIABLE", "value", 1);
    EXPECT_EQ(env("VELLOMIRE_TEST_VARIABLE"), std::optional<std::string>("value"));
    ::unsetenv("VELLOMIRE_TEST_VARIABLE");
    EXPECT_EQ(env("VELLOMIRE_TEST_VARIABLE"), std::nullopt);
}

}  // namespace
}  // namespace platform
