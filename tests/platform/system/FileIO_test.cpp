/*
 * Exercises the file helpers against real files in a scratch folder: replacing a file whole,
 * reading it whole or up to a limit, and renaming without overwriting. The tests check both the
 * reported result and the state on disk afterwards, because a failed call must leave existing
 * files as they were.
 */
#include "platform/system/FileIO.h"

#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "harness/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(FileIO, ReplacesAFileWholeAndLeavesNoTemporaryBehind) {
    harness::TempDir dir;
    const fs::path file = dir.path() / "state.json";
    // Longer than the new text on purpose: writing "new" over it in place without truncating would
    // leave "new and much longer text".
    std::ofstream(file) << "old and much longer text";
    std::ofstream(dir.path() / "state.json.tmp") << "leftover of a crash";
    // Starts non-empty to show that a success clears the reason.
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
    // rfind with position 0 is a starts-with test. What follows the colon is left open and printed
    // if the check fails.
    EXPECT_EQ(whyNot.rfind("cannot create state.json.tmp: ", 0), 0u) << whyNot;
    EXPECT_FALSE(readWholeFile(dir.path() / "missing/state.json"));
    EXPECT_FALSE(readWholeFile(dir.path()));  // a folder is not a file to read
}

TEST(FileIO, ABoundedReadRefusesWhatIsLargerOrNotAFile) {
    harness::TempDir dir;
    const fs::path file = dir.path() / "state.json";
    struct Case {
        std::string content;
        bool tooLarge;
    };
    // The limit of 8 is inclusive: eight characters come back whole, nine give tooLarge and no
    // text. An empty file gives an empty string, which differs from no text at all.
    for (const Case& c : {Case{"", false}, Case{"12345678", false}, Case{"123456789", true}}) {
        SCOPED_TRACE(c.content);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        const BoundedText read = readFileUpTo(file, 8);
        EXPECT_EQ(read.tooLarge, c.tooLarge);
        EXPECT_EQ(read.text, c.tooLarge ? std::nullopt : std::optional(c.content));
    }
    // A pipe with no writer would hold a plain open for ever.
    const fs::path pipe = dir.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // No text with tooLarge false means the path could not be read as a file, so a caller can tell
    // that from a file over the limit.
    for (const fs::path& other : {pipe, dir.path(), dir.path() / "missing"}) {
        SCOPED_TRACE(other.filename().string());
        const BoundedText read = readFileUpTo(other, 8);
        EXPECT_FALSE(read.text);
        EXPECT_FALSE(read.tooLarge);
    }
}

TEST(FileIO, ARenameWithoutReplacingLeavesATakenNameAlone) {
    harness::TempDir dir;
    const fs::path from = dir.path() / "state.json", taken = dir.path() / "taken";
    std::ofstream(from) << "moving";
    std::ofstream(taken) << "kept";
    std::error_code ec;
    EXPECT_FALSE(renameWithoutReplacing(from, taken, ec));
    EXPECT_EQ(ec, std::errc::file_exists);
    EXPECT_EQ(readWholeFile(taken), "kept");
    EXPECT_EQ(readWholeFile(from), "moving");

    // ec still holds file_exists from the refused rename, so the check after this call also shows
    // that a success resets it.
    EXPECT_TRUE(renameWithoutReplacing(from, dir.path() / "free", ec));
    EXPECT_FALSE(ec);
    EXPECT_EQ(readWholeFile(dir.path() / "free"), "moving");
    EXPECT_FALSE(fs::exists(from));
}

}  // namespace
}  // namespace platform
