/*
 * Turns descriptor text into frames and sets in one forward pass, without building a tree. A
 * scanner walks the text and calls back for each member or element, and the callbacks write
 * straight into the records being filled. False from any step travels up through the callbacks to
 * the entry function, which then returns nothing. The scanner does not rewind after a failure, so
 * a failed read has to be abandoned whole. Flags beside each record catch repeated fields during
 * the walk and absent ones after it.
 */
#include "platform/sprite/SheetDescriptor.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// A JSON number as nlohmann keeps it: whole when written without a fraction or
// an exponent, else the double strtod makes of it.
struct Number {
    double value = 0;
    bool whole = false;
    // Set only when `whole` is true, so test that flag before reading it.
    std::int64_t integer = 0;
};

// Reads JSON in the subset readPlainSheetDescriptor takes; the first thing outside
// it, or any fault, fails the whole read.
class Scanner {
public:
    // Holds pointers into the text and copies nothing, so the text must outlive the scanner and
    // the keys and strings it hands out.
    explicit Scanner(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool atEnd() {
        space();
        return at_ == end_;
    }

    // Calls onMember(key) with the scanner before each member's value; it reads the value.
    template <typename OnMember>
    bool object(OnMember&& onMember) {
        // The callback must consume exactly one value, since the next step expects a comma or the
        // closing brace. The empty object is settled first; after a comma another key is required,
        // so {"a":1,} fails.
        if (!take('{')) return false;
        if (take('}')) return true;
        do {
            std::string_view key;
            if (!string(key) || !take(':') || !onMember(key)) return false;
        } while (take(','));
        return take('}');
    }

    template <typename OnElement>
    bool array(OnElement&& onElement) {
        // Same shape as object: [] succeeds without a callback, and a trailing comma fails because
        // onElement finds no value before the bracket.
        if (!take('[')) return false;
        if (take(']')) return true;
        do {
            if (!onElement()) return false;
        } while (take(','));
        return take(']');
    }

    // ASCII without escapes: anything else is left to nlohmann.
    bool string(std::string_view& out) {
        if (!take('"')) return false;
        const char* begin = at_;
        for (; at_ < end_; ++at_) {
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                // The view leaves out both quotes and points into the scanned text; a caller that
                // keeps it must copy it.
                out = std::string_view(begin, static_cast<std::size_t>(at_ - begin));
                ++at_;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) return false;
        }
        // The text ended before a closing quote.
        return false;
    }

    bool number(Number& out) {
        space();
        const char* begin = at_;
        const bool negative = at_ < end_ && *at_ == '-';
        if (negative) ++at_;
        const char* digits = at_;
        skipDigits();
        const auto count = static_cast<std::size_t>(at_ - digits);
        // JSON wants at least one digit and no leading zero: "0" and "-0.5" pass here, "-" and
        // "007" do not. The count covers the integer part alone, which is why it is taken before
        // the fraction is read.
        if (count == 0 || (count > 1 && *digits == '0')) return false;
        bool whole = true;
        if (at_ < end_ && *at_ == '.') {
            whole = false;
            ++at_;
            if (!skipDigits()) return false;
        }
        if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
            // An exponent makes the number a double even when its value is whole, so 1e3 is
            // refused for an int field.
            whole = false;
            ++at_;
            if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!skipDigits()) return false;
        }
        out.whole = whole;
        if (whole) {
            // 18 digits always fit 64 bits; nlohmann reads longer ones otherwise.
            if (count > 18) return false;
            std::int64_t v = 0;
            for (const char* p = digits; p < at_; ++p) v = v * 10 + (*p - '0');
            out.integer = negative ? -v : v;
            out.value = static_cast<double>(out.integer);
            return true;
        }
        // strtod needs a terminated string and the view promises none, so the number is copied
        // first. One of 64 characters or more fails the read, as the terminator would not fit.
        char buffer[64];
        const auto length = static_cast<std::size_t>(at_ - begin);
        if (length >= sizeof buffer) return false;
        std::memcpy(buffer, begin, length);
        buffer[length] = '\0';
        char* stop = nullptr;
        // strtod follows the C locale. Where the decimal mark is not a point it stops early, and
        // the check on `stop` turns that into a failed read instead of a value cut short.
        out.value = std::strtod(buffer, &stop);
        // nlohmann refuses numbers too large for a double.
        return stop == buffer + length && std::isfinite(out.value);
    }

    // Any value, checked as strictly as the rest and thrown away.
    bool skipValue(int depth = 0) {
        // Each nested object or array adds one to the depth, so the limit bounds the recursion and
        // deeply nested text cannot exhaust the stack.
        if (depth > kMaxDepth) return false;
        space();
        if (at_ == end_) return false;
        std::string_view text;
        Number n;
        switch (*at_) {
            case '{': return object([&](std::string_view) { return skipValue(depth + 1); });
            case '[': return array([&] { return skipValue(depth + 1); });
            case '"': return string(text);
            case 't': return word("true");
            case 'f': return word("false");
            case 'n': return word("null");
            // Anything that starts no other kind of value lands here, and number refuses it unless
            // it is a digit or a minus sign followed by digits.
            default: return number(n);
        }
    }

private:
    static constexpr int kMaxDepth = 64;

    void space() {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }
    // A mismatch consumes nothing but whitespace, so callers can try one character and then
    // another, as object does with '}' before reading a key.
    bool take(char c) {
        space();
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }
    bool skipDigits() {
        const char* from = at_;
        while (at_ < end_ && *at_ >= '0' && *at_ <= '9') ++at_;
        return at_ != from;
    }
    bool word(const char* w) {
        const std::size_t n = std::strlen(w);
        // The length is compared first so that memcmp stays inside the text. What follows the word
        // is not looked at: "truex" passes here and fails at the caller's next take or atEnd.
        if (static_cast<std::size_t>(end_ - at_) < n || std::memcmp(at_, w, n) != 0) return false;
        at_ += n;
        return true;
    }

    const char* at_;
    const char* end_;
};

// A number a descriptor's object must (or, optional, may) hold once.
struct Field {
    // Exactly one of the two pointers below is meant to be set; numberInto tries `number` first
    // and otherwise writes through `whole` without a null check.
    const char* key;
    double* number = nullptr;  // a double field
    int* whole = nullptr;      // or an int one, which takes whole numbers only
    bool optional = false;
};

bool numberInto(Scanner& in, const Field& field) {
    Number n;
    if (!in.number(n)) return false;
    if (field.number) {
        *field.number = n.value;
        return true;
    }
    // The scanner yields up to 18 digits, more than an int holds: 2147483648 is read well but
    // refused here, where the cast would change it. 3.0 is refused too, being written with a
    // fraction.
    if (!n.whole || n.integer < INT_MIN || n.integer > INT_MAX) return false;
    *field.whole = static_cast<int>(n.integer);
    return true;
}

// Fills the fields from one object; its other members are skipped.
template <std::size_t N>
bool numbers(Scanner& in, const Field (&fields)[N]) {
    bool seen[N] = {};
    const bool read = in.object([&](std::string_view key) {
        for (std::size_t i = 0; i < N; ++i) {
            if (key != fields[i].key) continue;
            // A repeated field ends the read rather than letting one of the two values win
            // silently.
            if (seen[i]) return false;
            seen[i] = true;
            return numberInto(in, fields[i]);
        }
        return in.skipValue();
    });
    if (!read) return false;
    // Absence can be judged only after the closing brace, because members may come in any order.
    for (std::size_t i = 0; i < N; ++i) {
        if (!seen[i] && !fields[i].optional) return false;
    }
    return true;
}

bool frame(Scanner& in, SpriteFrame& f) {
    // Each flag does two jobs: it refuses a second object of the same key, and it proves at the
    // end that the key was there. The final && reads the flags after object has run the callback.
    bool rect = false, offset = false, source = false;
    return in.object([&](std::string_view key) {
        if (key == "textureRect") {
            if (rect) return false;
            rect = true;
            return numbers(
                in, {Field{"x", &f.x}, {"y", &f.y}, {"width", &f.width}, {"height", &f.height}});
        }
        if (key == "spriteColorRect") {
            if (offset) return false;
            offset = true;
            return numbers(in, {Field{"x", &f.offsetX}, {"y", &f.offsetY}});
        }
        if (key == "spriteSourceSize") {
            if (source) return false;
            source = true;
            return numbers(in, {Field{"width", &f.sourceWidth}, {"height", &f.sourceHeight}});
        }
        return in.skipValue();
    }) && rect &&
           offset && source;
}

// Repeats the matching loop of numbers because a name and nested objects sit among the numeric
// members here, and numbers would skip those.
bool set(Scanner& in, SpriteSetRecord& s) {
    bool name = false, source = false, unscaled = false;
    Field fields[] = {
        {"startFrame", nullptr, &s.startFrame},       {"frameCount", nullptr, &s.frameCount},
        {"loopCount", nullptr, &s.loopCount},         {"frameRate", &s.frameRate},
        {"xReference", &s.xReference, nullptr, true}, {"yReference", &s.yReference, nullptr, true}};
    bool seen[std::size(fields)] = {};
    const bool read = in.object([&](std::string_view key) {
        if (key == "name") {
            std::string_view text;
            if (name || !in.string(text)) return false;
            name = true;
            // Copies the characters, so the record does not depend on the descriptor text.
            s.name = text;
            return true;
        }
        if (key == "spriteSourceSize") {
            if (source) return false;
            source = true;
            return numbers(in, {Field{"width", &s.sourceWidth}, {"height", &s.sourceHeight}});
        }
        if (key == "unscaledSpriteRect") {
            if (unscaled) return false;
            unscaled = true;
            return numbers(in, {Field{"x", &s.unscaledX},
                                {"y", &s.unscaledY},
                                {"width", &s.unscaledWidth},
                                {"height", &s.unscaledHeight}});
        }
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            if (key != fields[i].key) continue;
            if (seen[i]) return false;
            seen[i] = true;
            return numberInto(in, fields[i]);
        }
        return in.skipValue();
    });
    // `unscaled` is left out on purpose of the rule: a set may lack that rectangle, but one that
    // is present needs all four numbers.
    if (!read || !name || !source) return false;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (!seen[i] && !fields[i].optional) return false;
    }
    return true;
}

}  // namespace

std::optional<SheetDescriptor> readPlainSheetDescriptor(std::string_view text) {
    Scanner in(text);
    SheetDescriptor d;
    bool frames = false, sets = false, width = false, height = false;
    const bool read = in.object([&](std::string_view key) {
        if (key == "width" || key == "height") {
            // The flag and the target field are chosen by the same key test, so width and height
            // are each checked for repeats on their own.
            bool& seen = key == "width" ? width : height;
            if (seen) return false;
            seen = true;
            return numberInto(in, Field{"", nullptr, key == "width" ? &d.width : &d.height});
        }
        if (key == "frames") {
            if (frames) return false;
            frames = true;
            // The new record is filled in place. The reference stays valid because nothing else is
            // appended until frame returns; a half-filled record goes away with `d` on failure.
            return in.array([&] { return frame(in, d.frames.emplace_back()); });
        }
        if (key == "sets") {
            if (sets) return false;
            sets = true;
            return in.array([&] { return set(in, d.sets.emplace_back()); });
        }
        return in.skipValue();
    });
    // atEnd refuses text after the closing brace. Empty lists still pass here, since the flags
    // show only that the keys were present.
    if (!read || !in.atEnd() || !frames || !sets || !width || !height) return std::nullopt;
    return d;
}

}  // namespace platform
