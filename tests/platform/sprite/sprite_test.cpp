#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/sprite/SpriteBody.h"
#include "platform/sprite/SpriteLibrary.h"

using namespace platform;

namespace {

// A sheet of two sets: "falling" (9 frames, once) then "warning" (25, repeats),
// each frame a 10 × 10 picture in a 20 × 20 frame at its own x in the image.
std::string descriptor(double pixels) {
    nlohmann::json d;
    d["image"] = "sheet.png";
    d["frames"] = nlohmann::json::array();
    for (int i = 0; i < 34; ++i) {
        d["frames"].push_back(
            {{"name", "f"},
             {"textureRect",
              {{"x", i * 10 * pixels}, {"y", 0}, {"width", 10 * pixels}, {"height", 10 * pixels}}},
             {"spriteColorRect", {{"x", 5 * pixels}, {"y", 5 * pixels}}},
             {"spriteSourceSize", {{"width", 20 * pixels}, {"height", 20 * pixels}}},
             {"spriteTrimmed", true}});
    }
    auto set = [&](const char* name, int start, int count, int loop) {
        return nlohmann::json{
            {"name", name},
            {"startFrame", start},
            {"frameCount", count},
            {"frameRate", 30},
            {"loopCount", loop},
            {"xReference", 4 * pixels},
            {"yReference", 0},
            {"spriteSourceSize", {{"width", 20 * pixels}, {"height", 20 * pixels}}}};
    };
    d["sets"] = {set("falling", 1, 9, 1), set("warning", 10, 25, 0)};
    return d.dump();
}

struct SpriteTest : ::testing::Test {
    harness::Harness h;
    void SetUp() override {
        std::filesystem::create_directories(h.documents() / "sheets");
        std::ofstream(h.documents() / "sheets/s.json") << descriptor(1);
        std::ofstream(h.documents() / "sheets/s@2.json") << descriptor(2);
        // Only the pictures' presence matters here; nothing is drawn.
        std::ofstream(h.documents() / "sheets/s.png") << "png";
        std::ofstream(h.documents() / "sheets/s@2.png") << "png";
    }
    // The library reads from the documents folder, as if it held the game's files.
    SpriteLibrary library{clock_, h.rt().log(), h.documents(), [this] { return scale; }};
    double scale = 1;
    Clock clock_;
    std::vector<Millis> ends;

    std::shared_ptr<AnimatedSprite> make(const std::optional<std::string>& set = {}) {
        auto sprite = library.create(library.load("sheets/s"), set);
        sprite->addEventListener("sprite", makeListener([this](const Event& e) {
                                     if (e.as<SpriteEvent>()->phase == "end")
                                         ends.push_back(clock_.now());
                                     return true;
                                 }));
        return sprite;
    }
    void tick() { library.update(clock_.advance()); }
    void runUntil(Millis t) {
        while (clock_.now() < t) tick();
    }
};

TEST_F(SpriteTest, ASetPlayedOnceEndsAfterItsPassAndRestsOnItsLastFrame) {
    auto sprite = make();
    EXPECT_EQ(sprite->sequence(), "falling");
    sprite->play("falling");
    std::vector<int> shown;
    while (clock_.now() < 400) {
        tick();
        shown.push_back(sprite->frame());
    }
    // 9 frames at 30 last 150 ms: the end comes at the first tick after it (166 ms).
    EXPECT_EQ(ends, (std::vector<Millis>{166}));
    EXPECT_EQ(shown.front(), 2);  // 33 ms into a pass of 16.7 ms frames
    EXPECT_EQ(sprite->frame(), 9);
    EXPECT_FALSE(sprite->isPlaying());
}

TEST_F(SpriteTest, ARepeatingSetStartsOverUntilAnotherIsPlayed) {
    auto sprite = make("warning");
    sprite->play("warning");
    // 25 frames at 30: a pass is 416.7 ms; frame 25 starts at 400 ms, and frame 1
    // shows again at the first tick after the pass.
    runUntil(400);
    EXPECT_EQ(sprite->frame(), 25);
    runUntil(433);
    EXPECT_EQ(sprite->frame(), 1);
    runUntil(5000);
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_TRUE(ends.empty());
    sprite->play("falling");
    runUntil(5200);
    EXPECT_EQ(sprite->sequence(), "falling");
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(SpriteTest, PausePrepareAndSetFrameHoldWhereTheyAre) {
    auto sprite = make();
    sprite->play("warning");
    runUntil(100);
    const int at = sprite->frame();
    sprite->pause();
    runUntil(1000);
    EXPECT_EQ(sprite->frame(), at);
    sprite->play();  // goes on from there
    tick();
    EXPECT_GE(sprite->frame(), at);
    EXPECT_LE(sprite->frame(), at + 2);

    sprite->prepare("falling");
    runUntil(2000);
    EXPECT_EQ(sprite->frame(), 1);
    EXPECT_FALSE(sprite->isPlaying());
    sprite->setFrame(5);
    EXPECT_EQ(sprite->frame(), 5);
    sprite->play("nothing");  // unknown: nothing changes
    EXPECT_EQ(sprite->sequence(), "falling");
    EXPECT_TRUE(h.rt().log().contains("no set \"nothing\""));
}

TEST_F(SpriteTest, DenseScreensGetTheTwinAndEverySheetIsReadOnce) {
    scale = 2;
    auto sheet = library.load("sheets/s");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->imagePath(), "sheets/s@2.png");
    EXPECT_EQ(sheet->pixelsPerUnit(), 2);
    EXPECT_EQ(library.load("sheets/s"), sheet);
    EXPECT_EQ(library.descriptorsRead(), 1);
    // The frame keeps its size in content units; the reference moves it by 4 units.
    auto sprite = library.create(sheet);
    EXPECT_DOUBLE_EQ(sprite->width(), 20);
    EXPECT_DOUBLE_EQ(sprite->localBounds().xMin, -6);

    EXPECT_FALSE(library.load("sheets/missing"));
    std::ofstream(h.documents() / "sheets/bad@2.json")
        << R"({"frames": [], "sets": [{"name": "x"}]})";
    EXPECT_FALSE(library.load("sheets/bad"));
    EXPECT_TRUE(h.rt().log().contains("cannot be used"));
    // A sheet that failed is not kept: asking again reads it again.
    EXPECT_FALSE(library.load("sheets/bad"));
    EXPECT_EQ(library.descriptorsRead(), 4);
}

TEST_F(SpriteTest, AnUnusableSheetSaysWhichFileAndWhy) {
    std::ofstream(h.documents() / "sheets/noimage.json") << descriptor(1);
    std::ofstream(h.documents() / "sheets/broken.json") << "{ not json";
    const std::string root = h.documents().string();
    const struct {
        const char* path;
        std::string reason;
    } cases[] = {
        {"sheets/missing", "sprite sheet " + root + "/sheets/missing.json cannot be read"},
        {"sheets/broken", "sprite sheet " + root + "/sheets/broken.json cannot be used"},
        {"sheets/noimage", "sprite sheet image " + root + "/sheets/noimage.png is missing"},
    };
    for (const auto& c : cases) {
        std::string whyNot;
        EXPECT_FALSE(library.load(c.path, &whyNot)) << c.path;
        EXPECT_EQ(whyNot.rfind(c.reason, 0), 0u) << whyNot;
    }
    EXPECT_TRUE(h.rt().log().lines().empty());  // told to the caller, not logged
}

}  // namespace

TEST_F(SpriteTest, BodiesFromASetHaveTheSameSizeOnBothTwins) {
    auto normal = library.load("sheets/s");
    library.forget("sheets/s");
    scale = 2;
    auto dense = library.load("sheets/s");
    ASSERT_TRUE(normal && dense);
    for (const auto& sheet : {normal, dense}) {
        auto half = bodyFromSet(*sheet, "falling", 0.5, {.density = 0.8, .isSensor = true});
        ASSERT_TRUE(half);
        EXPECT_EQ(half->shape, ShapeKind::Box);
        EXPECT_DOUBLE_EQ(half->width, 20);  // the frame's size in content units
        EXPECT_DOUBLE_EQ(half->height, 20);
        EXPECT_DOUBLE_EQ(half->density, 0.8);
        EXPECT_TRUE(half->isSensor);
        EXPECT_DOUBLE_EQ(bodyFromSet(*sheet, "falling", 1)->width, 40);
        EXPECT_FALSE(bodyFromSet(*sheet, "flying", 0.5));
    }
}
