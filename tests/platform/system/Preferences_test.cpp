/*
 * Checks how preferences survive from one run to the next and what happens when the stored file
 * cannot be used. The tests write or damage preferences.json in a scratch folder, then load or
 * update through fresh PreferencesFile objects, each standing for a new start. They compare the
 * values read, the exact bytes on disk, the files kept aside and the log lines. A good file is
 * left untouched by a load, while an unusable one is moved aside and replaced at the next update.
 */
#include "platform/system/Preferences.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "harness/FixedWallClock.h"
#include "harness/TempDir.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The stamp comes from harness::fixedWallClock, which reader() passes in, so the two must change
// together.
constexpr const char* kAsideName = "preferences.json.corrupt-20240305T101500Z";

// A documents folder with the preferences file in it, and the log the file writes to.
struct Folder {
    harness::TempDir dir{"vellomire-preferences"};
    Log log;
    // Built from dir, so dir must stay declared before it.
    fs::path file = dir.path() / PreferencesFile::fileName;

    // Keeps the lines so that tests can look them up through log.lines().
    Folder() { log.keepLines(true); }
    // A fresh reader, as the next start of the game makes.
    PreferencesFile reader() { return PreferencesFile(file, log, harness::fixedWallClock); }
    // Binary mode and a string with its own length let NUL bytes and line ends reach the file
    // unchanged.
    void write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    // A file that cannot be opened reads as an empty string, so an empty result does not prove
    // that the file exists.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Every file kept aside, by name, with what it holds ("a folder" for a folder).
    std::map<std::string, std::string> asides() const {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            // Skips preferences.json itself, which lies in the same folder.
            if (name.rfind(PreferencesFile::corruptFilePrefix, 0) != 0) continue;
            found[name] = entry.is_directory() ? "a folder" : read(entry.path());
        }
        return found;
    }
};

TEST(Preferences, WhatOneRunChangesTheNextRunReadsBack) {
    Folder folder;
    EXPECT_EQ(folder.reader().load(), Preferences{}) << "no file yet: the defaults";
    {
        // Stays alive across the other reader's update. Its second update must start from what the
        // file holds by then; starting from its own earlier values would drop fullScreen and the
        // window size.
        PreferencesFile first = folder.reader();
        ASSERT_TRUE(first.update([](Preferences& p) { p.musicVolume = 0.3; }));
        // A second window changes something else in between: both changes stay.
        ASSERT_TRUE(folder.reader().update([](Preferences& p) {
            p.fullScreen = true;
            p.windowWidth = 900;
            p.windowHeight = 600;
        }));
        ASSERT_TRUE(first.update([](Preferences& p) { p.effectsVolume = 0; }));
    }
    EXPECT_EQ(folder.reader().load(), (Preferences{.musicVolume = 0.3,
                                                   .effectsVolume = 0,
                                                   .fullScreen = true,
                                                   .windowWidth = 900,
                                                   .windowHeight = 600}));
    // Pins the written form: the key order, the indentation, a volume of 0 written as 0.0 and the
    // closing newline.
    EXPECT_EQ(Folder::read(folder.file),
              "{\n  \"musicVolume\": 0.3,\n  \"effectsVolume\": 0.0,\n  \"fullScreen\": true,\n"
              "  \"windowWidth\": 900,\n  \"windowHeight\": 600\n}\n");
    EXPECT_FALSE(fs::exists(folder.dir.path() / "preferences.json.tmp"));
    EXPECT_TRUE(folder.log.lines().empty());
}

TEST(Preferences, MissingKeysTakeTheirDefaultsAndUnknownOnesAreIgnored) {
    // A case lists only what differs from the defaults, so effectsVolume 1 and fullScreen false
    // are expected to equal them. A whole number written as 700.0 is a valid width, a byte order
    // mark is skipped, and 16384 is still an allowed height.
    const struct {
        const char* text;
        Preferences read;
    } cases[] = {
        {"{}", {}},
        {R"({"musicVolume": 0, "effectsVolume": 1})", {.musicVolume = 0}},
        {R"({"windowWidth": 700.0, "theme": "dark", "musicVolume": 0.25, "x": [1, {}]})",
         {.musicVolume = 0.25, .windowWidth = 700}},
        {"\xEF\xBB\xBF {\"fullScreen\": false, \"windowHeight\": 16384}", {.windowHeight = 16384}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Folder folder;
        folder.write(c.text);
        EXPECT_EQ(folder.reader().load(), c.read);
        EXPECT_TRUE(folder.asides().empty());
        EXPECT_EQ(Folder::read(folder.file), c.text) << "a load writes nothing";
    }
}

TEST(Preferences, AnUnusableFileIsKeptAsideByteForByteAndTheDefaultsServe) {
    // What preferences.json holds; nothing stands for a folder in its place.
    const struct {
        const char* what;
        // The NUL case passes its length, so the string is the two braces plus the NUL. It must be
        // refused although the text before the NUL is a valid object.
        std::optional<std::string> content;
        const char* why;
    } cases[] = {
        {"bad JSON", R"({"musicVolume": 0.5,)", "is not a JSON object"},
        {"empty", "", "is not a JSON object"},
        {"not an object", "[0.5, 0.5]", "is not a JSON object"},
        {"a NUL byte", std::string("{}\0{", 3), "is not a JSON object"},
        {"a volume as text", R"({"musicVolume": "loud"})", "has musicVolume of the wrong type"},
        {"full screen as a number", R"({"fullScreen": 1})", "has fullScreen of the wrong type"},
        {"a fractional size", R"({"windowWidth": 640.5})", "has windowWidth of the wrong type"},
        {"a volume above 1", R"({"effectsVolume": 1.5})", "has effectsVolume of the wrong type"},
        {"a volume below 0", R"({"musicVolume": -0.1})", "has musicVolume of the wrong type"},
        {"no width", R"({"windowWidth": 0})", "has windowWidth of the wrong type"},
        {"a height beyond any screen", R"({"windowHeight": 20000})",
         "has windowHeight of the wrong type"},
        {"a folder in its place", std::nullopt, "is not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        if (c.content) {
            folder.write(*c.content);
        } else {
            fs::create_directory(folder.file);
        }
        EXPECT_EQ(folder.reader().load(), Preferences{});
        // Comparing the whole map shows that exactly one entry was kept, under the stamped name
        // and with its content unchanged.
        EXPECT_EQ(
            folder.asides(),
            (std::map<std::string, std::string>{{kAsideName, c.content.value_or("a folder")}}));
        // An ASSERT, because the lines below index the first entry.
        ASSERT_EQ(folder.log.lines().size(), 1u);
        EXPECT_NE(folder.log.lines()[0].find(c.why), std::string::npos) << folder.log.lines()[0];
        EXPECT_NE(folder.log.lines()[0].find(std::string("kept as ") + kAsideName),
                  std::string::npos);
        // The next change starts a fresh file beside the one kept aside.
        ASSERT_TRUE(folder.reader().update([](Preferences& p) { p.musicVolume = 0.5; }));
        EXPECT_EQ(folder.reader().load(), Preferences{.musicVolume = 0.5});
        // Still one: the update and the load after it met no unusable file and set nothing more
        // aside.
        EXPECT_EQ(folder.asides().size(), 1u);
    }
}

TEST(Preferences, NothingIsKeptWithoutAFolderOrOverAFileThatCannotBeMovedAside) {
    Log log;
    // An empty path stands for having no folder: loading gives the defaults and an update reports
    // failure.
    PreferencesFile none({}, log);
    EXPECT_EQ(none.load(), Preferences{});
    EXPECT_FALSE(none.update([](Preferences& p) { p.musicVolume = 0; }));

    Folder folder;
    folder.write("garbage");
    // Renaming a file needs write permission on its folder, not on the file, so this is what
    // blocks moving it aside.
    fs::permissions(folder.dir.path(), fs::perms(0555));
    // Root writes anywhere, so a closed folder needs an ordinary user's rights.
    const bool root = ::geteuid() == 0;
    // Only the effective user changes; the real one stays root, which is what lets seteuid(0)
    // below take the rights back.
    if (root && ::seteuid(65534) != 0) {
        // Opened again before the skip, so that the scratch folder can be cleared away.
        fs::permissions(folder.dir.path(), fs::perms(0700));
        GTEST_SKIP() << "cannot drop root's rights here";
    }
    // The result is only stored here and checked after the rights and the folder's permissions are
    // back, so a failed check cannot leave them changed.
    const bool saved = folder.reader().update([](Preferences& p) { p.musicVolume = 0; });
    if (root) {
        EXPECT_EQ(::seteuid(0), 0);
    }
    fs::permissions(folder.dir.path(), fs::perms(0700));
    EXPECT_FALSE(saved);
    EXPECT_EQ(Folder::read(folder.file), "garbage") << "never overwritten when not kept aside";
    EXPECT_TRUE(folder.log.contains("could not be moved aside"));
}

}  // namespace
}  // namespace platform
