#include "platform/system/FileIO.h"

#include <fstream>

#include <gtest/gtest.h>

#include "harness/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(FileIO, ReplacesAFileWholeAndLeavesNoTemporaryBehind) {
    harness::TempDir dir;
    const fs::path file = dir.path() / "state.json";
    std::ofstream(file) << "old and much longer text";
    std::ofstream(dir.path() / "state.json.tmp") << "leftover of a crash";
    std::string whyNot = "stale";
    ASSERT_TRUE(replaceFileDurably(file, "new", whyNot));
    EXPECT_EQ(whyNot, "");
    EXPECT_EQ(readWholeFile(file), "new");
    EXPECT_FALSE(fs::exists(dir.path() / "state.json.tmp"));
}

TEST(FileIO, AFileThatCannotBeWrittenIsLeftAloneAndTheReasonGiven) {
    harness::TempDir dir;
    std::string whyNot;
    EXPECT_FALSE(replaceFileDurably(dir.path() / "missing/state.json", "new", whyNot));
    EXPECT_EQ(whyNot.rfind("cannot create state.json.tmp: ", 0), 0u) << whyNot;
    EXPECT_FALSE(readWholeFile(dir.path() / "missing/state.json"));
    EXPECT_FALSE(readWholeFile(dir.path()));  // a folder is not a file to read
}

}  // namespace
}  // namespace platform
