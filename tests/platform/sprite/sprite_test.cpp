/*
 * Checks how sprite sheets are loaded and refused, how their frame sets play over time, and how
 * physics bodies take their size from a set. The helpers build a descriptor and blank PNGs in the
 * harness's documents folder, once at normal size and once at double size as the "@2" twin, and
 * the fixture's library reads them from there. Sprites move only when the fixture advances its own
 * clock and hands the new time to the library, so every expected frame follows from a count of
 * ticks. The refusal tests damage one thing at a time and compare the reason that load gives back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <SDL_image.h>

#include <fstream>
#include <functional>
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
    // The picture is looked for under the descriptor's own name (s.json goes with s.png), so no
    // test needs a file called sheet.png.
    d["image"] = "sheet.png";
    d["width"] = 340 * pixels;
    d["height"] = 10 * pixels;
    d["frames"] = nlohmann::json::array();
    // 34 frames are the 9 of "falling" and the 25 of "warning". The last starts at x = 330 and
    // ends at 340, exactly the image's width, so any shift to the right takes it outside.
    for (int i = 0; i < 34; ++i) {
        d["frames"].push_back(
            {{"name", "f"},
             {"textureRect",
              {{"x", i * 10 * pixels}, {"y", 0}, {"width", 10 * pixels}, {"height", 10 * pixels}}},
             {"spriteColorRect", {{"x", 5 * pixels}, {"y", 5 * pixels}}},
             {"spriteSourceSize", {{"width", 20 * pixels}, {"height", 20 * pixels}}},
             {"spriteTrimmed", true}});
    }
    // Start frames count from 1 over the whole sheet: "falling" takes 1 to 9 and "warning" 10 to
    // 34. Sprites number frames within their set, so sheet frame 10 is shown as frame 1 of
    // "warning".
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
    // The order matters: a sprite made without a set name takes the first one, "falling".
    d["sets"] = {set("falling", 1, 9, 1), set("warning", 10, 25, 0)};
    return d.dump();
}

// A failed ASSERT leaves only this helper, not the test that called it; the test goes on and is
// marked as failed.
void writePng(const std::filesystem::path& file, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    EXPECT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// Each test gets a fresh harness, library and clock, so no sheet kept by the library and no
// elapsed time passes from one test to the next.
struct SpriteTest : ::testing::Test {
    harness::Harness h;
    void SetUp() override {
        std::filesystem::create_directories(h.documents() / "sheets");
        std::ofstream(h.documents() / "sheets/s.json") << descriptor(1);
        // Every pixel number doubles here, and at 2 pixels per unit both twins come out the same
        // in content units: a 40 pixel frame is again 20 units wide.
        std::ofstream(h.documents() / "sheets/s@2.json") << descriptor(2);
        // Nothing is drawn: the pictures only need to be PNGs of the sheets' sizes.
        writePng(h.documents() / "sheets/s.png", 340, 10);
        // The size has to match descriptor(2), 340 × 2 by 10 × 2, because a picture of another
        // size is refused.
        writePng(h.documents() / "sheets/s@2.png", 680, 20);
    }
    // The library reads from the documents folder, as if it held the game's files.
    SpriteLibrary library{clock_, h.rt().log(), h.documents(), [this] { return scale; }};
    // The library asks for this through its callback instead of holding a copy, so a test picks
    // the twin by setting it before load.
    double scale = 1;
    Clock clock_;
    // Clock time of each "end" event; a set that repeats adds nothing here.
    std::vector<Millis> ends;

    // Without a set name the sprite starts on the sheet's first set. It does not play until a test
    // calls play.
    std::shared_ptr<AnimatedSprite> make(const std::optional<std::string>& set = {}) {
        auto sprite = library.create(library.load("sheets/s"), set);
        sprite->addEventListener("sprite", makeListener([this](const Event& e) {
                                     if (e.as<SpriteEvent>()->phase == "end")
                                         ends.push_back(clock_.now());
                                     return true;
                                 }));
        return sprite;
    }
    // The clock moves first, so the sprites are updated to the time that now() reports afterwards,
    // which is also the time the "end" listener records.
    void tick() { library.update(clock_.advance()); }
    // Stops at the first tick at or after t. Ticks fall at 33, 66, 100, 133, 166 and so on, so the
    // clock can end up a little past t.
    void runUntil(Millis t) {
        while (clock_.now() < t) tick();
    }
};

TEST_F(SpriteTest, ASetPlayedOnceEndsAfterItsPassAndRestsOnItsLastFrame) {
    auto sprite = make();
    EXPECT_EQ(sprite->sequence(), "falling");
    sprite->play("falling");
    std::vector<int> shown;
    // Runs well past the end at 166 ms, so a second "end" or a frame moving on after the pass
    // would show up below.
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
    // About eleven more passes go by, and not one of them may report an end.
    runUntil(5000);
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_TRUE(ends.empty());
    // Replaces a set that is still playing. The new pass counts from about 5000 ms, so its 150 ms
    // are over before 5200.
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
    // One tick of 33 ms covers two frames of 16.7 ms, hence at most two further on. The 900 ms
    // spent paused must not count.
    EXPECT_LE(sprite->frame(), at + 2);

    // Selects the set and shows its first frame without starting it, so the second that follows
    // changes nothing.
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
    // The very same sheet object comes back, and the count below stays at 1.
    EXPECT_EQ(library.load("sheets/s"), sheet);
    EXPECT_EQ(library.descriptorsRead(), 1);
    // The frame keeps its size in content units; the reference moves it by 4 units.
    auto sprite = library.create(sheet);
    EXPECT_DOUBLE_EQ(sprite->width(), 20);
    // A frame 20 units wide around its centre starts at -10; the reference of 8 pixels is 4 units
    // at this scale, and -10 + 4 = -6.
    EXPECT_DOUBLE_EQ(sprite->localBounds().xMin, -6);

    EXPECT_FALSE(library.load("sheets/missing"));
    // Only the "@2" file is written, because scale is 2 here. Its set lacks all fields but the
    // name.
    std::ofstream(h.documents() / "sheets/bad@2.json")
        << R"({"frames": [], "sets": [{"name": "x"}]})";
    EXPECT_FALSE(library.load("sheets/bad"));
    EXPECT_TRUE(h.rt().log().contains("cannot be used"));
    // A sheet that failed is not kept: asking again reads it again.
    EXPECT_FALSE(library.load("sheets/bad"));
    // The four are "s" once, "missing" once and "bad" twice: a file that could not be opened
    // counts as an attempt too.
    EXPECT_EQ(library.descriptorsRead(), 4);
}

TEST_F(SpriteTest, AnUnusableSheetSaysWhichFileAndWhy) {
    // A sound descriptor with no picture beside it, so the reason has to name the PNG and not the
    // JSON.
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
        // With a string to fill, the reason goes there. Without one, as in the test before this,
        // it goes to the log.
        std::string whyNot;
        EXPECT_FALSE(library.load(c.path, &whyNot)) << c.path;
        // rfind from position 0 can match only at the very start, so this asks whether the text
        // begins with the reason.
        EXPECT_EQ(whyNot.rfind(c.reason, 0), 0u) << whyNot;
    }
    EXPECT_TRUE(h.rt().log().lines().empty());  // told to the caller, not logged
}

}  // namespace

TEST_F(SpriteTest, BodiesFromASetHaveTheSameSizeOnBothTwins) {
    auto normal = library.load("sheets/s");
    // Lets the same path be loaded afresh at the new scale. The first sheet stays usable because
    // the test still holds it.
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
        // The factor measures from the centre to each side, so the full width is twice 20 units
        // times the factor: 20 at 0.5 and 40 at 1.
        EXPECT_DOUBLE_EQ(bodyFromSet(*sheet, "falling", 1)->width, 40);
        EXPECT_FALSE(bodyFromSet(*sheet, "flying", 0.5));
    }
}

namespace {

// Each bad number is refused with the descriptor's path and the field's place
// in it; none may reach the arithmetic of frames (2147483647 + 2 would wrap).
TEST_F(SpriteTest, ADescriptorWithABadFieldIsRefusedNamingTheFieldAndItsValue) {
    using nlohmann::json;
    // Each entry spoils one field of a good descriptor. For the image's edges, x 335 + width 10 =
    // 345 is past 340, and y 1 + height 10 = 11 is past 10.
    const struct {
        const char* pointer;  // into the descriptor; a null value removes the field
        json value;
        const char* named;
    } cases[] = {
        {"/sets/0/startFrame", 2147483647, "sets[0] \"falling\" runs past the 34 frames"},
        {"/sets/1/frameCount", 2147483647, "sets[1] \"warning\" runs past"},
        {"/sets/0/startFrame", 0, "sets[0].startFrame must be a whole number from 1"},
        {"/sets/0/startFrame", -5, "sets[0].startFrame"},
        {"/sets/0/startFrame", 1.5, "sets[0].startFrame"},
        {"/sets/0/startFrame", "1", "sets[0].startFrame"},
        {"/sets/0/startFrame", 18446744073709551615ull, "sets[0].startFrame"},
        {"/sets/0/frameCount", 0, "sets[0].frameCount"},
        {"/sets/0/frameRate", 0, "sets[0].frameRate must be above 0 (is 0)"},
        {"/sets/0/frameRate", -30, "sets[0].frameRate"},
        {"/sets/0/frameRate", json(), "sets[0].frameRate is missing"},
        {"/sets/0/loopCount", -1, "sets[0].loopCount must be a whole number from 0"},
        {"/sets/0/name", "", "sets[0].name"},
        {"/sets/0/xReference", "left", "sets[0].xReference must be a number"},
        {"/sets/0/spriteSourceSize/width", 0, "sets[0].spriteSourceSize.width"},
        {"/sets/0/unscaledSpriteRect", {{"x", 0}, {"y", 0}, {"width", -1}, {"height", 2}},
         "sets[0].unscaledSpriteRect.width"},
        {"/frames/3/textureRect/width", 0, "frames[3].textureRect.width must be above 0"},
        {"/frames/3/textureRect/height", -10, "frames[3].textureRect.height"},
        {"/frames/3/textureRect/x", -1, "frames[3].textureRect.x must be 0 or more"},
        {"/frames/33/textureRect/x", 335, "frames[33].textureRect lies outside the 340 x 10 image"},
        {"/frames/0/textureRect/y", 1, "frames[0].textureRect lies outside"},
        {"/frames/0/textureRect/width", 1e308, "frames[0].textureRect lies outside"},
        {"/frames/0/spriteSourceSize/height", 0, "frames[0].spriteSourceSize.height"},
        {"/frames/0/spriteColorRect", json(), "frames[0].spriteColorRect is missing"},
        {"/frames/0/textureRect", 7, "frames[0].textureRect must be an object"},
        {"/frames", json::array(), "frames must be a list of at least one"},
        {"/sets", json::object(), "sets must be a list"},
        {"/width", 0, "width must be a whole number from 1"},
        {"/height", json(), "height is missing"},
    };
    // No bad.png is ever written, so a bad field has to be found before the picture is looked for;
    // otherwise the reason would be the missing image.
    const std::string file = (h.documents() / "sheets/bad.json").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump());
        // Parsed anew for each case, so one case's damage does not carry over into the next.
        json d = json::parse(descriptor(1));
        const json::json_pointer at(c.pointer);
        if (c.value.is_null()) {
            // Erasing by name works only on members of an object, so a null value in the table
            // must not point at a list element.
            d[at.parent_pointer()].erase(at.back());
        } else {
            // Also adds a field that is not there yet, as with unscaledSpriteRect, which the good
            // descriptor leaves out.
            d[at] = c.value;
        }
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before load reads it.
        std::ofstream(h.documents() / "sheets/bad.json", std::ios::trunc) << d.dump();
        // All cases share one path. Had a load wrongly succeeded, its kept sheet would answer for
        // the cases after it.
        library.forget("sheets/bad");
        std::string whyNot;
        EXPECT_FALSE(library.load("sheets/bad", &whyNot));
        EXPECT_EQ(whyNot.rfind("sprite sheet " + file + " cannot be used: ", 0), 0u) << whyNot;
        EXPECT_NE(whyNot.find(c.named), std::string::npos) << whyNot;
        EXPECT_EQ(whyNot.find('\n'), std::string::npos);
    }
}

// The picture is checked with its descriptor: present, a whole PNG, of the size
// the frames were cut from. A folder in place of the descriptor is named, not thrown.
TEST_F(SpriteTest, ASheetsPictureAndDescriptorMustBeWholeFilesOfTheRightSize) {
    std::ofstream(h.documents() / "sheets/p.json") << descriptor(1);
    const auto image = h.documents() / "sheets/p.png";
    // A folder with a descriptor's name: the path exists, yet it cannot be read as a file.
    std::filesystem::create_directories(h.documents() / "sheets/folder.json");
    const std::string root = h.documents().string();
    const struct {
        const char* path;
        // Puts the files into the state under test; it runs just before the load. The picture
        // cases all overwrite the same p.png.
        std::function<void()> make;
        std::string said;
    } cases[] = {
        {"sheets/p", [&] { writePng(image, 341, 10); },
         "sprite sheet image " + root + "/sheets/p.png is 341 x 10; its descriptor says 340 x 10"},
        {"sheets/p", [&] { std::ofstream(image, std::ios::trunc); },
         "sprite sheet image " + root + "/sheets/p.png is empty"},
        {"sheets/p", [&] { std::ofstream(image, std::ios::trunc) << "GIF89a not a png at all"; },
         "sprite sheet image " + root + "/sheets/p.png is not a PNG picture"},
        {"sheets/p",
         [&] {
             // A good picture loses its last 5 bytes. Its signature and size stay right, and only
             // the closing IEND chunk, 12 bytes long, is broken.
             writePng(image, 340, 10);
             std::filesystem::resize_file(image, std::filesystem::file_size(image) - 5);
         },
         "sprite sheet image " + root + "/sheets/p.png is cut short"},
        {"sheets/folder", [] {}, "sprite sheet " + root + "/sheets/folder.json cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        c.make();
        library.forget(c.path);
        std::string whyNot;
        EXPECT_FALSE(library.load(c.path, &whyNot));
        EXPECT_EQ(whyNot.rfind(c.said, 0), 0u) << whyNot;
    }
    // With a right picture in place the same path loads, so the refusals above came from the
    // picture alone and left nothing behind.
    writePng(image, 340, 10);
    library.forget("sheets/p");
    EXPECT_TRUE(library.load("sheets/p"));
}

}  // namespace
