/*
 * Loads a sprite sheet's descriptor and answers lookups of sets and frames. Text goes first to the
 * quick reader; when that yields a descriptor that passes the range rules, its lists are moved
 * into the sheet. Otherwise the same text is parsed as JSON and checked field by field, with
 * helpers that throw at the first fault and a catch that turns it into the caller's reason. Both
 * routes must accept the same ranges: a rule added to one alone would make the result depend on
 * how the descriptor is written.
 */
#include "platform/sprite/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/sprite/SheetDescriptor.h"
#include "platform/system/FileIO.h"
#include "platform/system/JsonNumbers.h"

namespace platform {
namespace {

using nlohmann::json;

// Descriptors are a few kilobytes; a larger file is not one.
constexpr std::size_t kMaxDescriptorBytes = 4 << 20;

// A fault of one field, named by its place in the descriptor ("sets[2].frameRate").
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Builds messages such as "sets[2].frameRate must be above 0 (is -1)". The replace handler keeps
// dump from throwing over invalid UTF-8, which would hide the real fault; a null value leaves off
// the bracketed part.
[[noreturn]] void refuse(const std::string& field, const std::string& what, const json* value) {
    std::string text = field + " " + what;
    if (value) text += " (is " + value->dump(-1, ' ', false, json::error_handler_t::replace) + ")";
    throw FieldError(text);
}

const json& member(const json& object, const std::string& where, const char* key) {
    const std::string field = where.empty() ? key : where + "." + key;
    // The container's kind is checked before the lookup, since find on a non-object would report
    // the key as missing and hide the actual fault. The reference returned points into the parsed
    // tree and lasts as long as it does.
    if (!object.is_object()) refuse(where, "must be an object", &object);
    const auto it = object.find(key);
    if (it == object.end()) refuse(field, "is missing", nullptr);
    return *it;
}

std::string placeOf(const std::string& where, const char* key) {
    return where.empty() ? key : where + "." + key;
}

double number(const json& object, const std::string& where, const char* key) {
    const json& value = member(object, where, key);
    // is_number comes first because get<double> throws on a string or an object, and that error
    // would not carry the field's place.
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
        refuse(placeOf(where, key), "must be a number", &value);
    }
    return value.get<double>();
}

double numberAtLeast(const json& object, const std::string& where, const char* key, double least) {
    const double value = number(object, where, key);
    // The bound itself is accepted. Indexing a const object is valid only for a key that exists,
    // which the number call above has established.
    if (value < least) refuse(placeOf(where, key), fmt::format("must be {} or more", least), &object[key]);
    return value;
}

double positive(const json& object, const std::string& where, const char* key) {
    const double value = number(object, where, key);
    if (value <= 0) refuse(placeOf(where, key), "must be above 0", &object[key]);
    return value;
}

double optionalNumber(const json& object, const std::string& where, const char* key) {
    // Absence means 0, but a member that is there with the wrong kind is still refused.
    return object.contains(key) ? number(object, where, key) : 0.0;
}

// A whole number in [least, int's largest], written as 3 or 3.0; 1.5 or 1e10
// would be cut down silently.
int whole(const json& object, const std::string& where, const char* key, int least) {
    const json& value = member(object, where, key);
    const auto v = wholeNumber(value, WholeFloats::Accepted);
    // The range is tested before the cast below, which would otherwise change a value that int
    // cannot hold.
    if (!v || *v < least || *v > std::numeric_limits<int>::max()) {
        refuse(placeOf(where, key),
               "must be a whole number from " + std::to_string(least) + " to " +
                   std::to_string(std::numeric_limits<int>::max()),
               &value);
    }
    return static_cast<int>(*v);
}

const json& list(const json& object, const char* key) {
    const json& value = member(object, "", key);
    // An empty list is refused as well, so a loaded sheet has at least one frame and one set;
    // frameOf and callers taking the first set rely on it.
    if (!value.is_array() || value.empty()) refuse(key, "must be a list of at least one", &value);
    return value;
}

// The rules the JSON reading below enforces field by field, over a descriptor the
// quick reader took: when it passes them the JSON tree would find nothing to say.
bool followsTheRules(const SheetDescriptor& d) {
    // Size and emptiness come first, as the frame and set checks below compare against them.
    if (d.width < 1 || d.height < 1 || d.frames.empty() || d.sets.empty()) return false;
    for (const SpriteFrame& f : d.frames) {
        // Offsets are not tested, because the JSON route accepts any finite number for them,
        // negative ones included.
        if (f.x < 0 || f.y < 0 || f.width <= 0 || f.height <= 0 || f.sourceWidth <= 0 ||
            f.sourceHeight <= 0 || f.x + f.width > d.width || f.y + f.height > d.height) {
            return false;
        }
    }
    for (const SpriteSetRecord& s : d.sets) {
        // References and the unscaled position are free of range rules on both routes, so they are
        // not listed here. The sum below is taken in 64 bits, so a huge startFrame cannot wrap and
        // pass.
        if (s.name.empty() || s.startFrame < 1 || s.frameCount < 1 || !(s.frameRate > 0) ||
            s.loopCount < 0 || s.sourceWidth <= 0 || s.sourceHeight <= 0 ||
            s.unscaledWidth < 0 || s.unscaledHeight < 0 ||
            static_cast<long long>(s.startFrame) - 1 + s.frameCount >
                static_cast<long long>(d.frames.size())) {
            return false;
        }
    }
    return true;
}

}  // namespace

const SpriteSetRecord* SpriteSheet::set(const std::string& name) const {
    // Names are not checked for uniqueness: with duplicates the first in descriptor order wins.
    // The pointer refers into the sheet's own list, so whoever keeps it must keep the sheet alive.
    for (const auto& s : sets_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const SpriteFrame& SpriteSheet::frameOf(const SpriteSetRecord& set, int n) const {
    // Both startFrame and n count from 1, hence the two subtractions: frame 3 of a set starting at
    // 5 is index 5 - 1 + 3 - 1 = 6. The clamp keeps an n outside the set within the sheet, though
    // it may then show a neighbouring set's frame.
    const int index = std::clamp(set.startFrame - 1 + n - 1, 0, int(frames_.size()) - 1);
    return frames_[static_cast<std::size_t>(index)];
}

std::shared_ptr<const SpriteSheet> SpriteSheet::load(const std::filesystem::path& descriptor,
                                                     const std::string& imagePath,
                                                     double pixelsPerUnit, std::string& whyNot) {
    // Anything but a regular file of descriptor size (a folder, a pipe) is refused unread.
    const BoundedText read = readFileUpTo(descriptor, kMaxDescriptorBytes);
    // Missing text covers both failures, and tooLarge picks which one the reason names.
    if (!read.text) {
        whyNot = "sprite sheet " + descriptor.string() +
                 (read.tooLarge ? " cannot be used: larger than a descriptor can be"
                                : " cannot be read");
        return nullptr;
    }
    return parse(*read.text, descriptor.string(), imagePath, pixelsPerUnit, whyNot);
}

std::shared_ptr<const SpriteSheet> SpriteSheet::parse(std::string_view text,
                                                      const std::string& name,
                                                      const std::string& imagePath,
                                                      double pixelsPerUnit, std::string& whyNot) {
    // Filled through a non-const pointer and handed out as const. If a fault is found midway, the
    // partly filled sheet is dropped and the caller gets null.
    auto sheet = std::shared_ptr<SpriteSheet>(new SpriteSheet());
    sheet->imagePath_ = imagePath;
    sheet->pixelsPerUnit_ = pixelsPerUnit;
    // A descriptor can be read well and still break a rule; it then goes on to the JSON route for
    // its message. Going there does not mean it is bad: a frameCount of 4.0 fails the quick reader
    // but is accepted by whole.
    if (auto plain = readPlainSheetDescriptor(text); plain && followsTheRules(*plain)) {
        sheet->width_ = plain->width;
        sheet->height_ = plain->height;
        sheet->frames_ = std::move(plain->frames);
        sheet->sets_ = std::move(plain->sets);
        return sheet;
    }
    // Whatever the quick reader cannot vouch for is read as JSON, which names the fault.
    const auto d = json::parse(text, nullptr, false);
    try {
        // With exceptions turned off, a syntax error yields a discarded value, which is not an
        // object and so ends here too.
        if (!d.is_object()) throw std::runtime_error("not a sheet descriptor");
        // The image size is read before the frames because each frame's rectangle is checked
        // against it.
        sheet->width_ = whole(d, "", "width", 1);
        sheet->height_ = whole(d, "", "height", 1);
        const json& frames = list(d, "frames");
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const std::string at = "frames[" + std::to_string(i) + "]";
            const json& f = frames[i];
            const std::string rectAt = at + ".textureRect";
            const json& r = member(f, at, "textureRect");
            SpriteFrame frame;
            frame.x = numberAtLeast(r, rectAt, "x", 0);
            frame.y = numberAtLeast(r, rectAt, "y", 0);
            frame.width = positive(r, rectAt, "width");
            frame.height = positive(r, rectAt, "height");
            // Touching the edge is allowed: in an image 256 wide, x 200 with width 56 ends at 256
            // and passes, while width 57 is refused.
            if (frame.x + frame.width > sheet->width_ || frame.y + frame.height > sheet->height_) {
                refuse(rectAt, "lies outside the " + std::to_string(sheet->width_) + " x " +
                                   std::to_string(sheet->height_) + " image", &r);
            }
            const json& offset = member(f, at, "spriteColorRect");
            frame.offsetX = number(offset, at + ".spriteColorRect", "x");
            frame.offsetY = number(offset, at + ".spriteColorRect", "y");
            const json& source = member(f, at, "spriteSourceSize");
            frame.sourceWidth = positive(source, at + ".spriteSourceSize", "width");
            frame.sourceHeight = positive(source, at + ".spriteSourceSize", "height");
            sheet->frames_.push_back(frame);
        }
        const json& sets = list(d, "sets");
        // Taken after all the frames are in, as set ranges are checked against it. With 10 frames,
        // startFrame 8 and frameCount 3 give 8 - 1 + 3 = 10 and fit; frameCount 4 is refused.
        const long long frameTotal = static_cast<long long>(sheet->frames_.size());
        for (std::size_t i = 0; i < sets.size(); ++i) {
            const std::string at = "sets[" + std::to_string(i) + "]";
            const json& s = sets[i];
            SpriteSetRecord set;
            const json& name = member(s, at, "name");
            if (!name.is_string() || name.get<std::string>().empty()) {
                refuse(at + ".name", "must be a name", &name);
            }
            set.name = name.get<std::string>();
            set.startFrame = whole(s, at, "startFrame", 1);
            set.frameCount = whole(s, at, "frameCount", 1);
            set.frameRate = positive(s, at, "frameRate");
            // 0 is allowed here, unlike for the two counts above.
            set.loopCount = whole(s, at, "loopCount", 0);
            set.xReference = optionalNumber(s, at, "xReference");
            set.yReference = optionalNumber(s, at, "yReference");
            const json& source = member(s, at, "spriteSourceSize");
            set.sourceWidth = positive(source, at + ".spriteSourceSize", "width");
            set.sourceHeight = positive(source, at + ".spriteSourceSize", "height");
            // A set without this rectangle keeps the record's initial values; one that has it must
            // give all four numbers.
            if (s.contains("unscaledSpriteRect")) {
                const std::string rectAt = at + ".unscaledSpriteRect";
                const json& u = s["unscaledSpriteRect"];
                set.unscaledX = number(u, rectAt, "x");
                set.unscaledY = number(u, rectAt, "y");
                set.unscaledWidth = numberAtLeast(u, rectAt, "width", 0);
                set.unscaledHeight = numberAtLeast(u, rectAt, "height", 0);
            }
            // In 64 bits: a start near int's largest plus a count must not wrap.
            if (static_cast<long long>(set.startFrame) - 1 + set.frameCount > frameTotal) {
                refuse(at, "\"" + set.name + "\" runs past the " + std::to_string(frameTotal) +
                               " frames (startFrame " + std::to_string(set.startFrame) +
                               ", frameCount " + std::to_string(set.frameCount) + ")",
                       nullptr);
            }
            sheet->sets_.push_back(std::move(set));
        }
    } catch (const std::exception& e) {
        // Catches errors from the JSON library along with the field faults, so a bad descriptor
        // ends in a reason and null instead of an exception.
        whyNot = "sprite sheet " + name + " cannot be used: " + e.what();
        return nullptr;
    }
    return sheet;
}

}  // namespace platform
