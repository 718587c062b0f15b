/*
 * Checks that sprite sheets are loaded once at start-up, and that a sheet which cannot be used
 * stops the start with a single log line naming the file. The first tests drive a
 * ResourcesPreloader directly: modules are registered, preload() caches the listed sheets and then
 * runs the modules, and getSprite() hands out the factories. A played game then shows that nothing
 * more is read later, and the last test runs startUp() on linked copies of the assets with one
 * file changed. The sprite library's count of descriptors read reveals any repeated read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/support/PlayedGame.h"
#include "harness/Harness.h"
#include "harness/TempDir.h"
#include "platform/sprite/SpriteLibrary.h"
#include "resourcesPreloader.h"
#include "startup.h"

using game::ResourcesPreloader;
namespace fs = std::filesystem;

namespace {

// The preloader is handed over before preload(), so that a test can register its modules first.
struct PreloaderTest : ::testing::Test {
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    ResourcesPreloader preloader{h.rt()};
};

TEST_F(PreloaderTest, PreloadCachesEveryListedSheetAndTheRepeatedNamesLastFactory) {
    std::vector<std::string> order;
    game::SpriteFactory seenByHero;
    // Registered before Enemy but run after it, since the module list sets the order. Asking for a
    // sheet in here works because the sheets are cached by then.
    preloader.registerModule("Hero", [&] {
        order.push_back("Hero");
        seenByHero = preloader.getSprite("assets.punishment.knight");
    });
    preloader.registerModule("Enemy", [&] { order.push_back("Enemy"); });
    preloader.registerModule("Enemy", [&] { order.push_back("Enemy again"); });  // replaces
    ASSERT_TRUE(preloader.preload());

    const auto& sprites = preloader.loadedResources()->sprites;
    // Putting the list into a set drops its repeated names, so the counts below are of distinct
    // sheets.
    const std::set<std::string_view> names(ResourcesPreloader::sheetList().begin(),
                                           ResourcesPreloader::sheetList().end());
    EXPECT_EQ(sprites.size(), names.size());
    EXPECT_EQ(names.size(), 23u);
    // Modules load after the sheets, once each, in list order.
    EXPECT_EQ(order, (std::vector<std::string>{"Enemy again", "Hero"}));
    // A name listed twice has one factory, the one the sprite library holds, and
    // its descriptor is read once: every read is of a different sheet.
    const auto knight = preloader.getSprite("assets.punishment.knight");
    EXPECT_EQ(knight, sprites.at("assets.punishment.knight"));
    EXPECT_EQ(seenByHero, knight);
    // The library takes the path with slashes and the preloader the name with dots, and both lead
    // to the same factory.
    EXPECT_EQ(h.rt().sprites().load("assets/punishment/knight"), knight);
    EXPECT_EQ(h.rt().sprites().descriptorsRead(), static_cast<int>(names.size()));
    // A factory makes instances of the sheet's sets.
    auto sprite = h.rt().sprites().create(knight, "idleLeft");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->sequence(), "idleLeft");
}

TEST_F(PreloaderTest, ASheetOffTheListIsLoadedOnceOnFirstAsk) {
    ASSERT_TRUE(preloader.preload());
    const auto life = preloader.getSprite("assets.environments.ingame.life");
    ASSERT_TRUE(life);
    // The second ask returns the same factory, so the first one was kept.
    EXPECT_EQ(preloader.getSprite("assets.environments.ingame.life"), life);
    EXPECT_EQ(life->sets().front().name, "idle");
}

TEST(Preloader, MissingSheetsStopTheStartAndAreNamed) {
    harness::TempDir empty;  // no game files here
    harness::Harness h{{.resourceDirectory = empty.path()}};
    ResourcesPreloader preloader{h.rt()};
    EXPECT_FALSE(preloader.getSprite("assets.effects.blast"));  // before preload: nothing
    // Drops whatever the early ask may have logged, so that the comparison below sees the lines of
    // preload() alone.
    h.rt().log().clear();
    EXPECT_FALSE(preloader.preload());
    // No sheet at all exists here, yet a single line is expected: the preload stops at the first
    // sheet it cannot read.
    const std::string expected = "the game cannot start: sprite sheet " + empty.path().string() +
                                 "/assets/characters/goblinTypeA1.json cannot be read";
    EXPECT_EQ(h.rt().log().lines(), std::vector<std::string>{expected});
    EXPECT_FALSE(preloader.getSprite("assets.effects.nothing"));
}

TEST_F(PreloaderTest, ASheetAModuleCannotLoadStopsThePreloadWithOneLineNamingIt) {
    std::vector<std::string> loaded;
    preloader.registerModule("Home", [&] {
        loaded.push_back("Home");
        // A failed ask returns nothing and lets the module run on to its end. The preload fails
        // afterwards, and its line names the first of the two sheets.
        EXPECT_FALSE(preloader.getSprite("assets.effects.nothing"));
        EXPECT_FALSE(preloader.getSprite("assets.effects.nothingEither"));
    });
    preloader.registerModule("Hero", [&] { loaded.push_back("Hero"); });
    h.rt().log().clear();
    EXPECT_FALSE(preloader.preload());
    const std::string expected = "the game cannot start: sprite sheet " VELLOMIRE_SOURCE_DIR
                                 "/assets/effects/nothing.json cannot be read";
    EXPECT_EQ(h.rt().log().lines(), std::vector<std::string>{expected});
    EXPECT_EQ(loaded, std::vector<std::string>{"Home"}) << "no module after the failed one";
}

// Every descriptor under assets/ that the game reads, by name: all but the sheet
// that nothing shows.
std::set<std::string> gameSheets() {
    // Built from the files on disk and not from sheetList(), so a sheet added to the assets but
    // not loaded at start-up makes the comparison fail.
    std::set<std::string> names;
    const fs::path assets = fs::path(VELLOMIRE_SOURCE_DIR) / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        const fs::path& path = entry.path();
        const std::string stem = path.stem().string();
        // Files whose stem ends in @2 and the manifest are JSON too, but are not counted as sheets
        // here.
        if (path.extension() != ".json" || stem.ends_with("@2") || stem == "manifest") continue;
        if (stem == "lightPowerUpRecovered") continue;
        // Taken relative to the source root, so the folder stays in the name:
        // assets/effects/blast.json becomes assets.effects.blast.
        std::string name = fs::relative(path, VELLOMIRE_SOURCE_DIR).replace_extension().string();
        std::replace(name.begin(), name.end(), '/', '.');
        names.insert(name);
    }
    return names;
}

class PreloadedGameTest : public game::testing::PlayedGameTest {
protected:
    std::set<std::string> cached() const {
        std::set<std::string> names;
        for (const auto& [name, factory] : app->preloader->loadedResources()->sprites) {
            names.insert(name);
        }
        return names;
    }
};

TEST_F(PreloadedGameTest, AWholeGameLoadsNoSheetThatStartUpHadNotCached) {
    ASSERT_TRUE(app);
    const std::set<std::string> atStartUp = cached();
    EXPECT_EQ(atStartUp, gameSheets());
    // Read after start-up and compared again at the end of the game; the cached names alone would
    // not show a sheet read a second time.
    const int reads = h.rt().sprites().descriptorsRead();
    EXPECT_EQ(reads, static_cast<int>(atStartUp.size())) << "a descriptor read twice";

    // Goblins, rockets, kills and the boss fight; then the goblins get through.
    guard = [](const game::Entity&) { return true; };
    startGame();
    untilPlay();
    h.tap(100, 100);
    h.tap(400, 60);
    // The tick limit makes a game that never reaches the boss fail here, where it would otherwise
    // run on without end.
    ASSERT_TRUE(h.rt().runUntil([&] { return game->bossFightExists(); }, 30 * 120));
    h.advance(20'000);
    guard = nullptr;
    ASSERT_TRUE(h.rt().runUntil([&] { return game->gameState == "gameover"; }, 30 * 600));
    EXPECT_EQ(cached(), atStartUp);
    // Also catches a sheet loaded straight from the sprite library, which the preloader's cache
    // would not show.
    EXPECT_EQ(h.rt().sprites().descriptorsRead(), reads);
}

// A copy of the game's assets, made of links, with one file missing or broken.
class MirroredAssets {
public:
    static constexpr const char* kFolder = "<a folder>";  // contents that make a folder instead

    // The path in changed is relative to the source root and starts with assets/. With no contents
    // the file is left out, with kFolder a folder takes its place, and anything else is written as
    // the file. A path that matches nothing gives a complete tree.
    explicit MirroredAssets(const std::string& changed, const std::string& contents = {}) {
        const fs::path source = fs::path(VELLOMIRE_SOURCE_DIR) / "assets";
        fs::create_directories(root() / "assets");  // files lie at its top too (the icon)
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            const fs::path to = root() / "assets" / fs::relative(entry.path(), source);
            // Folders are made for real and files are linked. The walk meets a folder before what
            // lies in it, so the place for each link already exists.
            if (entry.is_directory()) {
                fs::create_directories(to);
            } else if (fs::relative(entry.path(), VELLOMIRE_SOURCE_DIR) != changed) {
                fs::create_symlink(entry.path(), to);
            } else if (contents == kFolder) {
                fs::create_directories(to);
            } else if (!contents.empty()) {
                // Writes a new file in the temporary tree, where no link was made, so the source
                // asset stays as it is.
                std::ofstream(to, std::ios::binary) << contents;
            }
        }
    }
    const fs::path& root() const { return dir_.path(); }

private:
    harness::TempDir dir_{"vellomire-assets"};
};

std::string source(const std::string& file) {
    // Binary mode keeps picture bytes unchanged. A file that cannot be opened gives an empty
    // string, which MirroredAssets would take to mean a missing file.
    std::ifstream in(fs::path(VELLOMIRE_SOURCE_DIR) / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // If an asset changes so that the text is no longer found, the test fails here and does not go
    // on unnoticed with an unbroken sheet. Only the first match is replaced, which for startFrame
    // is the one in sets[0].
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(PreloaderStartUp, AMissingOrBrokenSheetStopsStartUpWithOneLineNamingTheFile) {
    struct Case {
        std::string file;
        std::string contents;  // empty: the file is missing
        std::string told;      // what the one line says of it
    };
    // Between them the cases break a sheet at each stage: file absent, not JSON, JSON of the wrong
    // shape, a needed set renamed, a frame range past the end, and a picture that is missing, cut
    // off, of another size or not a PNG. The start frame 2147483647 is the largest 32-bit int, so
    // adding a frame count to it in that type would overflow.
    const std::vector<Case> cases = {
        {"assets/environments/ingame/life.json", "", "cannot be read"},
        {"assets/effects/oneUP.json", "{ not json", "cannot be used"},
        {"assets/punishment/punishment.json", "", "cannot be read"},
        {"assets/environments/ingame/bird.png", "", "is missing"},
        {"assets/boss/boatEye.json", "[]", "cannot be used"},
        {"assets/boss/propeller.json", MirroredAssets::kFolder, "cannot be read"},
        {"assets/punishment/knight.json", replaced(source("assets/punishment/knight.json"),
                                                   "\"idleLeft\"", "\"idle_left\""),
         "has no set \"idleLeft\", which the game plays"},
        {"assets/characters/goblinTypeB1.json",
         replaced(source("assets/characters/goblinTypeB1.json"), "\"startFrame\": 1,",
                  "\"startFrame\": 2147483647,"),
         "cannot be used: sets[0] \"falling\" runs past"},
        {"assets/boss/boatKing.png", source("assets/boss/boatEye.png"),
         "is 103 x 92; its descriptor says 498 x 464"},
        {"assets/effects/blast.png", source("assets/effects/blast.png").substr(0, 4000), "is cut short"},
        {"assets/effects/diamond.png", "", "is missing"},
        {"assets/effects/fireBlast.png", "\x89PNG garbage", "is not a PNG picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MirroredAssets assets(c.file, c.contents);
        // Declared after assets and so destroyed before it: the folder outlasts the runtime that
        // reads from it.
        harness::Harness h{{.resourceDirectory = assets.root()}};
        h.rt().log().clear();
        EXPECT_FALSE(game::startUp(h.rt()));
        const auto& lines = h.rt().log().lines();
        // Must hold before lines[0] is read, and also rules out a second message about the same
        // fault.
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.back());
        const std::string& line = lines[0];
        EXPECT_TRUE(line.starts_with("the game cannot start: ")) << line;
        EXPECT_NE(line.find((assets.root() / c.file).string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.told), std::string::npos) << line;
    }
    // The links alone make a tree the game starts from.
    MirroredAssets whole("");
    harness::Harness h{{.resourceDirectory = whole.root()}};
    // If this failed, the refusals above could come from the links and not from the changed files.
    EXPECT_TRUE(game::startUp(h.rt()));
}

}  // namespace
