/*
 * Builds and runs a one-line text field out of a box, a label and a caret. Changes to the text
 * pass through setText, which lays out the label and the caret again, so what is drawn follows the
 * stored string. The field has no timer or keyboard of its own: its owner passes in typed text,
 * sets the focus and calls blink.
 */
#include "servicePages/nameField.h"

#include <string>

#include "platform/core/Runtime.h"
#include "platform/services/LocalGameService.h"
#include "platform/text/Utf8.h"

namespace game {
namespace {

using platform::Color;

constexpr Color kFill = Color::hex(0xFFF3D6);
constexpr Color kRim = Color::hex(0x8D5A2B);
// The rim of the field that has the keyboard: the buttons' orange.
constexpr Color kFocusRim = Color::hex(0xF29F05);
constexpr double kRimWidth = 1.5, kFocusRimWidth = 3;
constexpr double kCaretWidth = 2, kCaretGap = 2;

}  // namespace

NameField::NameField(platform::Runtime& runtime, platform::Group& parent,
                     const LayoutEntry& nameEntry, double boxX, double y, double width,
                     double height) {
    box_ = parent.insert(platform::RoundedRect::create({.x = boxX,
                                                        .y = y,
                                                        .width = width,
                                                        .height = height,
                                                        .cornerRadius = height / 2,
                                                        .fill = kFill,
                                                        .stroke = kRim,
                                                        .strokeWidth = kRimWidth}));
    box_->name = "nameField";
    // Without a left edge in the layout the text starts 8 inside the box, and 8 is kept free on
    // the right too. A box 200 wide at x 170 gives left 78 and room 184.
    left_ = nameEntry.x.value_or(boxX - width / 2 + 8);
    room_ = boxX + width / 2 - left_ - 8;
    fontSize_ = nameEntry.size.value_or(16);
    Color ink;
    if (nameEntry.color) {
        const auto& [r, g, b] = *nameEntry.color;
        ink = Color::rgb255(r, g, b);
    }
    label_ = parent.insert(platform::Text::create({.font = nameEntry.font.value_or(""),
                                                   .fontSize = fontSize_,
                                                   .x = left_,
                                                   .y = y,
                                                   .color = ink,
                                                   .measurer = runtime.textMeasurer()}));
    // Anchored at its left edge, so the text grows to the right and the caret's place can be
    // reckoned from left_.
    label_->setAnchor(0, 0.5);
    label_->name = "nameFieldText";
    caret_ = parent.insert(platform::Rect::create(
        {.x = left_, .y = y, .width = kCaretWidth, .height = fontSize_ + 2, .fill = ink}));
    caret_->setAnchor(0, 0.5);
    caret_->isVisible = false;
    caret_->name = "nameFieldCaret";
}

void NameField::setText(std::string text) {
    text_ = std::move(text);
    layout();
}

bool NameField::type(std::string_view typed) {
    // Works on code points, not bytes, so the length limit counts an accented letter encoded in
    // two bytes as one.
    std::u32string name = platform::decodeUtf8(text_);
    bool added = false;
    for (char32_t c : platform::decodeUtf8(typed)) {
        if (c < 0x20 || c == 0x7F) continue;
        // What fitted before the limit is kept and the rest is dropped, so a long paste is cut
        // short, not refused.
        if (name.size() >= platform::LocalGameService::maxNameLength) break;
        name.push_back(c);
        added = true;
    }
    if (!added) return false;
    std::string text;
    for (char32_t c : name) platform::appendUtf8(text, c);
    setText(std::move(text));
    return true;
}

bool NameField::erase() {
    std::u32string name = platform::decodeUtf8(text_);
    if (name.empty()) return false;
    // Removes one whole code point, so a character of several bytes is never split.
    name.pop_back();
    std::string text;
    for (char32_t c : name) platform::appendUtf8(text, c);
    setText(std::move(text));
    return true;
}

void NameField::setFocus(bool focused) {
    focused_ = focused;
    box_->stroke = focused ? kFocusRim : kRim;
    box_->strokeWidth = focused ? kFocusRimWidth : kRimWidth;
    // Shown at once on focus, without waiting for the next blink.
    caret_->isVisible = focused;
}

void NameField::blink() {
    // Without focus this is always false, so one timer can call it on every field.
    caret_->isVisible = focused_ && !caret_->isVisible;
}

void NameField::layout() {
    // A wide name is drawn smaller until it fits, as the buttons' labels are.
    label_->fontSize = fontSize_;
    label_->setText(text_);
    if (label_->width() > room_) {
        // Each layout starts from the full size, so a shortened name grows back. With room 184, a
        // name 230 wide at size 16 is drawn at 12.8.
        label_->fontSize = fontSize_ * room_ / label_->width();
        label_->setText(text_);
    }
    // An empty field puts the caret right at the left edge, without the gap.
    caret_->x = left_ + (text_.empty() ? 0 : label_->width() + kCaretGap);
}

}  // namespace game
