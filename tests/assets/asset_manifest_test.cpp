// The committed pictures against artgen's manifest: every entry exists at both
// resolutions with the right pixel size, every sheet has the sets the game
// plays, and every "assets/..." path the game's code names is in the manifest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
// The macro must be defined at compile time; the paths the tests open are all joined to this root.
const fs::path kRoot = VELLOMIRE_SOURCE_DIR;

// A file that cannot be opened gives a null value, and bad JSON gives a discarded one because
// exceptions are turned off. Neither is an object, so the is_object() checks in the tests catch
// both.
nlohmann::json readJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
}

// Parsed on first use and then shared by the tests in this process, which only read it.
const nlohmann::json& manifest() {
    static const nlohmann::json m = readJson(kRoot / "assets/manifest.json");
    return m;
}

// Width and height from a PNG's header, or nothing when it is not a PNG.
std::optional<std::pair<int, int>> pngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the header chunk's length and type at 4 bytes
    // each, then width at offset 16 and height at 20. So 24 bytes are enough, and a shorter file
    // fails the read.
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    if (h[0] != 0x89 || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return std::nullopt;
    // PNG stores integers with the highest byte first: 00 00 01 6D is 365.
    auto be = [&](int at) {
        return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
    };
    return std::pair{be(16), be(20)};
}

std::string twin(const std::string& path) {
    const auto dot = path.rfind('.');
    return path.substr(0, dot) + "@2" + path.substr(dot);
}

TEST(AssetManifest, EveryImageExistsAtBothResolutionsAtItsDisplaySize) {
    ASSERT_TRUE(manifest().is_object()) << "assets/manifest.json is missing; run make assets";
    ASSERT_FALSE(manifest()["images"].empty());
    for (const auto& image : manifest()["images"]) {
        const std::string path = image["path"];
        SCOPED_TRACE(path);
        const double w = image["width"], h = image["height"];
        const auto one = pngSize(kRoot / path);
        const auto two = pngSize(kRoot / twin(path));
        // Both sizes are dereferenced below, so a missing picture has to end the test here. The
        // size checks use EXPECT, so one wrong size does not hide the next.
        ASSERT_TRUE(one && two) << "missing or not a PNG";
        // A fractional display size rounds up: 62.5 asks for 63 pixels. The twin is held to double
        // the rounded size, 126, and not to 125.
        EXPECT_EQ(one->first, static_cast<int>(std::ceil(w)));
        EXPECT_EQ(one->second, static_cast<int>(std::ceil(h)));
        EXPECT_EQ(two->first, 2 * one->first);
        EXPECT_EQ(two->second, 2 * one->second);
    }
}

struct SetRow {
    std::string name;
    // Also decides where the next set starts, since frames are numbered through the whole sheet.
    int frames;
    int loop;  // 1 once, 0 repeats
};

// The sheets the game loads and the sets it plays, in descriptor order.
const std::map<std::string, std::vector<SetRow>>& expectedSheets() {
    // Rows are compared with the descriptor by position, so their order matters: goblinTypeA1 has
    // "falling" first, goblinTypeA2 "arrived".
    static const std::map<std::string, std::vector<SetRow>> sheets = {
        {"assets/boss/boatExplosion", {{"explode", 17, 1}}},
        {"assets/boss/boatEye", {{"open", 1, 1}, {"closed", 1, 1}}},
        {"assets/boss/boatFarAway", {{"boatFarAway", 9, 0}}},
        {"assets/boss/boatGoblin", {{"fighting", 9, 0}, {"idle", 1, 1}}},
        {"assets/boss/boatKing", {{"idle", 1, 1}, {"fighting", 16, 0}, {"arriving", 9, 0}}},
        {"assets/boss/boatMiniGoblin", {{"falling", 9, 1}, {"arrived", 8, 1}}},
        {"assets/boss/propeller", {{"turning", 5, 0}, {"static", 5, 1}}},
        {"assets/characters/goblinTypeA1", {{"falling", 9, 1}, {"arrived", 1, 1}}},
        {"assets/characters/goblinTypeA2", {{"arrived", 1, 1}, {"falling", 9, 1}}},
        {"assets/characters/goblinTypeB1", {{"falling", 9, 1}, {"arrived", 1, 1}}},
        {"assets/characters/goblinTypeB2", {{"falling", 9, 1}, {"arrived", 1, 1}}},
        {"assets/characters/goblinTypeC1", {{"falling", 9, 1}, {"arrived", 1, 1}}},
        {"assets/characters/goblinTypeC2", {{"falling", 9, 1}, {"arrived", 1, 1}}},
        {"assets/characters/PrincessTypeA1", {{"appear", 9, 0}}},
        {"assets/characters/PrincessTypeA2", {{"falling", 9, 0}, {"arrived", 1, 1}}},
        {"assets/effects/blast", {{"blast", 11, 1}}},
        {"assets/effects/fireBlast", {{"fireBlast", 11, 1}}},
        {"assets/effects/fireBlastActivated", {{"fireBlastActivated", 27, 1}}},
        {"assets/effects/fireBlastOff", {{"fireBlastOff", 27, 1}}},
        {"assets/effects/oneUP", {{"idle", 11, 0}, {"pick", 14, 1}}},
        {"assets/effects/diamond", {{"pick", 25, 1}}},
        {"assets/effects/lightPowerUpRecovered", {{"lightPowerUpRecovered", 8, 1}}},
        {"assets/environments/ingame/life", {{"idle", 1, 1}, {"lost", 9, 1}, {"warning", 25, 0}}},
        {"assets/environments/ingame/butterfly", {{"butterfly", 36, 0}}},
        {"assets/environments/ingame/bird", {{"bird", 6, 0}}},
        {"assets/punishment/knight",
         {{"idleLeft", 12, 0},
          {"idleRight", 12, 0},
          {"jump", 2, 1},
          {"shootLeft", 7, 1},
          {"shootLeftFireblast", 7, 1},
          {"shootLeftPunishment", 7, 1},
          {"shootRight", 7, 1},
          {"shootRightFireblast", 7, 1},
          {"shootRightPunishment", 7, 1}}},
        {"assets/punishment/punishment", {{"punishment", 10, 1}}},
        {"assets/punishment/punishmentActivated", {{"punishmentActivated", 27, 1}}},
    };
    return sheets;
}

// Source sizes at normal resolution that the game's layout is built around.
const std::map<std::pair<std::string, std::string>, std::pair<int, int>>& fixedSizes() {
    // Keyed by sheet path and set name, with width before height. A set that is not listed here
    // has no source size check. For the "@2" sheet the numbers are doubled, so 63 by 63 becomes
    // 126 by 126.
    static const std::map<std::pair<std::string, std::string>, std::pair<int, int>> sizes = {
        {{"assets/characters/goblinTypeA1", "falling"}, {63, 63}},
        {{"assets/characters/goblinTypeA1", "arrived"}, {83, 64}},
        {{"assets/punishment/knight", "idleLeft"}, {72, 69}},
        {{"assets/punishment/knight", "shootRight"}, {109, 117}},
        {{"assets/environments/ingame/life", "lost"}, {160, 118}},
        {{"assets/boss/boatExplosion", "explode"}, {365, 283}},
        {{"assets/effects/blast", "blast"}, {186, 137}},
    };
    return sizes;
}

// Starts from the expected table, so a sheet that is only in the manifest passes unnoticed. A new
// sheet needs a row in expectedSheets() to be checked here.
TEST(AssetManifest, EverySheetHasItsSetsInOrderWithFramesInsideItsImage) {
    ASSERT_TRUE(manifest().is_object());
    std::set<std::string> seen;
    for (const auto& sheet : manifest()["sheets"]) {
        const std::string path = sheet["path"];
        seen.insert(path);
    }
    for (const auto& [path, sets] : expectedSheets()) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(seen.count(path)) << "not in the manifest";
        for (const std::string suffix : {"", "@2"}) {
            const auto d = readJson(kRoot / (path + suffix + ".json"));
            ASSERT_TRUE(d.is_object()) << suffix << " descriptor missing";
            const auto image = pngSize(kRoot / (path + suffix + ".png"));
            ASSERT_TRUE(image) << suffix << " image missing";
            EXPECT_EQ(d["width"], image->first);
            EXPECT_EQ(d["height"], image->second);
            // The loop below indexes the descriptor by the table's positions, so a differing count
            // has to stop the test first.
            ASSERT_EQ(d["sets"].size(), sets.size());
            // Frames count from 1 and run on from set to set. For boatKing the sets start at 1, 2
            // and 18, which leaves start at 27 and so asks for 26 frames in all.
            int start = 1;
            for (std::size_t i = 0; i < sets.size(); ++i) {
                const auto& set = d["sets"][i];
                EXPECT_EQ(set["name"], sets[i].name);
                EXPECT_EQ(set["frameCount"], sets[i].frames);
                EXPECT_EQ(set["loopCount"], sets[i].loop);
                EXPECT_EQ(set["startFrame"], start);
                EXPECT_EQ(set["frameRate"], 30);
                start += sets[i].frames;
                auto fixed = fixedSizes().find({path, sets[i].name});
                if (fixed != fixedSizes().end()) {
                    const int k = suffix.empty() ? 1 : 2;
                    EXPECT_EQ(set["spriteSourceSize"]["width"], fixed->second.first * k);
                    EXPECT_EQ(set["spriteSourceSize"]["height"], fixed->second.second * k);
                }
            }
            ASSERT_EQ(static_cast<int>(d["frames"].size()), start - 1);
            for (const auto& frame : d["frames"]) {
                const auto& r = frame["textureRect"];
                const int x = r["x"], y = r["y"], w = r["width"], h = r["height"];
                // Edges are inclusive: a frame may end exactly at the image border, but an empty
                // rectangle fails.
                EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= image->first &&
                            y + h <= image->second)
                    << frame["name"] << " lies outside the sheet image";
            }
        }
    }
}

// The twins agree on everything but pixels.
TEST(AssetManifest, TwinDescriptorsAgreeOnSetsAndUnscaledRectangles) {
    for (const auto& [path, sets] : expectedSheets()) {
        SCOPED_TRACE(path);
        const auto one = readJson(kRoot / (path + ".json"));
        const auto two = readJson(kRoot / (path + "@2.json"));
        ASSERT_TRUE(one.is_object() && two.is_object());
        // Equal counts keep the shared index valid in both descriptors.
        ASSERT_EQ(one["sets"].size(), two["sets"].size());
        for (std::size_t i = 0; i < one["sets"].size(); ++i) {
            // These values do not depend on resolution. spriteSourceSize is left out because the
            // sheet test expects it doubled in the twin.
            for (const char* key : {"name", "startFrame", "frameCount", "frameRate", "loopCount",
                                    "unscaledSpriteRect"}) {
                EXPECT_EQ(one["sets"][i][key], two["sets"][i][key]) << key;
            }
        }
    }
}

// Every "assets/..." literal in the game's sources names something artgen or
// the sound generator makes. Folders end with "/" and are not checked.
TEST(AssetManifest, EveryAssetPathTheGameNamesIsMade) {
    ASSERT_TRUE(manifest().is_object());
    // Holds each accepted spelling, since sources are matched by exact text.
    std::set<std::string> known;
    for (const auto& image : manifest()["images"]) {
        known.insert(image["path"]);
        known.insert(twin(image["path"]));
    }
    for (const auto& sheet : manifest()["sheets"]) {
        const std::string path = sheet["path"];
        // A sheet may be named without an extension or by either of its pictures. A literal naming
        // its .json file would be reported as unknown.
        known.insert(path);
        known.insert(path + ".png");
        known.insert(path + "@2.png");
    }
    // The opening quote must stand right before "assets/", so a path with a prefix is not seen.
    // The group captures the text without its quotes. Files are searched as plain text, so a
    // quoted path in a comment counts too.
    const std::regex literal("\"(assets/[^\"]*)\"");
    // Collected and not asserted one by one, so that a single run reports all the unknown paths
    // with their files.
    std::vector<std::string> unknown;
    // A missing folder throws here, so the test fails instead of passing with nothing searched.
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src/game")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterators point into this string, so it needs a name and must outlive the
        // loop.
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), literal), end; it != end; ++it) {
            const std::string path = (*it)[1];
            // rfind with position 0 is a prefix test. Sound paths are skipped because the manifest
            // lists used here cover only images and sheets. back() is valid since a match holds at
            // least "assets/".
            if (path.back() == '/' || path.rfind("assets/sounds", 0) == 0) continue;
            if (!known.count(path))
                unknown.push_back(path + " in " + entry.path().filename().string());
        }
    }
    EXPECT_TRUE(unknown.empty()) << "not made by artgen: " << ::testing::PrintToString(unknown);
}

}  // namespace
