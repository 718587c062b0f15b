/*
 * Turns a number or text into a row of digit sprites, and picks the countdown images. New text
 * goes through the character lookup into a list of sheet frames, from which the layout step
 * rebuilds the sprites; a change of alignment reruns only the layout. Neither redraws once the
 * display or a group above it has been removed.
 */
#include "libs/numbers.h"

#include <array>

#include "libs/imageCells.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game::numbers {
namespace {

ImageCells cellsOf(Sheet sheet) {
    // The column count decides where frame numbers wrap: frame 8 opens the second row in-game,
    // frame 7 on the result sheet.
    return {.path = sheet == Sheet::inGame ? inGameSheetPath : resultSheetPath,
            .cellWidth = glyphWidth,
            .cellHeight = glyphHeight,
            .perRow = sheet == Sheet::inGame ? 7 : 6};
}

std::string toText(const Value& value) {
    if (const auto* number = std::get_if<long long>(&value)) return std::to_string(*number);
    return std::get<std::string>(value);
}

const char* sheetName(Sheet sheet) {
    return sheet == Sheet::inGame ? "in-game" : "result";
}

}  // namespace

std::optional<int> frameOf(char c, Sheet sheet) {
    if (c >= '0' && c <= '5') return c - '0' + 1;
    // The in-game sheet's frame 7 is an unused cell, so its 6 to 9 sit one frame later.
    const int skip = sheet == Sheet::inGame ? 1 : 0;
    // '7' is frame 9 in-game and frame 8 on the result sheet.
    if (c >= '6' && c <= '9') return c - '0' + 1 + skip;
    if (c == '.') return 11 + skip;
    if (c == '%') return 12 + skip;
    if (c == ':' && sheet == Sheet::inGame) return 14;
    return std::nullopt;
}

platform::SpriteFrame frameRect(int frame, Sheet sheet, double pixelsPerUnit) {
    return cellFrame(cellsOf(sheet), frame, pixelsPerUnit);
}

double textWidth(std::size_t glyphs) {
    // Handled apart because glyphs - 1 would wrap round in an unsigned type. Otherwise each glyph
    // after the first adds 24 / 1.8, about 13.33, so three are about 50.67 wide.
    if (glyphs == 0) return 0;
    return glyphWidth + glyphStep * static_cast<double>(glyphs - 1);
}

bool DigitDisplay::isRemoved() const {
    // Made inside a parent, so having none means it was taken out or its parent is gone.
    if (!parent()) return true;
    // A removed ancestor counts as well, so the walk goes up to the root.
    for (const DisplayObject* node = this; node;) {
        if (node->wasRemoved()) return true;
        auto p = node->parent();
        node = p.get();
    }
    return false;
}

void DigitDisplay::setText(const Value& value) {
    std::string text = toText(value);
    if (isRemoved()) return;
    text_ = std::move(text);
    frames_.clear();
    for (char c : text_) {
        const std::optional<int> frame = frameOf(c, sheet_);
        if (!frame) {
            log_->print("numbers: no glyph for '{}' on the {} sheet", c, sheetName(sheet_));
            // The character stays in text_ but gets no frame, so the glyphs after it close up and
            // the width leaves it out.
            continue;
        }
        frames_.push_back(*frame);
    }
    layOut();
}

void DigitDisplay::setAlign(Align align) {
    align_ = align;
    if (!isRemoved()) layOut();
}

void DigitDisplay::layOut() {
    for (const auto& glyph : glyphs_) glyph->removeSelf();
    glyphs_.clear();
    // The first glyph's top-left corner on the origin, or half the text to its left.
    const double left = align_ == Align::centre ? -textWidth(frames_.size()) / 2 : 0;
    for (int frame : frames_) {
        // The list was emptied above, so its size is the index of the next glyph. Three centred
        // glyphs start at about -25.33, with their centres near -13.33, 0 and 13.33.
        const double index = static_cast<double>(glyphs_.size());
        glyphs_.push_back(
            insert(createCellSprite(*screen_, cellsOf(sheet_), frame,
                                    left + glyphWidth / 2 + index * glyphStep, glyphHeight / 2)));
    }
}

std::shared_ptr<DigitDisplay> create(platform::Runtime& runtime, platform::Group& parent,
                                     const Value& value, bool resultSheet) {
    const Sheet sheet = resultSheet ? Sheet::result : Sheet::inGame;
    auto display =
        std::shared_ptr<DigitDisplay>(new DigitDisplay(sheet, runtime.screen(), runtime.log()));
    // Inserted first: a display outside any group counts as removed and shows nothing.
    parent.insert(display);
    display->setText(value);
    return display;
}

std::shared_ptr<platform::Image> newCount(platform::Runtime& runtime, platform::Group& parent,
                                          int n) {
    static constexpr std::array<std::string_view, 3> paths = {
        "assets/images/count1.png", "assets/images/count2.png", "assets/images/count3.png"};
    if (n < 1 || n > 3) {
        runtime.log().print("numbers: no countdown image for {}", n);
        return nullptr;
    }
    return parent.insert(platform::Image::create(
        {.path = std::string(paths[static_cast<std::size_t>(n - 1)]), .width = 36, .height = 54}));
}

}  // namespace game::numbers
