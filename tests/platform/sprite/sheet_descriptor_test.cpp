// The quick descriptor reader against the JSON tree it stands in for: a sheet read
// through it must be what the tree reads, and what it cannot read exactly it must
// leave to the tree.
#include "platform/sprite/SheetDescriptor.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

using platform::readPlainSheetDescriptor;
using platform::SheetDescriptor;
using platform::SpriteSheet;

namespace {

// Turns a sheet into text so that two can be compared in one step and a failure shows the
// differing line. A sheet that could not be read has its own word, so two refusals count as equal.
std::string describe(const std::shared_ptr<const SpriteSheet>& d) {
    if (!d) return "nothing";
    std::ostringstream out;
    // Seventeen significant digits tell any two different doubles apart; the default of six would
    // hide small differences between the readers.
    out.precision(17);
    out << d->width() << " x " << d->height() << "\n";
    for (const auto& f : d->frames()) {
        out << "frame " << f.x << " " << f.y << " " << f.width << " " << f.height << " "
            << f.offsetX << " " << f.offsetY << " " << f.sourceWidth << " " << f.sourceHeight
            << "\n";
    }
    for (const auto& s : d->sets()) {
        out << "set " << s.name << " " << s.startFrame << " " << s.frameCount << " " << s.frameRate
            << " " << s.loopCount << " " << s.xReference << " " << s.yReference << " "
            << s.sourceWidth << " " << s.sourceHeight << " " << s.unscaledX << " " << s.unscaledY
            << " " << s.unscaledWidth << " " << s.unscaledHeight << "\n";
    }
    return out.str();
}

std::shared_ptr<const SpriteSheet> read(const std::string& text) {
    // The reason for a refusal is dropped, so the tests compare whether a text is refused, not the
    // message given.
    std::string whyNot;
    return SpriteSheet::parse(text, "a.json", "a.png", 1, whyNot);
}

// The same descriptor with a member the quick reader cannot read (an escape in its
// key) and the tree ignores: read through the tree alone.
std::shared_ptr<const SpriteSheet> throughTheTree(const std::string& text) {
    // Text that does not open an object has no place for the extra member, so it is read as it
    // stands.
    if (text.empty() || text[0] != '{') return read(text);
    // The doubled backslash leaves the JSON escape for an exclamation mark in the key. The rest
    // follows after the opening brace, so the original members keep their order.
    return read("{\"n\\u0021\": 0, " + text.substr(1));
}

// A complete frame with a negative offset and with members that describe() does not print, such as
// the name.
const std::string kFrame =
    R"({"name": "f-1", "textureRect": {"x": 46, "y": 121, "width": 44, "height": 48},)"
    R"( "spriteColorRect": {"x": 7, "y": -14}, "spriteSourceSize": {"width": 63, "height": 63},)"
    R"( "spriteTrimmed": true})";
// A set with its optional members, covering two frames from startFrame 1. Several cases edit it by
// searching for exact pieces of this text, so its spacing matters.
const std::string kSet =
    R"({"name": "falling", "startFrame": 1, "frameCount": 2, "frameRate": 12, "loopCount": 0,)"
    R"( "xReference": 1.5, "yReference": -2, "spriteSourceSize": {"width": 63, "height": 63},)"
    R"( "unscaledSpriteRect": {"x": 0, "y": 0, "width": 31.5, "height": 31.5}})";

// `text` with its first `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The piece must occur in the text: otherwise find gives npos and replace throws
    // std::out_of_range, so an edit that no longer fits cannot pass unnoticed.
    return text.replace(text.find(from), from.size(), to);
}

// Wraps frames and sets in a whole descriptor of 196 by 172, where either list may be empty. Its
// spacing is searched for by the cases that change or remove the height.
std::string sheet(const std::string& frames, const std::string& sets) {
    return "{\n \"image\": \"a.png\",\n \"width\": 196,\n \"height\": 172,\n \"frames\": [" + frames +
           "],\n \"sets\": [" + sets + "]\n}\n";
}

TEST(SheetDescriptor, ThePlainReaderReadsWhatTheTreeReadsOrLeavesItToTheTree) {
    // Two frames to match the frameCount of kSet. The case with a single frame of its own lowers
    // that count to 1.
    const std::string two = kFrame + ", " + kFrame;
    const struct {
        const char* what;
        std::string text;
        // True does not mean that the sheet is valid: a rate of 0 or a frame outside the image is
        // plain to read, and judging it is a separate matter. Form decides, so a loopCount of 1.0
        // is left to the tree while 1e1 is fine in a double field.
        bool plain;  // read by the plain reader itself
    } cases[] = {
        {"as artgen writes it", sheet(two, kSet), true},
        {"sets before frames, no optional fields",
         R"({"sets": [{"spriteSourceSize": {"height": 2,)"
         R"( "width": 1}, "loopCount": 1, "frameRate": 0.5, "frameCount": 1, "startFrame": 1,)"
         R"( "name": "a"}], "height": 200, "frames": [)" +
             kFrame + R"(], "width": 90})",
         true},
        {"numbers of every kind in double fields",
         sheet(R"({"textureRect": {"x": 1e1, "y": -0, "width": 0.125, "height": 1E-2},)"
               R"( "spriteColorRect": {"x": -3.5e+2, "y": 123456789012345678},)"
               R"( "spriteSourceSize": {"width": 0.5, "height": 2}})",
               replaced(kSet, "\"frameCount\": 2", "\"frameCount\": 1")),
         true},
        {"extra members of every type",
         sheet(two, kSet.substr(0, kSet.size() - 1) + R"(, "extra": [null, false, {"a": []}]})"),
         true},
        {"a name with an escape", sheet(two, replaced(kSet, "falling", R"(f\u0061lling)")), false},
        {"a whole number written 1.0",
         sheet(two, replaced(kSet, "\"loopCount\": 0", "\"loopCount\": 1.0")), false},
        {"a field given twice", sheet(two, R"({"frameRate": 3, )" + kSet.substr(1)), false},
        {"a set past the frames", sheet(kFrame, kSet), true},
        {"no sets", sheet(two, ""), true},
        {"no frames", R"({"sets": [)" + kSet + "]}", false},
        {"a string for a number",
         sheet(two, replaced(kSet, "\"loopCount\": 0", "\"loopCount\": \"0\"")), false},
        {"a missing field",
         sheet(two, R"({"name": "a", "startFrame": 1, "frameCount": 1,)"
                    R"( "frameRate": 1, "spriteSourceSize": {"width": 1,)"
                    R"( "height": 1}})"),
         false},
        {"a cut text", sheet(two, kSet).substr(0, 200), false},
        {"a frame outside the image", replaced(sheet(two, kSet), "\"height\": 172", "\"height\": 100"),
         true},
        {"a rate of 0", sheet(two, replaced(kSet, "\"frameRate\": 12", "\"frameRate\": 0")), true},
        {"no height", replaced(sheet(two, kSet), "\"height\": 172,", ""), false},
        {"not an object", "[1, 2]", false},
        {"something after it", sheet(two, kSet) + "{}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Checked on its own, because the comparison below would also hold if the quick reader
        // gave up on every text.
        EXPECT_EQ(readPlainSheetDescriptor(c.text).has_value(), c.plain);
        // For a plain text this sets the two readers side by side. For the others it shows that
        // giving up leads to the tree's result, be it a sheet or a refusal.
        EXPECT_EQ(describe(read(c.text)), describe(throughTheTree(c.text)));
    }
}

}  // namespace
