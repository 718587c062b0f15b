#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/display/Group.h"
#include "platform/display/Shapes.h"
#include "platform/display/Sprite.h"

namespace platform {
class Log;
class Runtime;
struct Screen;
}  // namespace platform

// Scores, clocks, percentages and diamond counts drawn glyph by glyph from a
// digit sheet rather than with a font, and the big countdown digits.
namespace game::numbers {

// The two digit sheets: equal 24×26 frames in a grid, numbered from 1 left to
// right, then top to bottom.
enum class Sheet { inGame, result };

inline constexpr std::string_view inGameSheetPath = "assets/environments/ingame/scoreAndTimer.png";
inline constexpr std::string_view resultSheetPath =
    "assets/environments/game over and score/totalScore.png";
inline constexpr double glyphWidth = 24, glyphHeight = 26;
// Centre to centre: glyphs overlap into the empty margins of their frames.
inline constexpr double glyphStep = glyphWidth / 1.8;

// The frame that shows a character on a sheet; nothing when the sheet has no
// glyph for it (the result sheet has no ":").
std::optional<int> frameOf(char character, Sheet sheet);
// The frame's rectangle in the sheet image drawn at `pixelsPerUnit` (2 for the "@2" twin).
platform::SpriteFrame frameRect(int frame, Sheet sheet, double pixelsPerUnit);

// A whole number shows its decimal digits; a text shows its characters.
using Value = std::variant<long long, std::string>;

// Where a display's origin lies on its text: on the first glyph's top-left
// corner, or on the top middle of the whole text, so that a number stays
// centred under its label as it gains digits.
enum class Align { left, centre };

// How wide `glyphs` glyphs stand side by side, overlaps included.
double textWidth(std::size_t glyphs);

class DigitDisplay;

// A digit display of the value in `parent`, drawn from the result sheet when
// `resultSheet` is set and from the in-game sheet otherwise. The caller places it
// by its x and y.
std::shared_ptr<DigitDisplay> create(platform::Runtime& runtime, platform::Group& parent,
                                     const Value& value, bool resultSheet = false);

// The countdown image of digit n (1, 2 or 3), 36×54, in `parent`; nothing, after
// a log line, for any other n.
std::shared_ptr<platform::Image> newCount(platform::Runtime& runtime, platform::Group& parent,
                                          int n);

// A group holding one glyph per character of its text. Its x, y is its origin,
// where the first glyph's top-left corner lies, or the text's top middle when
// centred.
class DigitDisplay : public platform::Group {
public:
    // Shows the value instead of the current text; ignored once the display has
    // been removed, so a late refresh of a torn-down screen draws nothing.
    void setText(const Value& value);
    // Lays the text out again about its origin; later texts keep the alignment.
    void setAlign(Align align);
    Align align() const { return align_; }

    const std::string& text() const { return text_; }
    Sheet sheet() const { return sheet_; }
    // The glyphs in text order, and the frame each one shows.
    const std::vector<std::shared_ptr<platform::Sprite>>& glyphs() const { return glyphs_; }
    const std::vector<int>& frames() const { return frames_; }
    // Removed itself, or inside a group that was.
    bool isRemoved() const;

private:
    friend std::shared_ptr<DigitDisplay> create(platform::Runtime&, platform::Group&, const Value&,
                                                bool);
    DigitDisplay(Sheet sheet, const platform::Screen& screen, platform::Log& log)
        : sheet_(sheet), screen_(&screen), log_(&log) {}

    // Puts the glyphs of the current frames in place.
    void layOut();

    Sheet sheet_;
    Align align_ = Align::left;
    // The runtime's: the screen decides which twin of the sheet a glyph is cut from.
    const platform::Screen* screen_;
    platform::Log* log_;
    std::string text_;
    std::vector<std::shared_ptr<platform::Sprite>> glyphs_;
    std::vector<int> frames_;
};

}  // namespace game::numbers
