/*
 * Checks how a text becomes a row of sprite glyphs: which frame a character gets on either sheet,
 * where that frame lies in the image, and how the glyphs are spaced and aligned. Displays are made
 * by create, changed through setText and setAlign, and ignore new texts once they or a group above
 * them have been removed. The last test compares drawn pixels at double resolution with the sheet
 * itself, which ties the frame numbers and rectangles to what appears on screen.
 */
#include "libs/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "harness/Harness.h"
#include "platform/backend/HeadlessBackend.h"

namespace game::numbers {
namespace {

// The stage is a reference into the harness's runtime, so h has to be declared before it.
struct NumbersTest : ::testing::Test {
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    platform::Group& stage = h.rt().stage();
};

struct FrameCase {
    Value value;
    bool resultSheet;
    std::vector<int> frames;
};

TEST_F(NumbersTest, EachCharacterShowsItsFrameOfTheChosenSheet) {
    const std::vector<FrameCase> cases = {
        {"00:00", false, {1, 1, 14, 1, 1}},
        {"75%", true, {8, 6, 12}},
        // The in-game sheet skips its frame 7: 6 to 9 sit one frame later than on the result sheet.
        {6LL, false, {8}},
        {6LL, true, {7}},
        {"0123456789.%", false, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13}},
        {"0123456789.%", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {1050LL, false, {2, 1, 6, 1}},
        // No ":" on the result sheet: the character is left out, not drawn as another glyph.
        {"1:2", true, {2, 3}},
    };
    // The display is removed at the end of each round, so the stage does not fill up with earlier
    // cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.value) + (c.resultSheet ? " result" : " in-game"));
        auto d = create(h.rt(), stage, c.value, c.resultSheet);
        EXPECT_EQ(d->frames(), c.frames);
        ASSERT_EQ(d->numChildren(), c.frames.size());
        const std::string sheet(c.resultSheet ? resultSheetPath : inGameSheetPath);
        for (const auto& glyph : d->glyphs()) EXPECT_EQ(glyph->sheetPath, sheet);
        d->removeSelf();
    }
    // The left-out character is reported in the log, so a text meant for the other sheet does not
    // lose it silently.
    EXPECT_TRUE(h.rt().log().contains("no glyph for ':' on the result sheet"));
}

TEST_F(NumbersTest, FramesAreCutFromTheGridRowByRow) {
    // Frame, sheet, then the frame's top-left corner in the normal-resolution image.
    struct Cell {
        int frame;
        Sheet sheet;
        double x, y;
    };
    // Frames count from 1. The in-game sheet has seven columns of 24: frame 7 starts at 6 * 24 =
    // 144 and frame 8 opens the second row at y = 26. The result sheet has six, so its frame 8 is
    // already the second cell of row two, at (24, 26).
    for (const Cell& c : {Cell{1, Sheet::inGame, 0, 0}, Cell{7, Sheet::inGame, 144, 0},
                          Cell{8, Sheet::inGame, 0, 26}, Cell{14, Sheet::inGame, 144, 26},
                          Cell{6, Sheet::result, 120, 0}, Cell{8, Sheet::result, 24, 26},
                          Cell{12, Sheet::result, 120, 26}}) {
        SCOPED_TRACE(c.frame);
        const platform::SpriteFrame f = frameRect(c.frame, c.sheet, 1);
        EXPECT_EQ(f.x, c.x);
        EXPECT_EQ(f.y, c.y);
        EXPECT_EQ(f.width, 24);
        EXPECT_EQ(f.height, 26);
        // The third argument is the resolution: at 2 the corner and the size double while the
        // frame number stays the same.
        const platform::SpriteFrame twin = frameRect(c.frame, c.sheet, 2);
        EXPECT_EQ(twin.x, 2 * c.x);
        EXPECT_EQ(twin.y, 2 * c.y);
        EXPECT_EQ(twin.width, 48);
    }
}

TEST_F(NumbersTest, FirstGlyphSitsOnTheOriginAndEachNextOneAStepOfTwentyFourOverOnePointEight) {
    auto d = create(h.rt(), stage, "123");
    d->x = 100;
    d->y = 50;
    ASSERT_EQ(d->glyphs().size(), 3u);
    const platform::Bounds first = d->glyphs()[0]->contentBounds();
    EXPECT_DOUBLE_EQ(first.xMin, 100);
    EXPECT_DOUBLE_EQ(first.yMin, 50);
    EXPECT_DOUBLE_EQ(first.width(), 24);
    EXPECT_DOUBLE_EQ(first.height(), 26);
    // The step is 24 / 1.8, about 13.33, so with the display at x = 100 the second glyph starts at
    // about 113.33 and the third at 126.67. The frames are wider than the step and overlap.
    for (std::size_t i = 1; i < 3; ++i) {
        const platform::Bounds b = d->glyphs()[i]->contentBounds();
        EXPECT_NEAR(b.xMin - first.xMin, static_cast<double>(i) * 24 / 1.8, 1e-9);
        EXPECT_DOUBLE_EQ(b.yMin, 50);
    }
    // Overlapping glyphs: three of them span less than three frames.
    EXPECT_NEAR(d->contentBounds().width(), 24 + 2 * 24 / 1.8, 1e-9);
}

TEST_F(NumbersTest, ACentredDisplayKeepsItsTextCentredOnItsOriginAsTheTextChanges) {
    auto d = create(h.rt(), stage, 0LL);
    d->x = 400;
    d->y = 42;
    d->setAlign(Align::centre);
    // Each text in turn, in the same display: grown, shrunk, with a skipped
    // character (no glyph, so no room either).
    const std::vector<std::pair<Value, std::size_t>> texts = {
        {0LL, 1}, {290LL, 3}, {1234567LL, 7}, {"5", 1}, {"12:34", 5}};
    for (const auto& [value, glyphs] : texts) {
        SCOPED_TRACE(::testing::PrintToString(value));
        // The display is not moved between texts, so setText itself has to shift the glyphs to
        // keep them centred. Three glyphs are about 50.67 wide and run from 374.67 to 425.33
        // around x = 400.
        d->setText(value);
        ASSERT_EQ(d->glyphs().size(), glyphs);
        const platform::Bounds first = d->glyphs().front()->contentBounds();
        const platform::Bounds last = d->glyphs().back()->contentBounds();
        EXPECT_NEAR((first.xMin + last.xMax) / 2, 400, 1e-9);
        EXPECT_NEAR(last.xMax - first.xMin, textWidth(glyphs), 1e-9);
        EXPECT_DOUBLE_EQ(first.yMin, 42);
    }
    // Back to the left: the first glyph on the origin again.
    d->setAlign(Align::left);
    // Changing the alignment moves the glyphs already there; no new text is needed.
    EXPECT_DOUBLE_EQ(d->glyphs().front()->contentBounds().xMin, 400);
}

TEST_F(NumbersTest, TextWidthCountsOneFullGlyphAndAStepForEachMore) {
    // No glyphs give 0: the rule of one full glyph plus steps does not hold there and needs its
    // own case. Five glyphs give 24 + 4 * 13.33, about 77.33.
    const std::pair<std::size_t, double> widths[] = {
        {0, 0}, {1, 24}, {2, 24 + 24 / 1.8}, {5, 24 + 4 * 24 / 1.8}};
    for (auto [glyphs, width] : widths) EXPECT_NEAR(textWidth(glyphs), width, 1e-9) << glyphs;
}

TEST_F(NumbersTest, ANewTextReplacesEveryGlyphOfTheOldOne) {
    auto d = create(h.rt(), stage, 12345LL);
    d->setText("9");
    // On the in-game sheet "9" is frame 11 and not 10, because frame 7 is skipped.
    EXPECT_EQ(d->frames(), std::vector<int>{11});
    ASSERT_EQ(d->numChildren(), 1u);
    EXPECT_EQ(d->childAt(0), d->glyphs()[0]);
    // An empty text removes the glyphs but not the display, which takes the next text as usual.
    d->setText("");
    EXPECT_EQ(d->numChildren(), 0u);
    d->setText(42LL);
    EXPECT_EQ(d->frames(), (std::vector<int>{5, 3}));
    EXPECT_EQ(d->text(), "42");
}

TEST_F(NumbersTest, AnEmptyDisplayShowsNothingUntilItIsGivenAText) {
    auto d = create(h.rt(), stage, "");
    EXPECT_EQ(d->numChildren(), 0u);
    EXPECT_EQ(d->parent().get(), &stage);
    d->setText("03:07");
    EXPECT_EQ(d->frames(), (std::vector<int>{1, 4, 14, 1, 9}));
}

TEST_F(NumbersTest, ADisplayThatWasRemovedIgnoresNewTexts) {
    auto own = create(h.rt(), stage, "1");
    // Three ways to be removed: the display itself, a group above it that is still held, and a
    // group that nothing holds any more. The last one shows that the display knows it is removed
    // even when its parent no longer exists.
    own->removeSelf();

    auto hud = stage.insert(platform::Group::create());
    auto insideRemovedGroup = create(h.rt(), *hud, "1");
    hud->removeSelf();

    auto orphan = [&] {
        auto scene = stage.insert(platform::Group::create());
        auto d = create(h.rt(), *scene, "1");
        scene->removeSelf();  // the scene's group goes; only the display is still held
        return d;
    }();

    for (const auto& d : {own, insideRemovedGroup, orphan}) {
        EXPECT_TRUE(d->isRemoved());
        // Nothing may change, neither the stored text nor the glyphs: "1" keeps its single frame
        // 2.
        d->setText("88");
        EXPECT_EQ(d->text(), "1");
        EXPECT_EQ(d->frames(), std::vector<int>{2});
        EXPECT_EQ(d->numChildren(), 1u);
    }
}

TEST_F(NumbersTest, CountdownDigitsAreTheirOwnImages) {
    for (int n : {3, 2, 1}) {
        auto image = newCount(h.rt(), stage, n);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->path, "assets/images/count" + std::to_string(n) + ".png");
        EXPECT_EQ(image->width(), 36);
        EXPECT_EQ(image->height(), 54);
        EXPECT_EQ(image->parent().get(), &stage);
    }
    // Images exist for 3, 2 and 1. Any caller has to expect an empty pointer for other numbers,
    // with a line in the log.
    EXPECT_FALSE(newCount(h.rt(), stage, 4));
    EXPECT_TRUE(h.rt().log().contains("no countdown image for 4"));
}

// What the renderer puts on screen: a glyph must look exactly like its cell of
// the sheet, at the resolution the screen asks for.
TEST_F(NumbersTest, AtScaleTwoAGlyphDrawsItsCellOfTheDoubleResolutionSheet) {
    auto backend = platform::HeadlessBackend::create(
        h.rt(), {.scale = 2, .resourceDirectory = VELLOMIRE_SOURCE_DIR});
    // The pixel ranges below are written for scale 2, so the test stops here if the backend did
    // not set it.
    ASSERT_EQ(h.rt().screen().scale, 2);
    const auto surface = [&] {
        backend->drawFrame(h.rt());
        const SDL_Surface& s = backend->surface();
        std::vector<std::uint32_t> cell;
        // The glyph's 24×26 cell at (100, 100), in device pixels.
        for (int y = 200; y < 252; ++y) {
            for (int x = 200; x < 248; ++x) {
                // The pitch is in bytes and the pixels are 32 bits wide, so a row is pitch / 4
                // entries long. The loops read 48 by 52 pixels: the cell's 24 by 26 doubled,
                // starting at 2 * 100.
                cell.push_back(static_cast<const std::uint32_t*>(s.pixels)[y * s.pitch / 4 + x]);
            }
        }
        return cell;
    };

    auto seven = create(h.rt(), stage, "7", true);
    seven->x = seven->y = 100;
    EXPECT_EQ(seven->glyphs()[0]->sheetPath,
              "assets/environments/game over and score/totalScore@2.png");
    // The pixels are copied before the glyph is removed, so the second picture holds the sheet
    // alone.
    const auto glyph = surface();
    seven->removeSelf();

    // The whole sheet placed so that its frame 8 (column 2, row 2) covers the same cell.
    stage.insert(platform::Image::create({.path = std::string(resultSheetPath),
                                          .x = 100 - 24 + 72,
                                          .y = 100 - 26 + 26,
                                          .width = 144,
                                          .height = 52}));
    const auto sheet = surface();

    const std::uint32_t black = 0xff000000;
    // Two black pictures would be equal as well, so the glyph must first be shown to have drawn
    // something.
    EXPECT_GT(std::count_if(glyph.begin(), glyph.end(), [&](auto p) { return p != black; }), 100)
        << "the glyph drew nothing";
    ASSERT_EQ(glyph.size(), sheet.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < glyph.size(); ++i) differing += glyph[i] != sheet[i];
    EXPECT_EQ(differing, 0u);
}

}  // namespace
}  // namespace game::numbers
