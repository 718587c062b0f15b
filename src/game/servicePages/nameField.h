#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "libs/uiTools.h"
#include "platform/display/Group.h"
#include "platform/display/Shapes.h"

namespace platform {
class Runtime;
}

namespace game {

// A cream box a player's name is typed into. While it has the keyboard its
// rim glows and a caret blinks after the name; a name too wide for the box is
// drawn smaller rather than cut.
class NameField {
public:
    // `nameEntry` gives the name's font, size, colour and left edge; the box is
    // centred on (boxX, y).
    NameField(platform::Runtime& runtime, platform::Group& parent, const LayoutEntry& nameEntry,
              double boxX, double y, double width, double height);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Adds what was typed as far as a name has room, without control
    // characters; false when nothing of it was added.
    bool type(std::string_view typed);
    // Takes back the last character; false when the field was empty.
    bool erase();

    void setFocus(bool focused);
    bool hasFocus() const { return focused_; }
    // Shows or hides the caret, for its blink.
    void blink();

    const std::shared_ptr<platform::RoundedRect>& box() const { return box_; }
    const std::shared_ptr<platform::Text>& label() const { return label_; }

private:
    void layout();

    std::shared_ptr<platform::RoundedRect> box_;
    std::shared_ptr<platform::Text> label_;
    std::shared_ptr<platform::Rect> caret_;
    std::string text_;
    double fontSize_ = 16;
    double left_ = 0, room_ = 0;
    bool focused_ = false;
};

}  // namespace game
